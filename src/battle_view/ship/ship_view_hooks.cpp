/*
 * Holds the app's single set of hooks; Set replaces it whole, and until then each hook is empty.
 */
#include "battle_view/ship/ship_view_hooks.h"

namespace nimbrel {

namespace {
ShipViewHooks& Current() {
  static ShipViewHooks hooks;
  return hooks;
}
}  // namespace

void ShipViewHooks::Set(ShipViewHooks hooks) {
  Current() = std::move(hooks);
}
const ShipViewHooks& ShipViewHooks::Get() {
  return Current();
}

}  // namespace nimbrel
