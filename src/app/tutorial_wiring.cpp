/*
 * Adds one hook to the lesson's set, which switches off the battle clock of the display object
 * handed to it.
 */
#include "app/tutorial_wiring.h"

#include "battle/tutorial/tutorial_hooks.h"
#include "battle_view/hud/player_control_board.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

void InstallTutorialScreens() {
  TutorialHooks hooks = TutorialHooks::Get();
  hooks.hideBattleClock = [](SceneObject& hud) {
    auto* board = hud.GetComponent<PlayerControlBoard>();
    if (!board || !board->Timer) return;
    // The clock's panel goes with it.
    SceneObject& clock = board->Timer->Object();
    // A clock directly under the display is switched off by itself, since its parent is the whole
    // display.
    SceneObject* panel = clock.Parent() && clock.Parent() != &hud ? clock.Parent() : &clock;
    panel->SetActive(false);
  };
  TutorialHooks::Set(std::move(hooks));
}

}  // namespace nimbrel
