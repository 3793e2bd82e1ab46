#pragma once

#include <memory>
#include <optional>

#include "foundation/config/battle_config.h"
#include "foundation/scene/model.h"

namespace nimbrel {

class Player;
class Shot;

/// A ship's gun: a store of fire capacity that each shot drains by a fixed amount and that refills
/// at a fixed rate per second, with a least time between shots and a lock for a while once it runs
/// dry. It keeps no timers: whoever asks passes the game time, and the weapon catches up to it then,
/// so a weapon nobody asks costs nothing. Every shot it lets through becomes a Shot.
class Weapon : public Model {
 public:
  /// Without stats the weapon is the user's selected one of the current game configuration. It starts
  /// with full capacity.
  explicit Weapon(std::shared_ptr<WeaponClass> config = nullptr, Vector3 position = Vector3(0));

  /// The trigger: a shot when the weapon is ready at `time`, else nothing.
  std::shared_ptr<Shot> GetShot(float time, Vector3 spawnPoint, std::shared_ptr<Player> shotPlayer,
                                Vector3 hitPoint);
  /// The trigger from the origin at nobody.
  std::shared_ptr<Shot> GetShot(float time);

  float GetFireCapacity(float time);
  float GetNextFireTime(float time);
  /// True when capacity is left and the least time since the last shot has passed.
  bool CanFire(float time);

  void SetPlayer(std::weak_ptr<Player> owner) { player = std::move(owner); }
  std::shared_ptr<Player> GetPlayer() const { return player.lock(); }

  const std::shared_ptr<WeaponClass>& Config() const { return config; }
  /// Throws std::invalid_argument for no stats.
  void SetConfig(std::shared_ptr<WeaponClass> value);

 private:
  // Catches the capacity up to `time`. The whole interval counts once the lock is over, also the
  // part of it that lay before the lock's end.
  void Step(float time);

  std::weak_ptr<Player> player;
  float fireCapacity = 0;
  std::shared_ptr<WeaponClass> config;
  float nextFireTime = 0;
  float weaponHangEnd = 0;
  float lastUpdateTime = 0;
};

}  // namespace nimbrel
