/*
 * Answers game code's spatial queries by passing them to the current scene's collision world and
 * translating the results. The world speaks of plain colliders; each is mapped back to the
 * component that owns it, and from there to its scene object. The single-hit queries go through
 * Nearest, the overlap queries through Owners.
 */
#include "platform/components/physics.h"

#include "platform/components/colliders.h"
#include "platform/components/scene_colliders.h"
#include "platform/scene/scene.h"

namespace nimbrel::Physics {
namespace {

SceneColliders& Colliders() {
  // Looked up anew on each query instead of being kept, so the answer follows whichever scene is
  // current.
  return Scene::Current().Service<SceneColliders>();
}

std::optional<PhysicsHit> ToHit(const SceneColliders& colliders, const RaycastHit& hit) {
  ColliderComponent* owner = colliders.Owner(hit.collider);
  // A collider without an owning component counts as no hit, so `owner` and `object` are never
  // null in a PhysicsHit made here.
  if (!owner) return std::nullopt;
  return PhysicsHit{owner, &owner->Object(), hit.point, hit.normal, hit.distance};
}

std::optional<PhysicsHit> Nearest(const SceneColliders& colliders, const std::optional<RaycastHit>& hit) {
  if (!hit) return std::nullopt;
  // Only the one hit the world reported is tried: if it has no owner the result is empty, and
  // colliders farther along are not looked at.
  return ToHit(colliders, *hit);
}

std::vector<ColliderComponent*> Owners(const SceneColliders& colliders, const std::vector<Collider*>& found) {
  std::vector<ColliderComponent*> owners;
  owners.reserve(found.size());
  for (const Collider* collider : found) {
    // Keeps the world's order and skips colliders without an owner, so the result can be shorter
    // than `found`.
    if (ColliderComponent* owner = colliders.Owner(collider)) owners.push_back(owner);
  }
  return owners;
}

}  // namespace

std::optional<PhysicsHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  uint32_t layerMask) {
  // The same reference serves the query and the owner lookup, as a collider has to be looked up in
  // the scene that reported it.
  SceneColliders& colliders = Colliders();
  return Nearest(colliders, colliders.World().Raycast(origin, direction, maxDistance, layerMask));
}

std::vector<PhysicsHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   uint32_t layerMask) {
  SceneColliders& colliders = Colliders();
  std::vector<PhysicsHit> hits;
  // Nothing is sorted here: the nearest-first order is the one the world returns, and dropping
  // hits without an owner does not disturb it.
  for (const RaycastHit& hit : colliders.World().RaycastAll(origin, direction, maxDistance, layerMask)) {
    if (auto found = ToHit(colliders, hit)) hits.push_back(*found);
  }
  return hits;
}

std::optional<PhysicsHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                     uint32_t layerMask) {
  SceneColliders& colliders = Colliders();
  return Nearest(colliders, colliders.World().SphereCast(origin, radius, direction, maxDistance, layerMask));
}

std::vector<ColliderComponent*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask) {
  SceneColliders& colliders = Colliders();
  return Owners(colliders, colliders.World().OverlapSphere(center, radius, layerMask));
}

std::vector<ColliderComponent*> OverlapCapsule(glm::vec3 start, glm::vec3 end, float radius,
                                               uint32_t layerMask) {
  SceneColliders& colliders = Colliders();
  return Owners(colliders, colliders.World().OverlapCapsule(start, end, radius, layerMask));
}

}  // namespace nimbrel::Physics
