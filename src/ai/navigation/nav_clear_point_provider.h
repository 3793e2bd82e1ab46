#pragma once

#include <memory>
#include <vector>

#include "ai/navigation/nav_node.h"
#include "foundation/log/logger.h"
#include "platform/core/random.h"

namespace nimbrel {

/// A battle's pool of free points: the nodes of the default navigation mesh, handed out at random,
/// each once. Spawn points, beacon places and pickable-weapon places all come from the one pool the
/// battle registers, so no two of them share a node; once drained it answers with the origin.
class NavClearPointProvider {
 public:
  /// Takes the default mesh's nodes, building a mesh from the arena when none is set.
  explicit NavClearPointProvider(Random& random = Random::Shared());

  Vector3 GetSpawnPoint();
  int CountPoints() const { return countPoints; }

 private:
  static constexpr int kFewPoints = 100;

  static Logger& Log();

  Random& random;
  std::vector<std::shared_ptr<NavNode>> nodes;  // not yet handed out
  int countPoints = 0;
};

}  // namespace nimbrel
