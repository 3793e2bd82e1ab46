#pragma once

#include <memory>

#include "foundation/config/battle_config.h"
#include "foundation/scene/model.h"

namespace nimbrel {

/// A ship's speed: it turns the speed the controller asks for into the speed the ship flies at. Asking
/// above the boost threshold or below the brake threshold eases toward that speed while the charge
/// lasts; otherwise the ship eases back to its cruising speed, and the charge refills once a pause
/// has passed since the last boost or brake. The ship view steps it once a frame before it moves
/// the ship; the heads-up display shows its charge.
class SpeedBoost {
 public:
  static constexpr float kMinSpeedToSpeedUp = 9.0f;
  static constexpr float kMaxSpeedToSpeedDown = 5.0f;
  static constexpr float kNormalSpeed = 7.0f;

  SpeedBoost(std::shared_ptr<SpeedBoostClass> config, std::weak_ptr<IPlayerController> controller);

  void SetPlayerController(std::weak_ptr<IPlayerController> controller) {
    playerController = std::move(controller);
  }
  /// One step to the game time `time`. The charge spent is per step, not per second.
  void UpdateTime(float time);

  const std::shared_ptr<SpeedBoostClass>& Config() const { return config; }
  float Speed() const { return speed; }
  float Charge() const { return charge; }
  bool IsSpeedingUp() const { return isSpeedingUp; }
  bool CanChangeSpeed() const { return canChangeSpeed; }

 private:
  // A ship that nobody steers asks for its cruising speed.
  float RequestedSpeed() const;

  std::shared_ptr<SpeedBoostClass> config;
  std::weak_ptr<IPlayerController> playerController;
  float speed = 0;
  float charge = 0;
  bool isSpeedingUp = false;
  bool canChangeSpeed = false;
  float lastUpdateTime = -1;
  float startChargeTime = 0;
};

}  // namespace nimbrel
