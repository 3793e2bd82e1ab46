// A restart in the middle of something the player was shown leaves nothing of it to the next session:
// the carousels swipe again after a hint, and the intro's camera cuts end with the battle they showed.
// The reminders' schedule is written only when it changes on the way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_view/intro/battle_intro_camera.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "file_writes.h"
#include "foundation/scene/registry.h"
#include "hangar/ui_swipe_controller.h"
#include "relayed_game.h"
#include "temp_folder.h"
#include "whole_game.h"

namespace nimbrel {
namespace {

constexpr const char* kNoLocalShip = "Local player not found in the registry";

bool InHangar(WholeGame& game) {
  return game.GetScene().ActiveSceneName().rfind("Hangar", 0) == 0 && game.Showing("ToBattle");
}

TEST(RestartLeftovers, AHintOpenAtTheRestartLeavesTheCarouselsSwipeable) {
  TempFolder folder;
  WholeGame game(folder.path);
  FileWrites reminders(folder.path / "player" / "state" / "notifications.json");
  ASSERT_TRUE(game.Start());
  // The hint on To Battle holds the carousels still until it is clicked.
  ASSERT_TRUE(game.Loading([&] { return InHangar(game) && game.Showing("PopUpTutorialPanel"); }));
  ::testing::Test::RecordProperty("ReminderWritesToTheFirstHint", reminders.Count());
  ASSERT_FALSE(UISwipeController::EnableDrag);

  const GameInstance* before = Instance::Get();
  Instance::RestartGame();
  ASSERT_TRUE(game.Until([&] { return Instance::Get() != before; }, WholeGame::kSecond));
  EXPECT_TRUE(UISwipeController::EnableDrag);
  // The new session signs in and is shown the hint again, as the lesson has not been flown.
  EXPECT_TRUE(game.Loading([&] { return InHangar(game) && game.Showing("PopUpTutorialPanel"); }));
  EXPECT_TRUE(game.Failures().empty());
}

TEST(RestartLeftovers, ARestartDuringTheIntroStopsItsCameraCuts) {
  TempFolder folder;
  RelayedGame game(folder.path, {});
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.Until([&] { return game.InHangar(); }, 10 * RelayedGame::kMinute));
  game.ToBattle();
  // The ships stand still while the camera shows the arena.
  const auto intro = [&] {
    const Ref<SceneObject> camera = Registry::MainCamera();
    return camera && camera->GetComponent<BattleIntroCamera>() && game.LocalShip() &&
           game.LocalShip()->IsStationary() && game.GetRelay().Sent(MsgType::ResBattleStart);
  };
  ASSERT_TRUE(game.Until(intro, 10 * RelayedGame::kMinute));
  game.Frames(RelayedGame::kSecond);
  ASSERT_EQ(game.GetEngine().GetScene().ActiveSceneName(), "Battle");
  const size_t warnedBefore = game.Logged({"Warning"}).size();

  Instance::RestartGame();
  ASSERT_TRUE(game.Until([&] { return game.InHangar(); }, 10 * RelayedGame::kMinute));
  // Left running, the cuts would go on over the hangar for the rest of the first and then look in
  // vain for the ship of the battle that is gone.
  const BattleIntroClass longest;
  game.Frames(static_cast<int>(2 * longest.MixCutDuration) * RelayedGame::kSecond);
  const std::vector<std::string> warnings = game.Logged({"Warning"});
  for (size_t i = warnedBefore; i < warnings.size(); ++i)
    EXPECT_EQ(warnings[i].find(kNoLocalShip), std::string::npos) << warnings[i];
}

}  // namespace
}  // namespace nimbrel
