/*
 * Supplies the plane and box maths behind view culling: six planes are read out of a
 * view-projection matrix, and a box is then tested against them. Box and planes must be in the
 * same space.
 */
#include "platform/render/geometry.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace nimbrel {

float Plane::SignedDistance(const glm::vec3& point) const {
  return glm::dot(normal, point) + distance;
}

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds Bounds::Transformed(const glm::mat4& transform) const {
  const glm::vec3 center2 = glm::vec3(transform * glm::vec4(center, 1));
  const glm::mat3 linear(transform);
  // Each world axis gathers the absolute reach of the three turned half sizes.
  glm::vec3 reach(0);
  // A cube of half size 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(linear[axis] * extents[axis]);
  return {center2, reach};
}

void Bounds::Encapsulate(const glm::vec3& point) {
  *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

FrustumPlanes PlanesFromMatrix(const glm::mat4& m) {
  // glm indexes column first, so a row is gathered across the four columns.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is inside when -w <= x <= w, and likewise for y and z; each sum or difference is one
  // of those limits.
  const glm::vec4 rows[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  FrustumPlanes planes;
  for (int i = 0; i < 6; ++i) {
    const glm::vec3 normal(rows[i]);
    const float length = glm::length(normal);
    // Scaling both parts by the same length makes SignedDistance a true distance.
    planes[i] = length > 0 ? Plane{normal / length, rows[i].w / length} : Plane{normal, rows[i].w};
  }
  return planes;
}

bool TestPlanesAabb(const FrustumPlanes& planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // The corner furthest along the plane's normal decides whether any of the box is in front.
    const float reach = glm::dot(glm::abs(plane.normal), bounds.extents);
    // Only a box wholly behind one plane is rejected, so one just outside a corner of the volume
    // may pass.
    if (plane.SignedDistance(bounds.center) + reach < 0) return false;
  }
  return true;
}

}  // namespace nimbrel
