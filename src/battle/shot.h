#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "foundation/config/battle_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/model.h"

namespace nimbrel {

class Player;
class Weapon;

/// One fired shot: who fired it, at whom, from which muzzle and with which stats. Hits are settled
/// when the shot is fired; the shot view only draws it afterwards from its stats and hit point. Its
/// damage depends on how far apart the two ships are when asked, against the weapon's range.
class Shot : public Model {
 public:
  /// Without stats the shot is that of the user's selected weapon. A shot at a ship ends at that
  /// ship's position, whatever hit point is given. Throws std::invalid_argument without a shooter.
  Shot(std::shared_ptr<ShotClass> config, Vector3 position, std::shared_ptr<Player> player,
       std::shared_ptr<Player> shotPlayer, std::optional<Vector3> hitPoint);
  /// The shot of the user's selected weapon, at nobody and with no known end.
  Shot(Vector3 position, std::shared_ptr<Player> player)
      : Shot(nullptr, position, std::move(player), nullptr, std::nullopt) {}
  /// The shot of the user's selected weapon at a ship, ending where that ship stands.
  Shot(Vector3 position, std::shared_ptr<Player> player, std::shared_ptr<Player> shotPlayer)
      : Shot(nullptr, position, std::move(player), std::move(shotPlayer), std::nullopt) {}
  /// The shot of the user's selected weapon at nobody, ending at `hitPoint`.
  Shot(Vector3 position, std::shared_ptr<Player> player, Vector3 hitPoint)
      : Shot(nullptr, position, std::move(player), nullptr, hitPoint) {}

  /// The shot's damage when the two ships are within the weapon's range, else 0; 0 at nobody.
  float GetDamage() const;
  /// Hits a ship it touches, then goes away.
  void Collide(Model& other) override;

  const std::shared_ptr<ShotClass>& Config() const { return config; }
  const std::optional<Vector3>& HitPoint() const { return hitPoint; }
  const std::shared_ptr<Player>& ShootingPlayer() const { return shootingPlayer; }
  const std::shared_ptr<Player>& ShotPlayer() const { return shotPlayer; }
  /// The shooter's weapon at the moment of firing.
  const std::shared_ptr<nimbrel::Weapon>& Weapon() const { return weapon; }

 private:
  Logger Log;
  std::shared_ptr<ShotClass> config;
  std::optional<Vector3> hitPoint;
  std::shared_ptr<Player> shootingPlayer;
  std::shared_ptr<Player> shotPlayer;
  std::shared_ptr<nimbrel::Weapon> weapon;
};

}  // namespace nimbrel
