#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_hooks.h"
#include "battle/player.h"
#include "battle/weapon.h"
#include "foundation/config/battle_config.h"

namespace nimbrel::testing {

/// A pilot that always asks for one speed, which the test may change.
class FixedController : public IPlayerController {
 public:
  explicit FixedController(float speed = 7) : speed(speed) {}
  Vector3 GetDirection() override { return Vector3(0); }
  bool GetButton1() override { return false; }
  float GetSpeed() override { return speed; }
  float speed;
};

/// Installs hooks for one test and takes them away after it.
class HooksScope {
 public:
  explicit HooksScope(BattleHooks hooks = {}) { BattleHooks::Set(std::move(hooks)); }
  ~HooksScope() { BattleHooks::Set({}); }
  HooksScope(const HooksScope&) = delete;
  HooksScope& operator=(const HooksScope&) = delete;
};

/// The rules of a current battle that does or does not let team mates hurt each other.
inline std::function<std::shared_ptr<BattleType>()> BattleWithFriendlyFire(bool allowed) {
  auto type = std::make_shared<BattleType>();
  type->AllowFriendlyFireDamage = allowed;
  return [type] { return type; };
}

inline std::shared_ptr<SpaceshipClass> ShipStats(int32_t health, int32_t maxHealth) {
  auto stats = std::make_shared<SpaceshipClass>();
  stats->Health = health;
  stats->MaxHealth = maxHealth;
  return stats;
}

/// A weapon of the given kind with one shot of `damage` every `timeBetweenShots`.
inline std::shared_ptr<WeaponClass> WeaponStats(WeaponTypeClass kind, float damage, float range = 100) {
  auto stats = std::make_shared<WeaponClass>();
  stats->Type = kind;
  stats->Range = range;
  stats->Shot = std::make_shared<ShotClass>();
  stats->Shot->Type = kind;
  stats->Shot->Damage = damage;
  return stats;
}

inline std::shared_ptr<Player> MakeShip(const std::string& id, int32_t team, Vector3 position,
                                        std::shared_ptr<SpaceshipClass> stats = ShipStats(50, 50),
                                        std::shared_ptr<WeaponClass> weapon = nullptr) {
  PlayerTemplate from;
  from.UserId = id;
  from.Name = id + " pilot";
  from.TeamId = team;
  from.Position = position;
  from.Config = std::move(stats);
  if (weapon) from.weapon = std::make_shared<Weapon>(std::move(weapon));
  return Player::Create(from);
}

}  // namespace nimbrel::testing
