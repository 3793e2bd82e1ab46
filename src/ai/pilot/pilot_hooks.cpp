/*
 * Holds the one set of hooks the pilots read, empty until Set replaces it whole, and fetches the
 * current scene's collision world.
 */
#include "ai/pilot/pilot_hooks.h"

#include "platform/components/scene_colliders.h"
#include "platform/scene/scene.h"

namespace nimbrel {

namespace {
PilotHooks& Hooks() {
  static PilotHooks hooks;
  return hooks;
}
}  // namespace

void PilotHooks::Set(PilotHooks hooks) {
  Hooks() = std::move(hooks);
}

const PilotHooks& PilotHooks::Get() {
  return Hooks();
}

const CollisionWorld& PilotWorld() {
  return Scene::Current().Service<SceneColliders>().World();
}

}  // namespace nimbrel
