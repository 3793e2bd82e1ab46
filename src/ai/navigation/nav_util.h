#pragma once

#include <optional>
#include <vector>

#include "foundation/math/vector.h"
#include "platform/physics/collision_world.h"

namespace nimbrel {

/// The clear-line test and the waypoint reduction that every pilot module and the navigation share.
/// Only the arena's obstacles (layer 9) block a line. Main thread only, like the collision world.
class NavUtil {
 public:
  static constexpr uint32_t kObstacleMask = LayerMask(kObstaclesLayer);

  /// True when the straight segment is free of obstacles in both directions: a ray that starts inside
  /// an obstacle does not meet it, so one direction alone would miss a wall the segment starts in. A
  /// ray test, or a sphere of `radius` swept along the segment and then a ray.
  static bool ClearPath(const CollisionWorld& world, Vector3 start, Vector3 end, bool isRayCast,
                        float radius);

  /// A string pull by lines of sight: keeps the first and the last point and each point the last one
  /// kept cannot see past. Nothing for no points; one point comes back twice.
  static std::optional<std::vector<Vector3>> ReducePath(const CollisionWorld& world,
                                                        const std::vector<Vector3>& path);

 private:
  static bool ClearOneWay(const CollisionWorld& world, Vector3 from, Vector3 to, bool isRayCast,
                          float radius);
};

}  // namespace nimbrel
