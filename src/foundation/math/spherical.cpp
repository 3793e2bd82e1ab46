/*
 * Converts between vectors and degree-based spherical points, going through radians for the
 * trigonometry, and blends or draws such points field by field without wrapping angles into a
 * range.
 */
#include "foundation/math/spherical.h"

#include <algorithm>
#include <cmath>

#include "foundation/log/text.h"

namespace nimbrel {
namespace {

// Each trigonometric function works in double and rounds once to float, as the engine's maths does.
float Cos(float radians) {
  return static_cast<float>(std::cos(static_cast<double>(radians)));
}
float Sin(float radians) {
  return static_cast<float>(std::sin(static_cast<double>(radians)));
}

}  // namespace

Spherical::Spherical(const Vector3& vector) {
  const float length = static_cast<float>(
      std::sqrt(static_cast<double>(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z)));
  // A zero length keeps the default zeros and avoids dividing by it for the elevation.
  if (length == 0) return;
  r = length;
  p = r2d(static_cast<float>(std::atan2(static_cast<double>(vector.z), static_cast<double>(vector.x))));
  e = r2d(static_cast<float>(std::asin(static_cast<double>(vector.y / length))));
}

Spherical::operator Vector3() const {
  const float elevation = d2r(e);
  const float polar = d2r(p);
  // The elevation's cosine shrinks the x-z part: r 2, p 0, e 60 gives about (1, 1.7, 0).
  return {r * Cos(elevation) * Cos(polar), r * Sin(elevation), r * Cos(elevation) * Sin(polar)};
}

std::string Spherical::ToString() const {
  return "[r" + ToText(r) + ", p" + ToText(p) + ", e" + ToText(e) + "]";
}

Spherical Spherical::Lerp(const Spherical& s1, const Spherical& s2, float t, int reverseP) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Angles are not wrapped: from p 350 to 10 with `reverseP` 1, t 0.5 gives 180, not 0.
  return {t * (s2.r - s1.r) + s1.r, s1.p + t * (static_cast<float>(reverseP) * (s2.p - s1.p)),
          t * (s2.e - s1.e) + s1.e};
}

Spherical Spherical::RandomRange(const Spherical& s1, const Spherical& s2,
                                 const std::function<float(float, float)>& range) {
  // An empty `range` throws std::bad_function_call at the first draw.
  Spherical drawn;
  drawn.r = range(s1.r, s2.r);
  drawn.p = range(s1.p, s2.p);
  drawn.e = range(s1.e, s2.e);
  return drawn;
}

}  // namespace nimbrel
