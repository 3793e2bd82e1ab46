/*
 * Holds the single set of screen hooks, empty until Set replaces it whole; Get returns a reference
 * to it.
 */
#include "battle/battle_screen_hooks.h"

namespace nimbrel {

namespace {
BattleScreenHooks& Current() {
  static BattleScreenHooks hooks;
  return hooks;
}
}  // namespace

void BattleScreenHooks::Set(BattleScreenHooks hooks) {
  Current() = std::move(hooks);
}
const BattleScreenHooks& BattleScreenHooks::Get() {
  return Current();
}

}  // namespace nimbrel
