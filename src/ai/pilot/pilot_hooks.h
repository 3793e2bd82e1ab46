#pragma once

#include <functional>

#include "platform/physics/collision_world.h"

namespace nimbrel {

class View;

/// What the pilots read of the battle's presentation, filled by the app at start; an empty hook reads
/// as "no".
struct PilotHooks {
  /// Whether the weapon of this pickable-weapon view has been taken and is not back yet.
  std::function<bool(View& pickableWeaponView)> weaponPickedUp;

  static void Set(PilotHooks hooks);
  static const PilotHooks& Get();
};

/// The collision world of the current scene, where the arena's obstacles stand.
const CollisionWorld& PilotWorld();

}  // namespace nimbrel
