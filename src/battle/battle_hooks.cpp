/*
 * Keeps one process-wide set of hooks, created empty on first use and replaced whole by Set.
 */
#include "battle/battle_hooks.h"

namespace nimbrel {

namespace {
BattleHooks& Current() {
  static BattleHooks hooks;
  return hooks;
}
}  // namespace

void BattleHooks::Set(BattleHooks hooks) {
  Current() = std::move(hooks);
}

const BattleHooks& BattleHooks::Get() {
  return Current();
}

}  // namespace nimbrel
