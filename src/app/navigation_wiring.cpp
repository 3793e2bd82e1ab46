/*
 * Registers a source that reads the arena from whichever scene is current when asked, or gives
 * nothing without one.
 */
#include "app/navigation_wiring.h"

#include <optional>

#include "ai/navigation/nav_arena.h"
#include "ai/navigation/nav_builder.h"
#include "platform/scene/scene.h"

namespace nimbrel {

void InstallNavigationSource() {
  NavBuilder::SetArenaSource([]() -> std::optional<NavArena> {
    if (!Scene::HasCurrent()) return std::nullopt;
    return ReadSceneArena(Scene::Current());
  });
}

}  // namespace nimbrel
