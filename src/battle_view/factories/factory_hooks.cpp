/*
 * Keeps the one shared set of hooks, empty until Set replaces the whole set at once.
 */
#include "battle_view/factories/factory_hooks.h"

namespace nimbrel {

namespace {
FactoryHooks& Current() {
  static FactoryHooks hooks;
  return hooks;
}
}  // namespace

void FactoryHooks::Set(FactoryHooks hooks) {
  Current() = std::move(hooks);
}
const FactoryHooks& FactoryHooks::Get() {
  return Current();
}

}  // namespace nimbrel
