#pragma once

#include "foundation/math/vector.h"

namespace nimbrel {

/// The axis-aligned box a ship is kept inside: the arena's "Limits" object, or ±500 on every axis
/// when the arena names none. The ship view clamps the ship's position into it every frame.
struct BoundaryClass {
  static constexpr float kDefaultHalfSize = 500.0f;

  float XMin = -kDefaultHalfSize;
  float XMax = kDefaultHalfSize;
  float ZMin = -kDefaultHalfSize;
  float ZMax = kDefaultHalfSize;
  float YMin = -kDefaultHalfSize;
  float YMax = kDefaultHalfSize;

  BoundaryClass() = default;
  /// The box centred on `position` whose sides are `scale` long.
  BoundaryClass(Vector3 position, Vector3 scale);

  /// Each axis above its maximum becomes the maximum, else below its minimum the minimum; the
  /// maximum wins when an axis's minimum lies above it.
  Vector3 Clamp(Vector3 point) const;
  static float Clamp(float value, float min, float max);
};

}  // namespace nimbrel
