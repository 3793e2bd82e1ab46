#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace nimbrel {

/// A half line: where it starts and which way it goes (of length one).
struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The points p where dot(normal, p) + distance is zero; the normal side is in front.
struct Plane {
  glm::vec3 normal{0, 1, 0};
  float distance = 0;

  float SignedDistance(const glm::vec3& point) const;
};

/// An axis-aligned box by its centre and half size.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};

  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
  /// The box that holds this one after it is moved, turned and scaled by `transform`.
  Bounds Transformed(const glm::mat4& transform) const;
  void Encapsulate(const glm::vec3& point);
};

/// A camera's view volume, each plane facing inward: left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

/// Planes facing inward, taken from a view-projection matrix.
FrustumPlanes PlanesFromMatrix(const glm::mat4& viewProjection);

/// True when the box lies inside the planes or crosses one of them.
bool TestPlanesAabb(const FrustumPlanes& planes, const Bounds& bounds);

}  // namespace nimbrel
