/*
 * Steps SpeedBoost by hand with absolute times and checks speed, charge and the flags derived from
 * them. A pilot with a settable speed gives the request; each UpdateTime call moves the ship by
 * the time since the call before, so a first call at 0 sets the starting moment. Cruise is 7, and
 * going faster or slower spends charge, which recovers after a wait.
 */
#include <memory>

#include <gtest/gtest.h>

#include "battle/speed_boost.h"
#include "battle_fixture.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;

// Far below the smallest spend checked, 0.00075, so a cost that is left out fails the test.
constexpr float kTolerance = 1e-4f;

// Settings whose steps of one second land exactly: the cruise speed is reached in one step, and the
// charge fills at once after the first step.
std::shared_ptr<SpeedBoostClass> QuickSettings() {
  // With Acceleration 0.5 a one-second step covers half the way to the request: from 7 toward 12
  // it reaches 9.5.
  auto settings = std::make_shared<SpeedBoostClass>();
  settings->AccelerationOnChargeEmpty = 1;
  settings->Acceleration = 0.5f;
  settings->RechargeTime = 0;
  settings->ChargeRecoveryFactor = 1;
  return settings;
}

TEST(SpeedBoost, ANewShipEasesUpToCruiseWithNoChargeForAWhile) {
  const auto pilot = std::make_shared<FixedController>(7);
  SpeedBoost boost(std::make_shared<SpeedBoostClass>(), pilot);
  constexpr int kStepsPerSecond = 60;
  // Sixty-one calls cover one second, as the first at time 0 has no time to pass. The ship is then
  // at about 0.87 × 7 = 6.09, still short of cruise.
  for (int step = 0; step <= kStepsPerSecond; ++step)
    boost.UpdateTime(static_cast<float>(step) / kStepsPerSecond);
  EXPECT_NEAR(boost.Speed() / 7, 0.87f, 0.01f);
  for (int step = kStepsPerSecond; step <= 5 * kStepsPerSecond; ++step) {
    boost.UpdateTime(static_cast<float>(step) / kStepsPerSecond);
  }
  EXPECT_EQ(boost.Charge(), 0);  // recovery starts only after the recharge time
  EXPECT_FALSE(boost.CanChangeSpeed());
  // One second beyond the five-second wait brings back about a fifth of a charge, enough to allow
  // a change of speed.
  boost.UpdateTime(6);
  EXPECT_NEAR(boost.Charge(), 0.2f, 0.01f);
  EXPECT_TRUE(boost.CanChangeSpeed());
}

TEST(SpeedBoost, BoostsAndBrakesOnlyBeyondItsThresholds) {
  const struct {
    float requested;
    float speed;
    bool spends;
  } cases[] = {
      {12, 7 + 0.5f * 5, true}, {9, 7, false}, {5, 7, false}, {4, 7 - 0.5f * 3, true}, {8, 7, false},
  };
  for (const auto& c : cases) {
    const auto pilot = std::make_shared<FixedController>(7);
    SpeedBoost boost(QuickSettings(), pilot);
    boost.UpdateTime(0);
    boost.UpdateTime(1);  // cruising with a full charge
    ASSERT_EQ(boost.Speed(), 7);
    ASSERT_EQ(boost.Charge(), 1);
    pilot->speed = c.requested;
    boost.UpdateTime(2);
    EXPECT_NEAR(boost.Speed(), c.speed, kTolerance) << c.requested;
    // The cost follows the speed reached, not the one asked for: a request of 12 reaches 9.5 and
    // costs 0.0005 × 2.5 = 0.00125, while 4 reaches 5.5 and costs 0.00075.
    const float spent = c.spends ? 0.0005f * std::fabs(c.speed - 7) : 0;
    EXPECT_NEAR(boost.Charge(), 1 - spent, kTolerance) << c.requested;
    EXPECT_EQ(boost.IsSpeedingUp(), c.speed > SpeedBoost::kMinSpeedToSpeedUp) << c.requested;
  }
}

