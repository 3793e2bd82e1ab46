#include "battle/tutorial/battle_tutorial_controller.h"

#include "battle/battle_hooks.h"

namespace nimbrel {

void BattleTutorialController::OnStart() {
  // The session stamps a value of 0 with the game time.
  if (const auto& designEvent = BattleHooks::Get().designEvent) designEvent(kStartEvent, 0);
}

}  // namespace nimbrel
