#pragma once

namespace nimbrel {

/// A point in spherical coordinates: radius, polar angle and elevation, both angles in degrees.
struct Spherical {
  float r = 0;
  float p = 0;
  float e = 0;

  Spherical() = default;
  Spherical(float radius, float polar, float elevation) : r(radius), p(polar), e(elevation) {}
  bool operator==(const Spherical&) const = default;
};

}  // namespace nimbrel
