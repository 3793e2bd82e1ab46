#pragma once
// The float and vector comparisons the pilot's steering is tuned against.

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "foundation/math/vector.h"

namespace nimbrel::pilot {

/// True when the two differ by less than a millionth of the larger, or by a vanishing remainder, so
/// that a control is "at zero" only when it is zero or nearly nothing is left of it.
inline bool Approximately(float a, float b) {
  const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                   8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < tolerance;
}

/// Points closer than this squared distance are the same point.
inline bool SamePoint(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

inline float SqrMagnitude(Vector3 v) {
  return glm::dot(v, v);
}

/// The unsigned angle in degrees, 0 to 180; 0 when either vector is too short to have a direction.
inline float Angle(Vector3 from, Vector3 to) {
  const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (lengths < 1e-15f) return 0;
  const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

/// A vector flattened onto the ground plane, whose normal is world up.
inline Vector3 Horizontal(Vector3 v) {
  return {v.x, 0, v.z};
}

/// +1 for a positive value, -1 otherwise, also for 0.
inline float Sign(float value) {
  return value > 0 ? 1.0f : -1.0f;
}

}  // namespace nimbrel::pilot
