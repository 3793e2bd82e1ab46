/*
 * Checks the game clock against a time source moved by hand, and the random generator against its
 * bounds, seeds and distribution. The clock takes up new time only in Tick, so each case advances
 * the source first and ticks after. Fixed seeds make the random cases repeat exactly.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/random.h"

namespace nimbrel {
namespace {

TEST(Clock, ScalesGameTimeAndCapsALongFrame) {
  auto time = std::make_shared<ManualTimeSource>();
  Clock clock(time);
  // The first Tick only sets the starting point: it counts as a frame but adds no time.
  clock.Tick();
  EXPECT_EQ(clock.FrameCount(), 1);
  EXPECT_EQ(clock.Time(), 0);

  // The expected times are running totals. The second row adds 0.25 * 0.05 = 0.0125 to game time,
  // the third adds nothing, while unscaled time takes each advance in full, uncapped.
  const struct {
    double real;
    float scale;
    double gameAfter, unscaledAfter;
  } frames[] = {
      {0.5, 1, 1.0 / 3, 0.5},                 // a stall adds a third of a second at most
      {0.25, 0.05f, 1.0 / 3 + 0.0125, 0.75},  // a message box slows the game twenty-fold
      {0.25, 0, 1.0 / 3 + 0.0125, 1.0},
  };
  for (const auto& f : frames) {
    time->Advance(f.real);
    clock.SetTimeScale(f.scale);
    clock.Tick();
    EXPECT_NEAR(clock.PreciseTime(), f.gameAfter, 1e-6);
    EXPECT_NEAR(clock.UnscaledTime(), f.unscaledAfter, 1e-6);
  }
  EXPECT_EQ(clock.FrameCount(), 4);
  clock.SetTimeScale(-1);
  EXPECT_EQ(clock.TimeScale(), 0) << "a negative scale is refused";
}

TEST(Clock, EarnsFixedStepsFromGameTime) {
  auto time = std::make_shared<ManualTimeSource>();
  Clock clock(time);
  clock.Tick();
  const struct {
    double real;
    int steps;
  } frames[] = {{0.05, 2}, {0.01, 1}, {0.01, 0}, {0.3, 15}};
  // The counts fit a step of 0.02 s with the remainder carried over: 0.05 gives 2 and leaves 0.01,
  // the next 0.01 completes a third, another 0.01 falls short, and 0.31 gives 15.
  for (const auto& f : frames) {
    time->Advance(f.real);
    clock.Tick();
    int steps = 0;
    while (clock.TakeFixedStep()) ++steps;
    EXPECT_EQ(steps, f.steps) << f.real;
  }
}

TEST(Random, DrawsWithinTheBoundsTheGameExpects) {
  Random random(7);
  bool sawLow = false, sawHigh = false;
  for (int draw = 0; draw < 20000; ++draw) {
    // Bounds may come in either order. Floats may reach both ends. Whole numbers include the first
    // bound and exclude the second, so Range(5, 2) gives 5, 4 or 3.
    const float value = random.Range(60.0f, -60.0f);
    ASSERT_GE(value, -60.0f);
    ASSERT_LE(value, 60.0f);
    const int index = random.Range(3, 8);
    ASSERT_GE(index, 3);
    ASSERT_LT(index, 8);
    sawLow = sawLow || index == 3;
    sawHigh = sawHigh || index == 7;
    const int downward = random.Range(5, 2);
    ASSERT_LE(downward, 5);
    ASSERT_GT(downward, 2);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  Random a(99), b(99);
  for (int draw = 0; draw < 100; ++draw) ASSERT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
}

TEST(Random, NormalDrawsHoldTheConfidenceInterval) {
  // The bound is the z that holds the given share between -z and z: 0.8 leaves a tenth in each
  // tail. A share of 1 has no finite bound, so it throws.
  EXPECT_NEAR(TwoSidedNormalBound(0.8), 1.2816, 1e-4);
  EXPECT_NEAR(TwoSidedNormalBound(0.95), 1.96, 1e-3);
  EXPECT_THROW(TwoSidedNormalBound(1), std::invalid_argument);
  Random random(3);
  int nearMiddle = 0;
  constexpr int kDraws = 20000;
  for (int draw = 0; draw < kDraws; ++draw) {
    // The range counts as the middle 80 % of a normal spread around 15, so one deviation is 5 /
    // 1.2816, about 3.9.
    const float value = random.NormalWithin(10, 20, 0.8);
    ASSERT_GE(value, 10);
    ASSERT_LE(value, 20);
    nearMiddle += value > 12.5f && value < 17.5f;
  }
  // The middle half of the interval is 0.64 deviations each side: 60 % of the kept draws, where an
  // even spread would put 50 %.
  EXPECT_GT(nearMiddle, kDraws * 0.57);
  EXPECT_LT(nearMiddle, kDraws * 0.63);
  // Unlike Range, NormalWithin refuses reversed bounds.
  EXPECT_THROW(random.NormalWithin(5, 1, 0.8), std::invalid_argument);
}

}  // namespace
}  // namespace nimbrel
