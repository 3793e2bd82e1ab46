#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/run/battle_handler.h"
#include "client/host/instance.h"
#include "client/routing/routed_messages.h"
#include "foundation/config/game_config.h"
#include "platform/scene/task.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

// The map rows, the battle clock and the respawn waits run on the game's host, so these run in the
// whole client on its own clock.
class BattleOnTheHost : public SessionTest {
 protected:
  void SetUp() override {
    Boot();
    ASSERT_NE(Instance::GetInstance(), nullptr);
    // Signed in, so that what the battle sends leaves at once and passes the local handlers once.
    ASSERT_TRUE(
        RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));
    handler = std::make_shared<BattleHandler>(Session().GameConfig());
  }

  /// Runs the clock on by `seconds`, a frame at a time.
  void Pass(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5); ++frame) Frame();
  }

  std::shared_ptr<BattleHandler> handler;
};

TEST_F(BattleOnTheHost, EachRowWaitsForTheJoinDelaysOfThePlayersBeforeItAndItsOwn) {
  const double start = time->Now();
  std::vector<double> rows;
  for (float delay : {1.0f, 2.0f, 1.0f})
    handler->AddPlayerToMap("pilot", 0, nullptr, delay, [&] { rows.push_back(time->Now() - start); });
  EXPECT_TRUE(rows.empty()) << "nothing is added before its wait";
  Pass(5);
  ASSERT_EQ(rows.size(), 3u);
  const double expected[] = {1, 3, 4};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i], expected[i], 2 * kFrame) << i;
}

TEST_F(BattleOnTheHost, TheEndOfTheBattleStopsWhatStillWaitsOnTheHost) {
  Session().GameConfig()->BattleIntro->Enabled = false;
  int rows = 0;
  handler->AddPlayerToMap("late", 0, nullptr, 10, [&] { ++rows; });
  auto start = std::make_shared<ResBattleStart>();
  start->battleTime = 2;
  MessageResponse response(Session(), start);
  handler->Handle(response);
  EXPECT_FALSE(Session().IsBattleEnded());
  Pass(3);
  EXPECT_TRUE(Session().IsBattleEnded());
  Pass(10);
  EXPECT_EQ(rows, 0) << "the row waiting past the end was stopped with the battle";
  EXPECT_EQ(outbox->RecordsOf(MsgType::ReqBattleEnd).size(), 1u);
}

/// Another part's work on the host, as a download in flight or the performance collector's sampling.
Task OtherWork(float seconds, bool* done) {
  co_await Seconds(seconds);
  *done = true;
}

TEST_F(BattleOnTheHost, TheEndOfTheBattleLeavesTheHostsOtherWorkRunning) {
  Session().GameConfig()->BattleIntro->Enabled = false;
  bool otherWorkDone = false;
  Instance::GetInstance()->StartTask(OtherWork(5, &otherWorkDone));
  auto start = std::make_shared<ResBattleStart>();
  start->battleTime = 2;
  MessageResponse response(Session(), start);
  handler->Handle(response);
  Pass(3);
  ASSERT_TRUE(Session().IsBattleEnded());
  Pass(3);
  EXPECT_TRUE(otherWorkDone);
}

TEST_F(BattleOnTheHost, AJoinWhileABattleRunsStopsThatBattlesWaits) {
  Session().GameConfig()->BattleIntro->Enabled = false;
  auto start = std::make_shared<ResBattleStart>();
  start->battleTime = 5;
  MessageResponse started(Session(), start);
  handler->Handle(started);
  int rows = 0;
  handler->AddPlayerToMap("late", 0, nullptr, 3, [&] { ++rows; });
  Pass(1);
  MessageResponse joined(Session(), std::make_shared<ResBattleJoinStart>());
  handler->Handle(joined);
  Pass(8);
  EXPECT_EQ(rows, 0) << "no row of the battle left reaches the next one's map";
  EXPECT_TRUE(outbox->RecordsOf(MsgType::ReqBattleEnd).empty()) << "the battle left does not end later";
  EXPECT_EQ(outbox->RecordsOf(MsgType::ReqBattleJoin).size(), 1u);
}

}  // namespace
}  // namespace nimbrel::test
