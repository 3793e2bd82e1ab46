/*
 * Settles what a shot is made of when it is constructed: stats, shooter, weapon, rotation and end
 * point. The end point stays as it was at firing, while the damage is worked out from where both
 * ships are at the time of asking. A collision tells the ship it touched and then destroys the
 * shot.
 */
#include "battle/shot.h"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "battle/player.h"
#include "battle/weapon.h"
#include "foundation/config/game_config.h"

namespace nimbrel {

namespace {
std::shared_ptr<ShotClass> SelectedWeaponShot() {
  const auto game = ConfigProvider::GetGameConfig();
  const auto user = ConfigProvider::GetUserConfig();
  // `at` throws std::out_of_range for an index outside the weapons; a negative one becomes huge in
  // the cast and throws too.
  return game->WeaponsContainer.at(static_cast<size_t>(user->SelectedWeaponIndex))->Shot;
}
}  // namespace

Shot::Shot(std::shared_ptr<ShotClass> stats, Vector3 where, std::shared_ptr<Player> player,
           std::shared_ptr<Player> target, std::optional<Vector3> end)
    : Log(Logger::Get("Shot")) {
  config = stats ? std::move(stats) : SelectedWeaponShot();
  position = where;
  // Checked before the shooter's weapon and rotation are read below.
  if (!player) throw std::invalid_argument("Player can't be null");
  shootingPlayer = std::move(player);
  weapon = shootingPlayer->Weapon();
  rotation = shootingPlayer->Rotation();
  shotPlayer = std::move(target);
  if (shotPlayer) {
    hitPoint = shotPlayer->Position();
    Log.d(shootingPlayer->Name(), " teamid  ", shootingPlayer->TeamId(), " is shooting at ",
          shotPlayer->Name(), " teamid ", shotPlayer->TeamId(), " ", WeaponTypeName(weapon->Config()->Name),
          " with damage ", config->Damage);
  } else {
    hitPoint = end;
  }
}

float Shot::GetDamage() const {
  if (!shotPlayer) return 0;
  const float distance = glm::distance(shootingPlayer->Position(), shotPlayer->Position());
  // There is no fall-off: a target at exactly the range still takes the full damage.
  return distance > weapon->Config()->Range ? 0 : config->Damage;
}

void Shot::Collide(Model& other) {
  Model::Collide(other);
  if (auto* ship = dynamic_cast<Player*>(&other)) ship->WasShot(*this);
  Destroy();
}

}  // namespace nimbrel
