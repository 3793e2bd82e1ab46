/*
 * Searches for a way through open space by probing outwards from the start, with no stored graph.
 * Each round tests whether the current point sees the target; if not, it probes six neighbours,
 * puts the reachable new ones on a list sorted by distance to the target, and moves to the
 * nearest. Probes hold their parents, so the finished path is read backwards from the last point
 * and then reduced.
 */
#include "ai/navigation/nav_path_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include <glm/geometric.hpp>

#include "ai/navigation/nav_node.h"
#include "ai/navigation/nav_util.h"
#include "foundation/collections/duplicate_key_comparer.h"
#include "foundation/log/logger.h"

namespace nimbrel {

namespace {

using Probe = NavPathFinder::NavNode;
using ProbePtr = std::shared_ptr<const Probe>;

constexpr float kSameProbeSqrDistance = 1;
constexpr float kProbeRadius = 0.1f;
// How close the direction's y must be to 1 or -1 to count as vertical.
constexpr float kVerticalEpsilon = 1e-5f;

Logger& Log() {
  static Logger log = Logger::Get("NavPathFinder");
  return log;
}

float SqrDistance(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d);
}

/// A coordinate truncated towards zero, held within the integers so that a far point cannot overflow.
int32_t Truncate(float value) {
  constexpr float kLimit = 2.0e9f;
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

struct ProbeHash {
  size_t operator()(const ProbePtr& probe) const {
    const Vector3& p = probe->position;
    const uint32_t x = static_cast<uint32_t>(Truncate(p.x));
    const uint32_t y = static_cast<uint32_t>(Truncate(p.y)) << 2;
    const int32_t z = Truncate(p.z) >> 2;
    return static_cast<size_t>(x ^ y ^ static_cast<uint32_t>(z));
  }
};

struct ProbeEqual {
  bool operator()(const ProbePtr& a, const ProbePtr& b) const { return *a == *b; }
};

struct OpenEntry {
  float key;
  ProbePtr probe;
};

}  // namespace

bool NavPathFinder::NavNode::operator==(const NavNode& other) const {
  return SqrDistance(position, other.position) < kSameProbeSqrDistance;
}

std::optional<std::vector<Vector3>> NavPathFinder::FindPath(
    const CollisionWorld& world, Vector3 start, Vector3 target,
    const std::shared_ptr<PathFindDynamicClass>& config) {
  const float d = config ? config->NodeDistance : PathFindDynamicClass{}.NodeDistance;
  // With start and target at one place this has no usable direction, but the loop below then ends
  // before any step is probed.
  const Vector3 forward = glm::normalize(target - start);
  Vector3 right, up;
  // A vertical direction is parallel to the world's up axis, so the cross product below would be
  // zero and could not be normalized. Fixed axes stand in for it.
  if (std::abs(forward.y - 1) < kVerticalEpsilon) {
    right = {1, 0, 0};
    up = {0, 0, -1};
  } else if (std::abs(forward.y + 1) < kVerticalEpsilon) {
    right = {-1, 0, 0};
    up = {0, 0, 1};
  } else {
    right = glm::normalize(glm::cross(Vector3{0, 1, 0}, forward));
    up = glm::normalize(glm::cross(forward, right));
  }
  const Vector3 steps[] = {forward * d, -forward * d, right * d, -right * d, up * d, -up * d};

  std::unordered_set<ProbePtr, ProbeHash, ProbeEqual> visited;
  // Stored back to front: the nearest to the target at the end, the newest first among equals.
  std::vector<OpenEntry> open;
  const auto add = [&open](OpenEntry entry) {
    const auto place = std::upper_bound(open.begin(), open.end(), entry, [](const auto& a, const auto& b) {
      return DuplicateKeyComparer<float>::Compare(b.key, a.key) < 0;
    });
    open.insert(place, std::move(entry));
  };
  ProbePtr current = std::make_shared<Probe>(start, nullptr);
  // The start may come off the list again; its probes are all known by then, so it adds nothing.
  add({SqrDistance(start, target), current});
  int expansionsLeft = kMaxExpansions;
  int created = 0;
  // Sight is tested before the budget, so the point reached by the last of the 1000 expansions
  // still gets its chance.
  while (!NavUtil::ClearPath(world, current->position, target, true, 1)) {
    if (expansionsLeft == 0) {
      Log().w("Failed to find path from ", VectorText(start), " to ", VectorText(target));
      return std::nullopt;
    }
    --expansionsLeft;
    for (const Vector3& offset : steps) {
      auto probe = std::make_shared<Probe>(current->position + offset, current);
      // The lookup comes before the sphere cast to spare casts for places already probed. Blocked
      // probes are not remembered, so another point may still reach that place.
      if (visited.contains(probe) ||
          !NavUtil::ClearPath(world, current->position, probe->position, false, kProbeRadius))
        continue;
      visited.insert(probe);
      add({SqrDistance(probe->position, target), probe});
      ++created;
    }
    // If all six first probes are blocked, the start comes off the list once more, and the second
    // round ends here.
    if (open.empty()) {
      Log().w("Not possible to create more nodes to find path between ", VectorText(start), " and ",
              VectorText(target), " count is ", expansionsLeft, " count of countOfCreatedNodes", created);
      return std::nullopt;
    }
    current = std::move(open.back().probe);
    open.pop_back();
  }
  std::vector<Vector3> path;
  // Stops at the start, the one point without a parent, which is added separately. Points S, A, B
  // are gathered as B, A, S, then reversed before the target is appended.
  for (const Probe* probe = current.get(); probe && probe->parent; probe = probe->parent.get())
    path.push_back(probe->position);
  path.push_back(start);
  std::reverse(path.begin(), path.end());
  path.push_back(target);
  return NavUtil::ReducePath(world, path);
}

}  // namespace nimbrel
