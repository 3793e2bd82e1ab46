#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/config/ai_config.h"
#include "foundation/math/vector.h"
#include "platform/physics/collision_world.h"

namespace nimbrel {

/// A path search that needs no graph: it probes the open volume step by step from the start.
///
/// Greedy best-first again: from the current point it probes six points one step away along the axes
/// of a frame turned towards the target, keeps each probe that a thin sphere reaches freely and that
/// lies no closer than one unit to a point probed before, and moves on to the kept probe nearest the
/// target. It succeeds as soon as the current point sees the target, fails when nothing is left to
/// probe or after a bounded number of steps, and answers with the chain of points, string-pulled.
class NavPathFinder {
 public:
  /// A probed point and the point it was probed from.
  class NavNode {
   public:
    NavNode(Vector3 position, std::shared_ptr<const NavNode> parent)
        : position(position), parent(std::move(parent)) {}
    bool operator==(const NavNode& other) const;

    const Vector3 position;
    const std::shared_ptr<const NavNode> parent;
  };

  static constexpr int kMaxExpansions = 1000;

  /// A null `config` means the default step of 10.
  static std::optional<std::vector<Vector3>> FindPath(const CollisionWorld& world, Vector3 start,
                                                      Vector3 target,
                                                      const std::shared_ptr<PathFindDynamicClass>& config);
};

}  // namespace nimbrel
