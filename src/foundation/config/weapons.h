#pragma once

#include <map>
#include <memory>

#include "foundation/config/battle_config.h"

namespace nimbrel {

/// The seven weapons of the game, defined once for the life of the process; a restart of the game
/// does not rebuild them. The built-in game configuration lists these very records, not copies,
/// and writes its derived prices and ranges into them; every weapon equipped from the table shares
/// its row, so a row is not written during a battle.
class Weapons {
 public:
  using Table = std::map<WeaponType, std::shared_ptr<WeaponClass>>;

  /// The rows by weapon, in weapon order; built on first use.
  static const Table& Template();
};

}  // namespace nimbrel
