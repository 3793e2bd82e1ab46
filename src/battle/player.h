#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/boundary_class.h"
#include "battle/player_template.h"
#include "battle/speed_boost.h"
#include "foundation/config/battle_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/model.h"
#include "platform/core/event.h"

namespace nimbrel {

class Shot;
class Weapon;

/// The combat model of one ship in a battle: who flies it, its ship's stats, its health and whether
/// it is destroyed, its weapon, its speed boost and what steers it. The client settles hits itself:
/// Shoot hands a fired shot to its target at once, and WasShot holds the rules of damage: friendly
/// fire, range, death and the death explosion. The battle logic hears the outcomes through the
/// events and reports them to the server. Main thread only.
class Player : public Model, public std::enable_shared_from_this<Player> {
 public:
  /// The explosion's wait before the camera changes when the configuration has no explosion settings.
  static constexpr float kDefaultExplosionWait = 0.5f;

  /// A ship from its template; a template without a weapon gets one of the user's selected kind.
  static std::shared_ptr<Player> Create(const PlayerTemplate& from);

  /// Fires the weapon at `shotPlayer` (or at nobody) if it is ready at `time`. The target takes the
  /// shot before anyone else hears of it, whatever the shot view later draws.
  std::shared_ptr<Shot> Shoot(float time, Vector3 spawnPoint, Vector3 hitPoint,
                              const std::shared_ptr<Player>& shotPlayer);
  /// Takes one shot: damage within range unless it comes from a team mate while friendly fire is off;
  /// at no health left the ship dies and explodes.
  void WasShot(const Shot& shot);

  /// Gives the ship a weapon; none means a new one of the user's selected kind.
  void Equip(std::shared_ptr<nimbrel::Weapon> weapon);
  /// Gives the ship a new weapon from the weapons table; false, and the old weapon kept, when the
  /// table has no such weapon.
  bool Equip(WeaponType weaponType);

  void Destroy() override;
  /// Back to life at full health. The ship view places the ship and arms it before calling this.
  void Respawn();
  void PlayerDied(const std::string& sourceId, const std::string& targetId);
  void SetHealth(float value) { health = value; }
  /// Steers the ship and its speed boost with the controller.
  void SetPlayerController(std::weak_ptr<IPlayerController> controller);
  void SetCameraFollowing(bool following) { isCameraFollowing = following; }

  ListenerId AddOnShoot(std::function<void(const std::shared_ptr<Shot>&)> callback,
                        const void* owner = nullptr) {
    return onShoot.Add(std::move(callback), owner);
  }
  bool RemoveOnShoot(ListenerId id) { return onShoot.Remove(id); }

  PlayerTypeEnum PlayerType;
  const std::shared_ptr<SpaceshipClass>& Config() const { return config; }
  const BoundaryClass& Boundary() const { return boundary; }
  const std::string& UserId() const { return userId; }
  const std::string& Name() const { return name; }
  float Health() const { return health; }
  bool Destroyed() const { return destroyed; }
  int32_t TeamId() const { return teamId; }
  bool IsAI() const { return isAI; }
  float AILevel() const { return aiLevel; }
  std::shared_ptr<IPlayerController> PlayerController() const { return playerController.lock(); }
  const std::shared_ptr<nimbrel::Weapon>& Weapon() const { return weapon; }
  bool IsCameraFollowing() const { return isCameraFollowing; }
  float RotationSpeed() const { return rotationSpeed; }
  nimbrel::SpeedBoost& SpeedBoost() { return *speedBoost; }
  const nimbrel::SpeedBoost& SpeedBoost() const { return *speedBoost; }

  /// The shooter's and this ship's user ids.
  Event<const std::string&, const std::string&> OnPlayerDied;
  Event<Player&> OnPlayerRespawned;
  /// The shooter's and this ship's user ids, and the health after the damage, which may be negative.
  Event<const std::string&, const std::string&, float> WasShoot;
  /// A while after the death explosion is in place, so the camera can leave the wreck.
  Event<> OnChangeCamera;

 private:
  explicit Player(const PlayerTemplate& from);
  bool FriendlyFireAllowed() const;
  /// A pooled explosion at that place; the camera changes once it has burnt a while.
  void Explode(Vector3 at);

  static Logger& Log();

  std::shared_ptr<SpaceshipClass> config;
  BoundaryClass boundary;
  std::string userId;
  std::string name;
  float health = 0;
  bool destroyed = false;
  int32_t teamId = 0;
  bool isAI = false;
  float aiLevel = 0;
  std::weak_ptr<IPlayerController> playerController;
  std::shared_ptr<nimbrel::Weapon> weapon;
  bool isCameraFollowing = false;
  float rotationSpeed = 0;
  std::unique_ptr<nimbrel::SpeedBoost> speedBoost;
  Event<const std::shared_ptr<Shot>&> onShoot;
};

}  // namespace nimbrel
