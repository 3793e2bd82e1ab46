/*
 * Gathers from a loaded scene what the navigation builder needs: spawn limits, tagged obstacles
 * and the collision world.
 */
#include "ai/navigation/nav_arena.h"

#include "foundation/scene/registry.h"
#include "platform/components/colliders.h"
#include "platform/components/scene_colliders.h"
#include "platform/scene/scene.h"

namespace nimbrel {

namespace {
constexpr const char* kObstacleTag = "Obstacle";
constexpr const char* kSpawnLimitsName = "SpawnLimits";
}  // namespace

NavArena ReadSceneArena(Scene& scene) {
  NavArena arena;
  // The scene owns its colliders; the graph built over them only borrows them.
  const CollisionWorld& world = scene.Service<SceneColliders>().World();
  // Aliasing an empty owner gives a non-null pointer that deletes nothing, so the builder's null
  // check passes, but copies of it don't keep the world alive.
  arena.world = std::shared_ptr<const CollisionWorld>(std::shared_ptr<void>(), &world);
  if (SceneObject* limits = Registry::GetStaticGameObject(kSpawnLimitsName))
    arena.spawnLimits = NavArena::SpawnLimits{limits->Position(), limits->LossyScale()};
  for (SceneObject* object : scene.FindAllWithTag(kObstacleTag)) {
    NavObstacle obstacle{object->Name(), std::nullopt};
    // An obstacle without a collider is still listed, with an empty box.
    if (ColliderComponent* collider = object->GetComponentInChildren<ColliderComponent>())
      obstacle.collider = collider->WorldBounds();
    arena.obstacles.push_back(std::move(obstacle));
  }
  return arena;
}

}  // namespace nimbrel
