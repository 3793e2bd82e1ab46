#pragma once

#include <memory>
#include <vector>

#include "battle/player.h"
#include "foundation/scene/view.h"
#include "platform/scene/ref.h"

namespace nimbrel {

/// One registered ship: its object, its ship view and the ship the view shows.
struct RegisteredShip {
  Ref<SceneObject> object;
  Ref<View> view;
  std::shared_ptr<Player> player;
};

/// The ships of the registry in the order they joined, copied so that a walk survives ships being
/// registered or dropped by what it calls. Ships whose object or view is gone, or that show no ship,
/// are left out.
std::vector<RegisteredShip> RegisteredShips();

/// The ship shown by a ship view, or null.
std::shared_ptr<Player> PlayerOf(const Ref<View>& shipView);

}  // namespace nimbrel
