/*
 * Keeps a scene's collision world in step with its collider components. Each component owns its
 * collider, while SceneColliders lists the components and maps colliders back to them. Moves are
 * not pushed as they happen: World brings placements, layers and tags up to date when a query asks
 * for it. A change of shape replaces the collider, and disabling only switches it off until it is
 * enabled again or destroyed.
 */
#include "platform/components/colliders.h"

#include <stdexcept>

#include "platform/components/scene_colliders.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

Placement PlacementOf(const SceneObject& object) {
  return {object.Position(), object.Rotation(), object.LossyScale()};
}

}  // namespace

// ---- The scene's world.

const CollisionWorld& SceneColliders::World() {
  BringUpToDate();
  return world;
}

ColliderComponent* SceneColliders::Owner(const Collider* collider) const {
  const auto found = owners.find(collider);
  return found == owners.end() ? nullptr : found->second;
}

void SceneColliders::Add(ColliderComponent& component) {
  const SceneObject& object = component.Object();
  component.collider = world.Add(component.Shape(), PlacementOf(object), object.Layer(), object.Tag());
  // The collider was just made at this placement, so recording its version spares the next update
  // from sending it again.
  component.syncedVersion = object.PlacementVersion();
  owners[component.collider.get()] = &component;
  components.push_back(&component);
}

void SceneColliders::Remove(ColliderComponent& component) {
  // The map is keyed by the collider's address, so the entry must go before the reset destroys the
  // collider.
  owners.erase(component.collider.get());
  std::erase(components, &component);
  component.collider.reset();
}

void SceneColliders::BringUpToDate() {
  // With no placement change in the scene since the last pass, repeated queries cost only this
  // comparison. The stale flag forces a pass when a collider has come back.
  if (!stale && seenChanges == scene.PlacementChanges()) return;
  for (ColliderComponent* component : components) {
    Collider& collider = *component->collider;
    // A disabled collider is passed over and falls behind its object; OnEnable makes up for that.
    if (!collider.IsEnabled()) continue;
    const SceneObject& object = component->Object();
    if (component->syncedVersion != object.PlacementVersion()) {
      // A placement that is not finite is refused with one warning; asking again each query would
      // only repeat it.
      collider.SetPlacement(PlacementOf(object));
      component->syncedVersion = object.PlacementVersion();
    }
    if (collider.Layer() != object.Layer()) collider.SetLayer(object.Layer());
    if (collider.Tag() != object.Tag()) collider.SetTag(object.Tag());
  }
  seenChanges = scene.PlacementChanges();
  stale = false;
}

// ---- Components.

ColliderBounds ColliderComponent::WorldBounds() {
  if (!collider) return {};
  // Called for its update alone, so that the bounds below match where the object stands now.
  GetScene().Service<SceneColliders>().World();
  return collider->WorldBounds();
}

void ColliderComponent::Build() {
  GetScene().Service<SceneColliders>().Add(*this);
}

void ColliderComponent::Release() {
  if (collider) GetScene().Service<SceneColliders>().Remove(*this);
}

void ColliderComponent::Reshape() {
  if (!collider) return;
  // Build makes a new collider, so the old one's enabled state is carried over; otherwise
  // reshaping a disabled component could put it back into queries. Pointers from Native do not
  // outlive this.
  const bool enabled = collider->IsEnabled();
  Release();
  Build();
  collider->SetEnabled(enabled);
}

void ColliderComponent::OnEnable() {
  auto& colliders = GetScene().Service<SceneColliders>();
  if (!collider) {
    Build();
  } else {
    collider->SetEnabled(true);
    // It may have moved while it was out of the world.
    colliders.stale = true;
    // Any version other than the current one makes the next update send the placement: at version
    // 7 this stores 6. The stale flag is needed too, as a pass made while this was disabled may
    // already have counted the move.
    syncedVersion = Object().PlacementVersion() - 1;
  }
}

void ColliderComponent::OnDisable() {
  if (collider) collider->SetEnabled(false);
}

void ColliderComponent::OnDestroyed() {
  Release();
}

void BoxCollider::SetCenter(glm::vec3 value) {
  center = value;
  Reshape();
}

void BoxCollider::SetSize(glm::vec3 value) {
  size = value;
  Reshape();
}

void SphereCollider::SetCenter(glm::vec3 value) {
  center = value;
  Reshape();
}

void SphereCollider::SetRadius(float value) {
  radius = value;
  Reshape();
}

ColliderShape CapsuleCollider::Shape() const {
  return CapsuleShape{center, radius, height, direction};
}

void CapsuleCollider::SetCenter(glm::vec3 value) {
  center = value;
  Reshape();
}

void CapsuleCollider::SetRadius(float value) {
  radius = value;
  Reshape();
}

void CapsuleCollider::SetHeight(float value) {
  height = value;
  Reshape();
}

void CapsuleCollider::SetDirection(int value) {
  // Checked before anything is stored, so a refused axis leaves the capsule as it was.
  if (value < 0 || value > 2) throw std::out_of_range("a capsule runs along axis 0, 1 or 2");
  direction = value;
  Reshape();
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> value) {
  mesh = std::move(value);
  Reshape();
}

}  // namespace nimbrel
