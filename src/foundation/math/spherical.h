#pragma once

#include <functional>
#include <string>

#include "foundation/math/vector.h"

namespace nimbrel {

/// A point in spherical coordinates around an origin: where a camera sits on a sphere around a ship or a
/// scene, for the battle intro, the hangar cameras and the configured camera ranges. `r` is the radius,
/// `p` the polar angle in degrees in the x-z plane from +x towards +z, `e` the elevation in degrees
/// above that plane. Every operation makes a new point and leaves its arguments alone.
struct Spherical {
  float r = 0;
  float p = 0;
  float e = 0;

  Spherical() = default;
  Spherical(float rad, float polar, float elev) : r(rad), p(polar), e(elev) {}
  /// The point of a vector; the zero vector is (0, 0, 0). Implicit, as a camera position converts freely.
  Spherical(const Vector3& vector);  // NOLINT(google-explicit-constructor)
  operator Vector3() const;          // NOLINT(google-explicit-constructor)

  /// "[r400, p250, e10]".
  std::string ToString() const;

  /// From s1 towards s2 by t, clamped to [0, 1]. The polar angle moves by `reverseP` times its difference:
  /// 1 towards s2.p, -1 the other way round, 0 not at all.
  static Spherical Lerp(const Spherical& s1, const Spherical& s2, float t, int reverseP);
  /// A point drawn between two: r, then p, then e, each by `range(bound1, bound2)`, the engine's uniform
  /// generator with both bounds inclusive and in either order.
  static Spherical RandomRange(const Spherical& s1, const Spherical& s2,
                               const std::function<float(float, float)>& range);

  /// Radians to degrees and back with this class's own pi, so that r2d(pi) is exactly 180.
  static float r2d(float radians) { return radians / pi * 180.0f; }
  static float d2r(float degrees) { return degrees / 180.0f * pi; }

  friend Spherical operator-(const Spherical& a, const Spherical& b) {
    return {a.r - b.r, a.p - b.p, a.e - b.e};
  }
  friend Spherical operator+(const Spherical& a, const Spherical& b) {
    return {a.r + b.r, a.p + b.p, a.e + b.e};
  }
  friend Spherical operator*(float x, const Spherical& s) { return {s.r * x, s.p * x, s.e * x}; }
  friend Spherical operator*(const Spherical& s, float x) { return {s.r * x, s.p * x, s.e * x}; }
  friend Spherical operator/(const Spherical& s, float x) { return {s.r / x, s.p / x, s.e / x}; }
  bool operator==(const Spherical&) const = default;

 private:
  // The cameras were tuned with this short pi, so right angles come out a little over 90 degrees.
  static constexpr float pi = 3.14159f;
};

}  // namespace nimbrel
