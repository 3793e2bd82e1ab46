// The pause watchdog restarts the game after a long gap between frames, once it is armed.

#include <gtest/gtest.h>

#include "client/watchdog/pause_detect.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;

TEST(PauseDetect, RestartsOnceAfterAGapLongerThanItsLimitWhenArmed) {
  const struct {
    const char* name;
    bool armed;
    bool warnMode;
    std::chrono::milliseconds gap;
    int restarts;
  } cases[] = {
      {"disarmed", false, false, 3600000ms, 0},
      {"exactly the limit", true, false, 10000ms, 0},
      {"longer than the limit", true, false, 10001ms, 1},
      {"warning mode", true, true, 60000ms, 0},
  };
  for (const auto& c : cases) {
    auto config = std::make_shared<PauseDetectClass>();
    config->WarnMode = c.warnMode;
    auto now = std::chrono::system_clock::time_point(1000000s);
    int restarts = 0;
    PauseDetect pause(
        config, [&now] { return now; }, [&restarts] { ++restarts; });
    if (c.armed) pause.Enable(true, static_cast<float>(config->BattleSeconds));
    now += c.gap;
    pause.UpdateTime(0);
    // The next frame measures from the frame after the gap.
    now += 16ms;
    pause.UpdateTime(0);
    EXPECT_EQ(restarts, c.restarts) << c.name;
  }
}

TEST(PauseDetect, StartsDisarmedWithTheBattleLimit) {
  auto config = std::make_shared<PauseDetectClass>();
  config->BattleSeconds = 7;
  const PauseDetect pause(config);
  EXPECT_FALSE(pause.Enabled());
  EXPECT_EQ(pause.MaxDifference(), 7.0f);
}

}  // namespace
}  // namespace nimbrel
