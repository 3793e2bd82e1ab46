#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collider_shape.h"

namespace nimbrel {

class Collider;

/// Layers 0 to 31; a mask has one bit per layer.
inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// Colliders that rays aimed at "everything" pass through.
inline constexpr int kIgnoreRaycastLayer = 2;
/// The layer of the environment's obstacles, which pilots steer around and trackers hide behind.
inline constexpr int kObstaclesLayer = 9;
constexpr uint32_t LayerMask(int layer) {
  return 1u << layer;
}

/// Where a collider is: its owner's world position, rotation and scale.
struct Placement {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
};

/// The smallest world box around a collider.
struct ColliderBounds {
  glm::vec3 min{0};
  glm::vec3 max{0};
};

/// What a ray or a sweep met.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

/// The colliders of a scene and the questions asked of them: does a ray or a sphere moving along a line
/// meet something, and what lies inside a sphere or a capsule. Each query takes a layer mask and looks
/// only at enabled colliders on those layers.
///
/// A ray or a sphere that starts inside a collider does not meet that collider: a clear-line test that
/// must also catch a wall it starts in tests the line in both directions. A query longer than
/// kLongestQuery is shortened to it, since a line as long as the largest float meets nothing. Queries
/// with a position or direction that is not finite meet nothing. Main thread only.
class CollisionWorld {
 public:
  /// Far beyond any battle area; lines asked for as "unlimited" are this long.
  static constexpr float kLongestQuery = 100000;

  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  /// A new enabled collider. `ownerId` lets the owner find itself from a hit. Throws
  /// std::invalid_argument for a layer outside 0 to 31, a size, radius or height that is negative or not
  /// finite, a mesh shape without a mesh, or a placement that is not finite.
  std::unique_ptr<Collider> Add(const ColliderShape& shape, const Placement& placement, int layer = 0,
                                std::string tag = {}, uint64_t ownerId = 0);

  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    uint32_t layerMask = kAllLayers) const;
  /// One hit per collider, nearest first.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                     uint32_t layerMask = kAllLayers) const;
  std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                       uint32_t layerMask = kAllLayers) const;
  /// One hit per collider, nearest first.
  std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float maxDistance, uint32_t layerMask = kAllLayers) const;
  /// Colliders that touch or reach into the sphere.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers) const;
  /// Colliders that touch or reach into the capsule whose axis runs from `start` to `end`.
  std::vector<Collider*> OverlapCapsule(glm::vec3 start, glm::vec3 end, float radius,
                                        uint32_t layerMask = kAllLayers) const;

  struct State;

 private:
  std::shared_ptr<State> state;
};

/// One collider of a CollisionWorld, owned by the scene object that carries it, which moves it whenever
/// it moves. Removed from the world when destroyed.
class Collider {
 public:
  ~Collider();
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  /// A placement that is not finite would silently break every later query: it is refused with a
  /// warning and the collider stays where it was. Returns whether it was taken.
  bool SetPlacement(const Placement& placement);
  const Placement& GetPlacement() const { return placement; }

  /// A disabled collider is met by no query.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled; }

  /// Throws std::invalid_argument outside 0 to 31.
  void SetLayer(int layer);
  int Layer() const { return layer; }

  void SetTag(std::string value) { tag = std::move(value); }
  const std::string& Tag() const { return tag; }
  uint64_t OwnerId() const { return ownerId; }
  const ColliderShape& Shape() const { return shape; }

  ColliderBounds WorldBounds() const;

  struct Native;

 private:
  friend class CollisionWorld;
  Collider(std::shared_ptr<CollisionWorld::State> world, ColliderShape shape, int layer, std::string tag,
           uint64_t ownerId);
  void Rebuild();

  std::shared_ptr<CollisionWorld::State> world;
  ColliderShape shape;
  Placement placement;
  int layer;
  std::string tag;
  uint64_t ownerId;
  bool enabled = true;
  std::unique_ptr<Native> native;
};

}  // namespace nimbrel
