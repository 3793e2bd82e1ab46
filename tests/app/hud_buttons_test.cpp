// The buttons of the heads-up display in a battle of the whole game, seen from the server's side of
// the connection: each click is reported to the server, which can point at each button and press it
// by its name, as it can every other button of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/hud/player_control_board_view.h"
#include "foundation/config/game_config.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "relayed_game.h"
#include "temp_folder.h"
#include "ui/recording/recording_button.h"

namespace nimbrel {
namespace {

constexpr int kSecond = RelayedGame::kSecond;
// A button takes a click only a while after its last one.
constexpr int kFramesBetweenClicks = 40;

class HudButtons : public ::testing::Test {
 protected:
  HudButtons()
      : game(folder.path, [](GameConfigClass& rules) {
          rules.BattleCamera->AlwaysShowChangeButtons = true;
          rules.ClassicBattle->BattleTime = 10 * 60;
        }) {}

  /// How often the game has told the server of a click on the button.
  int Reported(const std::string& button) {
    const std::string event = "PointerClick_" + button;
    int designEvents = 0, events = 0;
    for (const auto& record : game.GetRelay().Heard(MsgType::ReqDesignEvent))
      designEvents += static_cast<const ReqDesignEvent&>(*record).name == event;
    for (const auto& record : game.GetRelay().Heard(MsgType::ReqEvent)) {
      const auto& click = static_cast<const ReqEvent&>(*record);
      events += click.eventName == event && click.gameObjectName == button;
    }
    EXPECT_EQ(designEvents, events) << button << ": each click is a design event and then an event";
    return designEvents;
  }
  /// The click the server sends back by the button's name, as it replays a recorded one.
  void ServerClicks(const std::string& button) {
    ReqEvent click;
    click.eventName = "PointerClick_" + button;
    click.gameObjectName = button;
    game.GetRelay().Inject(click);
  }
  RecordingButton* ButtonNamed(const std::string& name) {
    SceneObject* object = game.Find(name);
    return object ? object->GetComponent<RecordingButton>() : nullptr;
  }
  /// Where the ship the display shows stands among the battle's ships.
  int Watched() {
    const auto* board = dynamic_cast<PlayerControlBoardView*>(Registry::playerControlBoardView().Get());
    int index = 0;
    for (const auto& [object, view] : Registry::Players()) {
      const auto* ship = dynamic_cast<PlayerView*>(view.Get());
      if (board && ship && ship->player == board->ShownPlayer()) return index;
      ++index;
    }
    return -1;
  }

  TempFolder folder;
  RelayedGame game;
};

TEST_F(HudButtons, EachButtonIsPointedAtPressedByNameAndReportedLikeEveryOther) {
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.Loading([&] { return game.InHangar(); }));
  game.ToBattle();
  ASSERT_TRUE(game.Loading([&] { return game.Flying(); }));

  for (const char* name : {"InfoBtn", "ScoreBtn", "CameraNext", "CameraPrevious"}) {
    ASSERT_TRUE(game.Until([&] { return game.Showing(name); }, 10 * kSecond)) << name;
    RecordingButton* button = ButtonNamed(name);
    EXPECT_NE(button, nullptr) << name << " is a recording button";
    EXPECT_EQ(Registry::GetStaticGameObject(name), game.Find(name)) << name << " is filed by its name";

    ResAssetHighlight hint;
    hint.name = name;
    game.GetRelay().Inject(hint);
    EXPECT_TRUE(game.Until([&] { return button && button->IsHighlighted(); }, 2 * kSecond))
        << name << " is pointed at";

    game.Frames(kFramesBetweenClicks);
    const int watched = Watched();
    ServerClicks(name);
    EXPECT_TRUE(game.Until([&] { return Reported(name) == 1; }, 5 * kSecond)) << name << " is reported";
    EXPECT_FALSE(button && button->IsHighlighted()) << name << ": the click ends the hint";
    if (std::string(name) == "CameraNext") {
      EXPECT_NE(Watched(), watched) << "the camera moved on";
    }
  }

  // Two clicks in one moment are one: the camera moves on by one ship, not two.
  game.Frames(kFramesBetweenClicks);
  const int watched = Watched();
  ServerClicks("CameraNext");
  ServerClicks("CameraNext");
  EXPECT_TRUE(game.Until([&] { return Reported("CameraNext") == 2; }, 5 * kSecond));
  game.Frames(kFramesBetweenClicks);
  EXPECT_EQ(Reported("CameraNext"), 2);
  EXPECT_EQ(Watched(), (watched + 1) % static_cast<int>(Registry::Players().Size()));
}

}  // namespace
}  // namespace nimbrel
