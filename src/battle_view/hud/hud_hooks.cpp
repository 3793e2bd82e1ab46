/*
 * Keeps one shared set of hooks in a function-local static, built on first use; Set replaces all
 * hooks at once, and ShipName gives an empty name without a player.
 */
#include "battle_view/hud/hud_hooks.h"

#include "battle/player.h"
#include "battle_view/hud/registered_ships.h"

namespace nimbrel {
namespace {
HudHooks& Shared() {
  static HudHooks hooks;
  return hooks;
}
}  // namespace

void HudHooks::Set(HudHooks hooks) {
  Shared() = std::move(hooks);
}

const HudHooks& HudHooks::Get() {
  return Shared();
}

std::string HudHooks::ShipName(View& shipView) const {
  if (arabicFixedName) return arabicFixedName(shipView);
  const auto player = PlayerOf(Ref<View>(&shipView));
  return player ? player->Name() : "";
}

}  // namespace nimbrel
