#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collision_world.h"

namespace nimbrel {

class ColliderComponent;
class SceneObject;

/// What a ray or a sweep met: the collider, the object that carries it, where and how far. Valid
/// while that object lives.
struct PhysicsHit {
  ColliderComponent* collider = nullptr;
  SceneObject* object = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

/// The questions game code asks of the current scene's colliders. Each takes a layer mask and looks
/// only at colliders enabled on active objects of those layers; "everything" leaves out the layer
/// whose colliders rays pass through. A ray or sphere that starts inside a collider does not meet
/// it; a line longer than CollisionWorld::kLongestQuery is shortened to it.
namespace Physics {

inline constexpr float kUnlimited = CollisionWorld::kLongestQuery;
inline constexpr uint32_t kDefaultRaycastLayers = ~LayerMask(kIgnoreRaycastLayer);

std::optional<PhysicsHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                  uint32_t layerMask = kDefaultRaycastLayers);
/// One hit per collider, nearest first.
std::vector<PhysicsHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                   uint32_t layerMask = kDefaultRaycastLayers);
/// A sphere of `radius` moved from `origin` along `direction`.
std::optional<PhysicsHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                     float maxDistance = kUnlimited,
                                     uint32_t layerMask = kDefaultRaycastLayers);
/// The colliders that touch or reach into the sphere, or the capsule whose axis runs from `start` to
/// `end`.
std::vector<ColliderComponent*> OverlapSphere(glm::vec3 center, float radius,
                                              uint32_t layerMask = kAllLayers);
std::vector<ColliderComponent*> OverlapCapsule(glm::vec3 start, glm::vec3 end, float radius,
                                               uint32_t layerMask = kAllLayers);

}  // namespace Physics
}  // namespace nimbrel
