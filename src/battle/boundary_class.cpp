/*
 * Turns a centre and full side lengths into minimum and maximum planes, then clamps points axis by
 * axis: centre 10 with side 4 gives 8 to 12, so 15 becomes 12.
 */
#include "battle/boundary_class.h"

namespace nimbrel {

BoundaryClass::BoundaryClass(Vector3 position, Vector3 scale)
    : XMin(position.x - scale.x / 2),
      XMax(position.x + scale.x / 2),
      ZMin(position.z - scale.z / 2),
      ZMax(position.z + scale.z / 2),
      YMin(position.y - scale.y / 2),
      YMax(position.y + scale.y / 2) {}

Vector3 BoundaryClass::Clamp(Vector3 point) const {
  return {Clamp(point.x, XMin, XMax), Clamp(point.y, YMin, YMax), Clamp(point.z, ZMin, ZMax)};
}

float BoundaryClass::Clamp(float value, float min, float max) {
  if (value > max) return max;
  if (value < min) return min;
  return value;
}

}  // namespace nimbrel
