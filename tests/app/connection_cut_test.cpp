// The server's side of the connection cut at each stage of the game, from sign-in to the scores: the
// game restarts, signs in again and comes back to a hangar from which a battle can be started.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "relayed_game.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

/// Short battles, so that the scores come soon.
void ShortBattles(GameConfigClass& rules) {
  rules.ClassicBattle->BattleTime = 20;
}

/// Where the game stands when the connection goes: either just after the server has sent a record
/// of that kind, or once the game shows the condition.
struct Stage {
  const char* name;
  std::optional<MsgType> after;
  std::function<bool(RelayedGame&)> reached;
  bool inBattle;
};

const Stage kStages[] = {
    // The server asked for sign-in and never hears the answer.
    {"SignIn", MsgType::ResUserStartSignIn, {}, false},
    // The loading screen's bundles are on their way.
    {"Download", MsgType::ResAssetsCache, {}, false},
    {"Hangar", {}, [](RelayedGame& game) { return game.InHangar(); }, false},
    // The arena is being made.
    {"BattleSetUp", MsgType::ResBattleAddEnvironment, {}, true},
    // The ships stand still while the camera shows the arena.
    {"Intro", MsgType::ResBattleStart, {}, true},
    {"Battle", {}, [](RelayedGame& game) { return game.Flying(); }, true},
    {"Scores",
     {},
     [](RelayedGame& game) { return FindButton(game.GetScene(), "HighScoresContinue") != nullptr; },
     true},
};

void PrintTo(const Stage& stage, std::ostream* out) {
  *out << stage.name;
}

class ConnectionCut : public ::testing::TestWithParam<Stage> {};

TEST_P(ConnectionCut, RestartsIntoAWorkingHangar) {
  const Stage& stage = GetParam();
  TempFolder folder;
  RelayedGame game(folder.path, ShortBattles);
  Relay& relay = game.GetRelay();
  if (stage.after) relay.CutAfter(*stage.after);
  ASSERT_TRUE(game.Start());

  bool toBattle = false;
  const bool cut = game.Until(
      [&] {
        if (relay.Cuts() > 0) return true;
        if (stage.reached && stage.reached(game)) {
          relay.Cut();
          return false;
        }
        if (stage.inBattle && !toBattle && game.InHangar()) {
          game.ToBattle();
          toBattle = true;
        }
        return false;
      },
      10 * RelayedGame::kMinute);
  ASSERT_TRUE(cut) << "the game never reached the stage " << stage.name;

  ASSERT_TRUE(
      game.Until([&] { return relay.Connections() > 1 && game.InHangar(); }, 10 * RelayedGame::kMinute))
      << "no restart into the hangar after a cut at " << stage.name;
  EXPECT_EQ(relay.Cuts(), 1);
  game.ToBattle();
  EXPECT_TRUE(game.Until([&] { return relay.Sent(MsgType::ResBattleJoinStart); }, 5 * RelayedGame::kMinute))
      << "the hangar after a cut at " << stage.name << " leads to no battle";
  EXPECT_FALSE(game.GetEngine().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(AtEachStage, ConnectionCut, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& info) { return info.param.name; });

}  // namespace
}  // namespace nimbrel
