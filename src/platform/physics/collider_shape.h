#pragma once
// The shapes a collider can take, in the collider's own space before its placement.

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

namespace nimbrel {

/// The triangles of a mesh collider, such as an environment's rock or station. Built once from the
/// mesh's vertices and shared by every collider made from it. A triangle is hit from either side.
class CollisionMesh {
 public:
  /// Throws std::invalid_argument when an index is outside the vertices, the index count is not a
  /// multiple of three, there is no triangle, or a vertex is not finite.
  static std::shared_ptr<const CollisionMesh> Create(std::vector<glm::vec3> vertices,
                                                     std::vector<uint32_t> indices);
  ~CollisionMesh();

  const glm::vec3& Min() const { return min; }
  const glm::vec3& Max() const { return max; }

  struct Native;
  Native& GetNative() const { return *native; }

 private:
  CollisionMesh() = default;

  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  glm::vec3 min{0}, max{0};
  std::unique_ptr<Native> native;
};

/// A box of `size` around `center`.
struct BoxShape {
  glm::vec3 center{0};
  glm::vec3 size{1};
};

struct SphereShape {
  glm::vec3 center{0};
  float radius = 0.5f;
};

/// A capsule whose axis runs along `direction` (0 x, 1 y, 2 z); `height` includes both caps.
struct CapsuleShape {
  glm::vec3 center{0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
};

struct MeshShape {
  std::shared_ptr<const CollisionMesh> mesh;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

}  // namespace nimbrel
