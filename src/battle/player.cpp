/*
 * Settles the combat of one ship and tells the rest of the battle through events. Shoot asks the
 * weapon for a shot, lets the target take it through WasShot and then announces it. WasShot lowers
 * the health and, at zero, runs the death in a fixed order: destroyed state, death event,
 * explosion. Explode works through the battle hooks and keeps only a weak link to the ship, since
 * its callbacks may run after the ship is gone.
 */
#include "battle/player.h"

#include <stdexcept>

#include "battle/battle_hooks.h"
#include "battle/shot.h"
#include "battle/weapon.h"
#include "foundation/config/game_config.h"
#include "foundation/config/weapons.h"

namespace nimbrel {

Logger& Player::Log() {
  static Logger logger = Logger::Get("Player", LogLevel::DEBUG);
  return logger;
}

std::shared_ptr<Player> Player::Create(const PlayerTemplate& from) {
  std::shared_ptr<Player> player(new Player(from));
  // The weapon links back to its owner, so it is fitted once the ship is shared.
  player->Equip(from.weapon);
  return player;
}

Player::Player(const PlayerTemplate& from)
    : PlayerType(from.PlayerType),
      config(from.Config),
      boundary(from.Boundary),
      userId(from.UserId),
      name(from.Name),
      teamId(from.TeamId),
      isAI(from.IsAI),
      aiLevel(from.AILevel),
      playerController(from.PlayerController) {
  if (!config) throw std::invalid_argument("A ship needs its stats");
  position = from.Position;
  rotation = from.Rotation;
  health = static_cast<float>(config->Health);
  destroyed = false;
  rotationSpeed = config->RotationSpeedPerFrame;
  speedBoost = std::make_unique<nimbrel::SpeedBoost>(ConfigProvider::GetGameConfig()->SpeedBoostConfig,
                                                     playerController);
}

std::shared_ptr<Shot> Player::Shoot(float time, Vector3 spawnPoint, Vector3 hitPoint,
                                    const std::shared_ptr<Player>& shotPlayer) {
  // The weapon decides whether it can fire; a null shot ends here, with no damage and no event.
  auto shot = weapon->GetShot(time, spawnPoint, shotPlayer, hitPoint);
  if (!shot) return nullptr;
  if (shotPlayer) shotPlayer->WasShot(*shot);
  onShoot.Raise(shot);
  return shot;
}

bool Player::FriendlyFireAllowed() const {
  const auto& current = BattleHooks::Get().currentBattleType;
  const auto battleType = current ? current() : nullptr;
  // With no hook, session or battle the answer is no, so shots from the same team are then
  // ignored.
  return battleType && battleType->AllowFriendlyFireDamage;
}

void Player::WasShot(const Shot& shot) {
  const Player& shooter = *shot.ShootingPlayer();
  // An ignored shot returns before WasShoot is raised, so it is not reported either.
  if (!FriendlyFireAllowed() && shooter.TeamId() == teamId) return;
  health -= shot.GetDamage();
  // Listeners get the health before it is cut to zero: 10 health and 25 damage announce -15.
  WasShoot.Raise(shooter.UserId(), userId, health);
  // A listener may have changed the health; the ship dies by what it reads now.
  if (health > 0) return;
  health = 0;
  // The death's listeners may bring the ship back elsewhere at once, as the lesson does; the wreck
  // explodes where the ship died.
  const Vector3 deathPlace = position;
  Destroy();
  PlayerDied(shooter.UserId(), userId);
  Log().d("Shooting player, ", shooter.Name(), " team id ", shooter.TeamId(), " shot player ", name,
          " team id ", teamId, " health ", health);
  Explode(deathPlace);
}

void Player::Explode(Vector3 at) {
  const auto explosionConfig = ConfigProvider::GetGameConfig()->ExplosionConfig;
  const float wait = explosionConfig ? explosionConfig->Wait : kDefaultExplosionWait;
  std::weak_ptr<Player> self = weak_from_this();
  auto placed = [self, wait](const Ref<SceneObject>& explosion) {
    const auto& hooks = BattleHooks::Get();
    auto afterWait = [self, explosion] {
      if (auto player = self.lock()) player->OnChangeCamera.Raise();
      const auto& returnExplosion = BattleHooks::Get().returnExplosion;
      if (explosion && returnExplosion) returnExplosion(explosion);
    };
    // When the host accepts the wait, `afterWait` raises the camera event and returns the
    // explosion to its pool, so nothing more may be done here.
    if (hooks.waitOnHost && hooks.waitOnHost(wait, afterWait)) return;
    // Without a host nobody can wait: the camera changes now and the explosion stays where it is.
    if (auto player = self.lock()) player->OnChangeCamera.Raise();
  };
  const auto& explode = BattleHooks::Get().explode;
  if (explode) {
    explode(at, std::move(placed));
  } else {
    // Without an explosion hook the same path runs with no object, so the camera still changes.
    placed(nullptr);
  }
}

void Player::Equip(std::shared_ptr<nimbrel::Weapon> next) {
  weapon = next ? std::move(next) : std::make_shared<nimbrel::Weapon>();
  // The back link is weak: weapon and ship would otherwise keep one another alive.
  weapon->SetPlayer(weak_from_this());
}

bool Player::Equip(WeaponType weaponType) {
  const auto& table = Weapons::Template();
  const auto row = table.find(weaponType);
  if (row == table.end()) {
    const std::string_view known = WeaponTypeName(weaponType);
    if (known.empty()) {
      Log().w("Trying to Equip with a weapon that doesn't exsit ", static_cast<int>(weaponType));
    } else {
      Log().w("Trying to Equip with a weapon that doesn't exsit ", known);
    }
    return false;
  }
  Equip(std::make_shared<nimbrel::Weapon>(row->second));
  Log().d("Equiped player with weapon ", WeaponTypeName(weaponType));
  return true;
}

void Player::Destroy() {
  Model::Destroy();
  destroyed = true;
}

void Player::Respawn() {
  destroyed = false;
  // Revival uses MaxHealth, while the constructor starts from Health, so the two values may
  // differ.
  health = static_cast<float>(config->MaxHealth);
  OnPlayerRespawned.Raise(*this);
}

void Player::PlayerDied(const std::string& sourceId, const std::string& targetId) {
  OnPlayerDied.Raise(sourceId, targetId);
}

void Player::SetPlayerController(std::weak_ptr<IPlayerController> controller) {
  playerController = controller;
  // The boost keeps its own link to the controller, so both must be changed together.
  speedBoost->SetPlayerController(std::move(controller));
}

}  // namespace nimbrel
