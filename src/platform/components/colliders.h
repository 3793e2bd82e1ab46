#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/collider_shape.h"
#include "platform/physics/collision_world.h"
#include "platform/scene/component.h"

namespace nimbrel {

class SceneColliders;

/// What rays, sweeps and overlap tests of the scene meet: a shape on a scene object, kept in the
/// scene's collision world where the object stands, on the object's layer and with its tag. It takes
/// part while it is enabled on an active object. The shape is in the object's own space, so it turns
/// and scales with the object; a change of shape through a setter applies at once.
class ColliderComponent : public Component {
 public:
  /// The smallest world box around the shape as the object stands now; all zero before the collider
  /// has first been enabled.
  ColliderBounds WorldBounds();
  /// The collider in the collision world, or null before its first enabling.
  const Collider* Native() const { return collider.get(); }

  NIMBREL_COMPONENT(ColliderComponent, Component)

 protected:
  virtual ColliderShape Shape() const = 0;
  /// Makes the collider again after a change of shape.
  void Reshape();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  friend class SceneColliders;
  void Build();
  void Release();

  std::unique_ptr<Collider> collider;
  uint64_t syncedVersion = 0;
};

/// A box of `size` around `center`.
class BoxCollider : public ColliderComponent {
 public:
  glm::vec3 Center() const { return center; }
  glm::vec3 Size() const { return size; }
  void SetCenter(glm::vec3 value);
  void SetSize(glm::vec3 value);

  NIMBREL_COMPONENT(BoxCollider, ColliderComponent, center, size)

 protected:
  ColliderShape Shape() const override { return BoxShape{center, size}; }

 private:
  glm::vec3 center{0};
  glm::vec3 size{1};
};

class SphereCollider : public ColliderComponent {
 public:
  glm::vec3 Center() const { return center; }
  float Radius() const { return radius; }
  void SetCenter(glm::vec3 value);
  void SetRadius(float value);

  NIMBREL_COMPONENT(SphereCollider, ColliderComponent, center, radius)

 protected:
  ColliderShape Shape() const override { return SphereShape{center, radius}; }

 private:
  glm::vec3 center{0};
  float radius = 0.5f;
};

/// A capsule whose axis runs along `direction` (0 x, 1 y, 2 z); `height` includes both caps. A ship's
/// hull is one.
class CapsuleCollider : public ColliderComponent {
 public:
  glm::vec3 Center() const { return center; }
  float Radius() const { return radius; }
  float Height() const { return height; }
  int Direction() const { return direction; }
  void SetCenter(glm::vec3 value);
  void SetRadius(float value);
  void SetHeight(float value);
  /// Throws std::out_of_range outside 0 to 2.
  void SetDirection(int value);

  NIMBREL_COMPONENT(CapsuleCollider, ColliderComponent, center, radius, height, direction)

 protected:
  ColliderShape Shape() const override;

 private:
  glm::vec3 center{0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
};

/// The triangles of a mesh asset, such as an environment's rock: hit from either side.
class MeshCollider : public ColliderComponent {
 public:
  const std::shared_ptr<const CollisionMesh>& Mesh() const { return mesh; }
  void SetMesh(std::shared_ptr<const CollisionMesh> value);

  NIMBREL_COMPONENT(MeshCollider, ColliderComponent, mesh)

 protected:
  ColliderShape Shape() const override { return MeshShape{mesh}; }

 private:
  std::shared_ptr<const CollisionMesh> mesh;
};

}  // namespace nimbrel
