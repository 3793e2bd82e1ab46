/*
 * Refuses a missing record before reading it, then places the weapon at the record's position.
 */
#include "battle/pickable_weapon.h"

#include <stdexcept>

namespace nimbrel {

PickableWeapon::PickableWeapon(std::shared_ptr<PickableWeaponClass> config) : Config(std::move(config)) {
  if (!Config) throw std::invalid_argument("A pickable weapon needs its record");
  position = Config->Position;
}

}  // namespace nimbrel
