/*
 * Steps a ship's speed and charge from one game time to the next. The controller is held weakly
 * and asked anew on each step, so it may vanish or be replaced between steps. Each step first
 * moves the speed, then spends or refills the charge, and last derives the two flags from the
 * results.
 */
#include "battle/speed_boost.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nimbrel {

namespace {
constexpr float kFullCharge = 1.0f;
}

SpeedBoost::SpeedBoost(std::shared_ptr<SpeedBoostClass> settings, std::weak_ptr<IPlayerController> controller)
    : config(std::move(settings)), playerController(std::move(controller)) {
  if (!config) throw std::invalid_argument("A speed boost needs its settings");
}

float SpeedBoost::RequestedSpeed() const {
  const auto controller = playerController.lock();
  return controller ? controller->GetSpeed() : kNormalSpeed;
}

void SpeedBoost::UpdateTime(float time) {
  if (!config->EnableSpeedBoost) {
    // Without the boost a ship simply cruises; it must not sit at its start speed of 0.
    speed = kNormalSpeed;
    return;
  }
  // A negative time marks the first step, whose `dt` thus becomes 0 instead of a leap from the
  // start.
  if (lastUpdateTime < 0) {
    lastUpdateTime = time;
    startChargeTime = time + config->RechargeTime;
  }
  const float dt = time - lastUpdateTime;
  const float requested = RequestedSpeed();
  if ((requested > kMinSpeedToSpeedUp || requested < kMaxSpeedToSpeedDown) && charge > 0) {
    // From 7 toward 10 with `dt` 0.1 and acceleration 2, the speed becomes 7.6 and the charge
    // loses 0.6 times the reduce factor.
    speed += dt * (requested - speed) * config->Acceleration;
    charge -= config->ChargeReduceFactor * std::fabs(speed - kNormalSpeed);
    // Pushed on by every boosting or braking step, so the pause counts from the last one.
    startChargeTime = time + config->RechargeTime;
  } else {
    speed += dt * (kNormalSpeed - speed) * config->AccelerationOnChargeEmpty;
    if (time > startChargeTime) charge = std::min(charge + dt * config->ChargeRecoveryFactor, kFullCharge);
  }
  isSpeedingUp = speed > kMinSpeedToSpeedUp;
  canChangeSpeed = charge > 0;
  lastUpdateTime = time;
}

}  // namespace nimbrel
