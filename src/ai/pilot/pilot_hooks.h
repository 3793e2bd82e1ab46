#pragma once

#include <functional>

#include "platform/physics/collision_world.h"

namespace nimbrel {

class View;

/// What the pilots read of the battle's presentation, filled by the app at start; an empty hook reads
/// as "no". This is the one place the pilots learn of it: the views plug in here, and nothing in the
/// pilots reads them another way.
struct PilotHooks {
  /// Whether the weapon of this pickable-weapon view has been taken and is not back yet; the target
  /// choice skips such a weapon. Empty, every pickable weapon counts as there to take.
  std::function<bool(View& pickableWeaponView)> weaponPickedUp;

  static void Set(PilotHooks hooks);
  static const PilotHooks& Get();
};

/// The collision world of the current scene, where the arena's obstacles stand.
const CollisionWorld& PilotWorld();

}  // namespace nimbrel
