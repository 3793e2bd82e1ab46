/*
 * Works out capacity and readiness from the game time passed in. GetShot, CanFire and the getters
 * run Step first, so even a question moves lastUpdateTime and the capacity on.
 */
#include "battle/weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "battle/player.h"
#include "battle/shot.h"
#include "foundation/config/game_config.h"

namespace nimbrel {

namespace {

// Two game times this close are the same moment: nothing is recovered between them.
constexpr float kRelativeTimeTolerance = 0.000001f;
constexpr float kAbsoluteTimeTolerance = 8 * std::numeric_limits<float>::denorm_min();

// The tolerance grows with the times: at 100 seconds it is 0.0001 seconds. Near zero the absolute
// one takes over, so two zero times still compare as the same.
bool SameMoment(float a, float b) {
  const float tolerance =
      std::max(kRelativeTimeTolerance * std::max(std::fabs(a), std::fabs(b)), kAbsoluteTimeTolerance);
  return std::fabs(a - b) < tolerance;
}

std::shared_ptr<WeaponClass> SelectedWeapon() {
  const auto game = ConfigProvider::GetGameConfig();
  const auto user = ConfigProvider::GetUserConfig();
  return game->WeaponsContainer.at(static_cast<size_t>(user->SelectedWeaponIndex));
}

}  // namespace

Weapon::Weapon(std::shared_ptr<WeaponClass> stats, Vector3 where) {
  SetConfig(stats ? std::move(stats) : SelectedWeapon());
  fireCapacity = config->FireMaxCapacity;
  position = where;
}

void Weapon::SetConfig(std::shared_ptr<WeaponClass> value) {
  if (!value) throw std::invalid_argument("A weapon needs its stats");
  config = std::move(value);
}

void Weapon::Step(float time) {
  if (SameMoment(time, lastUpdateTime)) return;
  const float previous = lastUpdateTime;
  lastUpdateTime = time;
  // With 2 of 10 left and 3 recovered per second, 2 seconds give 8; 4 seconds would give 14 and
  // stop at 10.
  if (fireCapacity < config->FireMaxCapacity && time > weaponHangEnd) {
    fireCapacity =
        std::min(fireCapacity + (time - previous) * config->ShotsRecoveredPerSecond, config->FireMaxCapacity);
  }
}

std::shared_ptr<Shot> Weapon::GetShot(float time, Vector3 spawnPoint, std::shared_ptr<Player> shotPlayer,
                                      Vector3 hitPoint) {
  Step(time);
  if (lastUpdateTime < nextFireTime) return nullptr;
  if (fireCapacity <= 0) return nullptr;
  nextFireTime = lastUpdateTime + config->TimeBetweenShots;
  fireCapacity -= config->FireCapcityLostPerShot;
  if (fireCapacity <= 0) {
    // The shot that empties the weapon still fires; then it stays locked and does not recover.
    nextFireTime += config->FireDepletedHangTime;
    // For a shot at 10 with 0.5 between shots and a hang time of 3, both times become 13.5.
    // Recovery needs a later time, so at exactly 13.5 the capacity is still 0 and no shot comes.
    weaponHangEnd = nextFireTime;
    fireCapacity = 0;
  }
  return std::make_shared<Shot>(config->Shot, spawnPoint, player.lock(), std::move(shotPlayer), hitPoint);
}

std::shared_ptr<Shot> Weapon::GetShot(float time) {
  return GetShot(time, Vector3(0), nullptr, Vector3(0));
}

float Weapon::GetFireCapacity(float time) {
  Step(time);
  return fireCapacity;
}

float Weapon::GetNextFireTime(float time) {
  Step(time);
  return nextFireTime;
}

bool Weapon::CanFire(float time) {
  Step(time);
  return fireCapacity > 0 && nextFireTime <= lastUpdateTime;
}

}  // namespace nimbrel
