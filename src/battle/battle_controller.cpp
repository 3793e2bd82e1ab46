#include "battle/battle_controller.h"

#include "battle/battle_hooks.h"

namespace nimbrel {

void BattleController::OnStart() {
  // The session stamps a value of 0 with the game time.
  if (const auto& designEvent = BattleHooks::Get().designEvent) designEvent(kStartEvent, 0);
}

}  // namespace nimbrel
