/*
 * Snapshots the registry's ships, casting each view's model at run time so that a view with no
 * model, or one of another kind, is skipped rather than listed.
 */
#include "battle_view/hud/registered_ships.h"

#include "foundation/scene/registry.h"

namespace nimbrel {

std::shared_ptr<Player> PlayerOf(const Ref<View>& shipView) {
  if (!shipView) return nullptr;
  return std::dynamic_pointer_cast<Player>(shipView->Model());
}

std::vector<RegisteredShip> RegisteredShips() {
  std::vector<RegisteredShip> ships;
  for (const auto& [object, view] : Registry::Players()) {
    if (!object || !view) continue;
    if (auto player = PlayerOf(view)) ships.push_back({object, view, std::move(player)});
  }
  return ships;
}

}  // namespace nimbrel
