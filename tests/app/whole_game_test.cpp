// A new player's first run of the game, from its first start to the hangar after a second battle:
// the splash and the download, the hint on To Battle, the lesson flown to its last pop-up, a real
// battle, its scores and rewards, and the hangar again; nothing on the way logs an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/player.h"
#include "battle_view/hud/player_control_board_view.h"
#include "battle_view/scores/interface007_high_scores.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/battle_config.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/scene/game_time.h"
#include "temp_folder.h"
#include "whole_game.h"

namespace nimbrel {
namespace {

constexpr int kMinute = WholeGame::kMinute;

bool Locked() {
  const auto* hud = dynamic_cast<PlayerControlBoardView*>(Registry::playerControlBoardView().Get());
  return hud && hud->CurrentLockedTarget();
}

/// Flies as a player would: at the nearest enemy when there is one, else to the nearest beacon the
/// team does not hold yet.
void Fly(WholeGame& game) {
  if (!game.Flying()) return game.ReleaseAll();
  if (SceneObject* enemy = game.NearestEnemy()) return game.Attack(*enemy, Locked());
  if (SceneObject* beacon = game.NearestBeaconToTake()) return game.SteerTowards(beacon->Position(), false);
  game.ReleaseAll();
}

bool InHangar(WholeGame& game) {
  return game.GetScene().ActiveSceneName().rfind("Hangar", 0) == 0 && game.Showing("ToBattle");
}

/// Pictures of what the player is shown, for a person to look at: written to the folder that
/// NIMBREL_SCREENS names, when it names one.
class Pictures {
 public:
  explicit Pictures(WholeGame& game) : game(game) {
    if (const char* folder = std::getenv("NIMBREL_SCREENS")) this->folder = folder;
  }
  void Take(const std::string& name) {
    if (!folder.empty()) game.Capture(folder / (std::to_string(++count) + "-" + name + ".png"));
  }
  /// Each new instruction of the lesson, once, as it first shows.
  void TakeInstruction() {
    const std::string text = game.Showing("TutorialText") ? game.TextOf("TutorialText") : "";
    if (text.empty() || std::find(seen.begin(), seen.end(), text) != seen.end()) return;
    seen.push_back(text);
    Take("lesson");
  }

 private:
  WholeGame& game;
  std::filesystem::path folder;
  int count = 0;
  std::vector<std::string> seen;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(WholeGame, ANewPlayerFliesTheLessonThenABattleIsRewardedAndIsBackInTheHangar) {
  TempFolder folder;
  // A short real battle, and ships that go down in a few hits: what the player is shown does not
  // depend on how long it takes.
  auto rules = std::make_shared<GameConfigClass>();
  rules->ClassicBattle->BattleTime = 45;
  for (const auto& ship : rules->SpaceshipsContainer) ship->Health = ship->MaxHealth = 4;
  WholeGame game(folder.path, rules);
  ASSERT_TRUE(game.Start());
  Pictures pictures(game);

  // The splash, the download, the hangar, and the hint that points at To Battle.
  ASSERT_TRUE(game.Loading([&] { return InHangar(game) && game.Showing("PopUpTutorialPanel"); }));
  EXPECT_EQ(game.TextOf("PopUpTutorialPanel/Message"), "Tap To Battle when your spaceship is ready");
  pictures.Take("hint");
  ASSERT_TRUE(game.Click("ToBattle"));

  // The lesson: its first instruction, then beacons and enemies until its last pop-up, which slows the
  // game while it shows.
  ASSERT_TRUE(game.Loading([&] { return game.InScene("BattleTutorial") && game.Flying(); }));
  EXPECT_EQ(game.TextOf("TutorialText"), "Follow the beacon cursor and control it to gain 5 points");
  // The lesson has no time limit, so it shows no clock.
  ASSERT_TRUE(game.Until([&] { return !game.Showing("Timer"); }, WholeGame::kSecond));
  bool enemiesCameBack = false;
  const auto lesson = [&] {
    enemiesCameBack = enemiesCameBack || game.NearestEnemy() != nullptr;
    pictures.TakeInstruction();
    Fly(game);
  };
  ASSERT_TRUE(game.Until([&] { return game.Showing("PopUpTutorialPanel"); }, 10 * kMinute, lesson));
  game.ReleaseAll();
  EXPECT_TRUE(enemiesCameBack);
  EXPECT_EQ(game.TextOf("PopUpTutorialPanel/Message"),
            "You will gain or lose gold and medals based on your points ranking");
  EXPECT_EQ(GameTime::Scale(), 0.5f);
  pictures.Take("last-pop-up");
  // The fire key, still pressed out of habit, does not take the pop-up away: only a click does.
  game.Hold(Key::Space, true);
  game.Frames(WholeGame::kSecond);
  game.Hold(Key::Space, false);
  game.Frames(2);
  EXPECT_TRUE(game.InScene("BattleTutorial"));
  EXPECT_TRUE(game.Showing("PopUpTutorialPanel"));

  // Its click ends the lesson: the hangar again, the battle counted, the time as it was.
  ASSERT_TRUE(game.Click("PopUpTutorialPanel"));
  ASSERT_TRUE(game.Loading([&] { return InHangar(game) && game.User()->CountBattles == 1; }));
  EXPECT_EQ(GameTime::Scale(), 1.0f);

  // A real battle, flown to its end.
  const int32_t gold = game.User()->Gold;
  const int32_t trophies = game.User()->Trophies;
  ASSERT_TRUE(game.Click("ToBattle"));
  ASSERT_TRUE(game.Loading([&] { return game.InScene("Battle") && game.Flying(); }));
  const std::string pilotId = game.Pilot()->UserId();
  pictures.Take("battle");
  const auto flyAndLook = [&, hit = false, dead = false]() mutable {
    const auto pilot = game.Pilot();
    if (pilot && !hit && pilot->Health() < static_cast<float>(pilot->Config()->MaxHealth))
      pictures.Take("hit"), hit = true;
    if (pilot && !dead && pilot->Destroyed()) pictures.Take("dead"), dead = true;
    Fly(game);
  };
  ASSERT_TRUE(game.Until([&] { return game.Showing("HighScoresContinue"); }, 5 * kMinute, flyAndLook));
  game.ReleaseAll();
  pictures.Take("scores");

  // The scores list every pilot of the battle, and the player is paid by rank.
  const auto battle = Instance::Get()->Battle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(game.Until(
      [&] {
        return game.GetScene().FindComponents<Interface007HighScoresPlayerEntry>().size() ==
               battle->battleUsers.size();
      },
      10 * WholeGame::kSecond));
  const auto record = battle->GetBattleUserByID(pilotId);
  ASSERT_TRUE(record);
  EXPECT_GE(record->Rank, 1);
  ASSERT_TRUE(game.Until([&] { return game.User()->CountBattles == 2; }, 10 * WholeGame::kSecond));
  EXPECT_EQ(game.User()->Gold, gold + record->GoldCount);
  EXPECT_EQ(game.User()->Trophies, std::max(0, trophies + record->TrophyCount));

  // And back to the hangar.
  ASSERT_TRUE(game.Click("HighScoresContinue"));
  ASSERT_TRUE(game.Loading([&] { return InHangar(game); }));

  EXPECT_TRUE(game.Failures().empty()) << Lines(game.Failures());
}

}  // namespace
}  // namespace nimbrel
