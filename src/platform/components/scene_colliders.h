#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/collision_world.h"

namespace nimbrel {

class ColliderComponent;
class Scene;

/// The collision world of one scene, kept as a service of the scene, and the collider components in
/// it. Objects move freely during a frame; before any question is asked of the world, the colliders
/// whose objects have moved or changed layer since are brought up to date, so a ray cast right after
/// a ship moved meets the ship where it now is. When nothing in the scene has moved, that costs
/// nothing.
class SceneColliders {
 public:
  explicit SceneColliders(Scene& scene) : scene(scene) {}
  SceneColliders(const SceneColliders&) = delete;
  SceneColliders& operator=(const SceneColliders&) = delete;

  /// The world, with every collider where its object stands now.
  const CollisionWorld& World();
  /// The component whose collider this is; null for one that is not the scene's.
  ColliderComponent* Owner(const Collider* collider) const;

 private:
  friend class ColliderComponent;
  void Add(ColliderComponent& component);
  void Remove(ColliderComponent& component);
  void BringUpToDate();

  Scene& scene;
  CollisionWorld world;
  std::vector<ColliderComponent*> components;
  std::unordered_map<const Collider*, ColliderComponent*> owners;
  uint64_t seenChanges = 0;
  bool stale = true;
};

}  // namespace nimbrel