TEST(SpeedBoost, AnEmptyChargeTakesTheShipBackToCruise) {
  auto settings = QuickSettings();
  settings->RechargeTime = 5;
  settings->ChargeRecoveryFactor = 0.2f;
  settings->Acceleration = 1;
  const auto pilot = std::make_shared<FixedController>(7);
  SpeedBoost boost(settings, pilot);
  boost.UpdateTime(0);
  boost.UpdateTime(1);
  pilot->speed = 12;
  boost.UpdateTime(5);  // no charge before the recharge time has passed: no boost
  EXPECT_EQ(boost.Speed(), 7);
  EXPECT_EQ(boost.Charge(), 0);
  // Asking for cruise lets this short step recover without spending: 0.005 s × 0.2 = 0.001.
  pilot->speed = 7;
  boost.UpdateTime(5.005f);
  EXPECT_NEAR(boost.Charge(), 0.001f, kTolerance);
  pilot->speed = 12;
  boost.UpdateTime(6.005f);  // one boost step costs 0.0005 × 5 and overdraws the charge
  EXPECT_NEAR(boost.Speed(), 12, kTolerance);
  EXPECT_TRUE(boost.IsSpeedingUp());
  EXPECT_NEAR(boost.Charge(), -0.0015f, kTolerance);
  EXPECT_FALSE(boost.CanChangeSpeed());
  // The pilot still asks for 12, but an overdrawn charge sends the ship back to cruise in one
  // step.
  boost.UpdateTime(7.005f);
  EXPECT_NEAR(boost.Speed(), 7, kTolerance);
  // The last boost was at 6.005, so recovery may begin at 11.005; at 11 it is still too early. The
  // step to 12 then recovers for its whole second, 1 × 0.2.
  boost.UpdateTime(11);  // the recharge time counts from the last boost
  EXPECT_NEAR(boost.Charge(), -0.0015f, kTolerance);
  boost.UpdateTime(12);
  EXPECT_NEAR(boost.Charge(), -0.0015f + 0.2f, kTolerance);
  EXPECT_TRUE(boost.CanChangeSpeed());
}

TEST(SpeedBoost, AStepAtTheSameMomentStillSpendsWhileBoosting) {
  const auto pilot = std::make_shared<FixedController>(12);
  SpeedBoost boost(QuickSettings(), pilot);
  pilot->speed = 7;
  boost.UpdateTime(0);
  boost.UpdateTime(1);
  pilot->speed = 12;
  boost.UpdateTime(2);
  const float speed = boost.Speed();
  const float charge = boost.Charge();
  // No time passes, so the speed stays at 9.5, yet the cost of 0.00125 is taken again: it is
  // charged per update, not per second.
  boost.UpdateTime(2);
  EXPECT_EQ(boost.Speed(), speed);
  EXPECT_NEAR(boost.Charge(), charge - 0.0005f * (speed - 7), kTolerance);
  // With cruise requested the same empty step costs nothing, although the ship is still faster
  // than 7.
  pilot->speed = 7;
  boost.UpdateTime(2);
  EXPECT_EQ(boost.Speed(), speed);
  EXPECT_NEAR(boost.Charge(), charge - 0.0005f * (speed - 7), kTolerance);
}

// The request of 12 is ignored, and cruise holds from the first call at time 0, with no easing up.
TEST(SpeedBoost, WithoutTheBoostAShipCruisesAtNormalSpeed) {
  auto settings = std::make_shared<SpeedBoostClass>();
  settings->EnableSpeedBoost = false;
  const auto pilot = std::make_shared<FixedController>(12);
  SpeedBoost boost(settings, pilot);
  for (float time : {0.0f, 1.0f, 10.0f}) {
    boost.UpdateTime(time);
    EXPECT_EQ(boost.Speed(), SpeedBoost::kNormalSpeed) << time;
    EXPECT_EQ(boost.Charge(), 0) << time;
    EXPECT_FALSE(boost.IsSpeedingUp()) << time;
  }
}

// An empty controller is allowed and counts as no request.
TEST(SpeedBoost, AShipNobodySteersCruises) {
  SpeedBoost boost(QuickSettings(), {});
  boost.UpdateTime(0);
  boost.UpdateTime(1);
  EXPECT_EQ(boost.Speed(), 7);
}

}  // namespace
}  // namespace nimbrel
