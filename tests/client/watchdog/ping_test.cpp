// The ping watchdog on a hand-turned wall clock, checked every quarter second as the session does at
// sixty frames a second.

#include <gtest/gtest.h>

#include <mutex>

#include "client/watchdog/ping.h"
#include "support/fake_game_server.h"

namespace nimbrel::test {
namespace {

using namespace std::chrono_literals;
using WallTime = std::chrono::system_clock::time_point;
constexpr auto kCheck = 250ms;  // every 15th frame

// Holds the Ping under test together with what its callbacks touch: the clock, the log lines and
// the count of sends. One mutex guards clock and lines, so callbacks may come from another thread.
class PingBench : public ::testing::Test {
 protected:
  PingBench() {
    Logger::SetEngineSink([this](LogLevel, const std::string& line) {
      std::lock_guard guard(lock);
      lines.push_back(line);
    });
  }
  ~PingBench() override {
    // The Ping goes before the sink is cleared and the members die, since its callbacks capture
    // this bench.
    ping.reset();
    Logger::SetEngineSink({});
  }

  void Make(std::shared_ptr<PingClass> config, Ping::Echo echo = {}) {
    // A second Make replaces the Ping but keeps sent and pingsStarted, which therefore stay in
    // step across both.
    ping = std::make_unique<Ping>(
        "127.0.0.1", std::move(config), [this](std::shared_ptr<MessageBase>) { ++sent; },
        [this] {
          std::lock_guard guard(lock);
          return now;
        },
        std::move(echo));
  }
  WallTime Now() {
    std::lock_guard guard(lock);
    return now;
  }
  void Advance(std::chrono::milliseconds step) {
    std::lock_guard guard(lock);
    now += step;
  }
  size_t Lines(std::string_view text) {
    std::lock_guard guard(lock);
    size_t count = 0;
    for (const auto& line : lines) count += line.find(text) != std::string::npos;
    return count;
  }
  /// One check; returns whether it sent a ping, once that ping has gone out.
  bool Check() {
    // Whether a ping started is read from the log: the line is counted before and after the
    // update. The wait then lasts until the sends catch up with the running total, so no ping of
    // this check is still on its way when the next one begins.
    const size_t before = Lines("IdleTimeToSendPing");
    ping->UpdateTime(lastRead);
    const size_t started = Lines("IdleTimeToSendPing") - before;
    const int expected = pingsStarted += static_cast<int>(started);
    EXPECT_TRUE(WaitUntil([&] { return sent.load() == expected; }));
    return started > 0;
  }

  std::mutex lock;
  std::vector<std::string> lines;
  WallTime now = WallTime(std::chrono::hours(24 * 365 * 50));
  // Copies now, which must stay declared above it to be initialised first.
  WallTime lastRead = now;
  std::atomic<int> sent = 0;
  int pingsStarted = 0;
  std::unique_ptr<Ping> ping;
};

TEST_F(PingBench, ASilentConnectionIsPingedAndGivenUpAfterTenUnansweredPings) {
  Make(std::make_shared<PingClass>());
  std::vector<std::chrono::milliseconds> pings;
  std::optional<std::chrono::milliseconds> flagged;
  // With gaps of exactly 500 ms the pings fall at 2250, 2750 and so on to 6750 ms, and the flag at
  // 7250 ms, which is check 29. Forty checks leave room to spare.
  for (int check = 1; check <= 40; ++check) {
    Advance(kCheck);
    const auto silence = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - lastRead);
    const bool pinged = Check();
    if (ping->IsDisconnected()) {
      flagged = silence;  // the check that raises the flag pings once more
      break;
    }
    if (pinged) pings.push_back(silence);
  }

  ASSERT_EQ(pings.size(), 10u);
  EXPECT_EQ(pings.front(), 2250ms);  // the first check with more than 2 s of silence
  for (size_t i = 1; i < pings.size(); ++i) EXPECT_GE(pings[i] - pings[i - 1], 500ms);
  ASSERT_TRUE(flagged);
  EXPECT_EQ(*flagged, pings.back() + 500ms);  // the first check after the tenth ping that is not skipped
  EXPECT_GE(*flagged, 7000ms);
  // Ten pings were collected in the list; the eleventh went out in the check that raised the flag,
  // where the loop breaks before storing it.
  EXPECT_EQ(ping->CountPingSent(), 11);
  EXPECT_EQ(ping->CountPingSentNoReply(), 11);

  // Data read again lowers the flag at the next check that runs, and the count starts over.
  lastRead = Now();
  // Two turns are allowed because the first check may be one that is skipped so soon after a ping.
  for (int check = 0; check < 2 && ping->IsDisconnected(); ++check) {
    Advance(kCheck);
    Check();
  }
  EXPECT_FALSE(ping->IsDisconnected());
  EXPECT_EQ(ping->CountPingSentNoReply(), 0);
  EXPECT_EQ(Lines("Now connected after being disconnected. Was disconnected for"), 1u);
}

TEST_F(PingBench, ASilenceOfExactlyTheLimitSendsNothing) {
  Make(std::make_shared<PingClass>());
  Advance(2000ms);
  EXPECT_FALSE(Check());
  EXPECT_EQ(ping->CountPingSent(), 0);
}

TEST_F(PingBench, NoDroppedPingsAllowedRaisesTheFlagAtEveryCheck) {
  auto config = std::make_shared<PingClass>();
  config->CountDroppedPingsToDisconnect = 0;
  Make(config);
  // A silence of 250 ms is far below the 2 s that call for a ping, so the flag here comes from the
  // allowance of zero.
  Advance(kCheck);
  Check();
  EXPECT_TRUE(ping->IsDisconnected());
}

TEST_F(PingBench, OnlyASuccessfulEchoIsCountedAndNeitherAnswersThePing) {
  auto config = std::make_shared<PingClass>();
  config->EnableICMP = true;
  for (const IcmpStatus status : {IcmpStatus::TimedOut, IcmpStatus::Success}) {
    Make(config, [status](const std::string& host, const std::atomic<bool>&) {
      EXPECT_EQ(host, "127.0.0.1");
      return IcmpReply{status, 1ms};
    });
    Advance(3000ms);
    // Log lines outlive the Ping of the previous turn, so the warning is measured against a count
    // taken first. The ping counters need no such baseline, as each turn makes a new Ping.
    const size_t warned = Lines("Ping status is not success: TimedOut");
    ASSERT_TRUE(Check());
    ASSERT_TRUE(WaitUntil([&] { return ping->pingReply().has_value(); }));
    const bool success = status == IcmpStatus::Success;
    EXPECT_TRUE(WaitUntil([&] { return ping->CountPingReceived() == (success ? 1 : 0); }));
    EXPECT_TRUE(WaitUntil(
        [&] { return Lines("Ping status is not success: TimedOut") == warned + (success ? 0 : 1); }));
    // The count stays at one even after a successful echo; the silent connection test shows that
    // newly read data resets it.
    EXPECT_EQ(ping->CountPingSentNoReply(), 1);
    EXPECT_EQ(ping->LastDateTimePingReceived().has_value(), success);
  }
}

}  // namespace
}  // namespace nimbrel::test
