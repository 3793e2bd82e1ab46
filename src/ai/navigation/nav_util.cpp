/*
 * Tests straight lines against the arena's obstacles and uses that test to drop waypoints a path
 * can do without.
 */
#include "ai/navigation/nav_util.h"

#include <glm/geometric.hpp>

namespace nimbrel {

bool NavUtil::ClearOneWay(const CollisionWorld& world, Vector3 from, Vector3 to, bool isRayCast,
                          float radius) {
  const Vector3 offset = to - from;
  const float distance = glm::length(offset);
  // Two points at one place have no line between them to block.
  if (distance <= 0) return true;
  const Vector3 direction = offset / distance;
  // A sphere sweep that meets nothing is not enough; the centre line must pass the ray test as
  // well. The radius plays no part in a plain ray test.
  if (!isRayCast && world.SphereCast(from, radius, direction, distance, kObstacleMask)) return false;
  return !world.Raycast(from, direction, distance, kObstacleMask);
}

bool NavUtil::ClearPath(const CollisionWorld& world, Vector3 start, Vector3 end, bool isRayCast,
                        float radius) {
  return ClearOneWay(world, start, end, isRayCast, radius) &&
         ClearOneWay(world, end, start, isRayCast, radius);
}

std::optional<std::vector<Vector3>> NavUtil::ReducePath(const CollisionWorld& world,
                                                        const std::vector<Vector3>& path) {
  if (path.empty()) return std::nullopt;
  std::vector<Vector3> result{path.front()};
  size_t last = 0;
  // A point is kept when the last kept one cannot see the point after it. With points 0 to 3, if 0
  // does not see 2, then 1 is kept and the next test runs from 1 to 3.
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    if (!ClearPath(world, path[last], path[i + 1], true, 1)) {
      result.push_back(path[i]);
      last = i;
    }
  }
  result.push_back(path.back());
  return result;
}

}  // namespace nimbrel
