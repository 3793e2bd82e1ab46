#pragma once
// An arena's navigation graph as its graph file stores it, before the pilots' navigation builds its nodes.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/vector.h"

namespace nimbrel {

/// A link or an entry that points at no node.
inline constexpr int32_t kNoNavNode = -1;

/// One node: where it is, and the node in each of its link slots (top, bottom, right, left, front, back)
/// as an index into NavGraphData::nodes, or kNoNavNode for an empty slot.
struct NavNodeData {
  int32_t operationTagId = 0;  // the search tag the node had when the file was written
  Vector3 position{0, 0, 0};
  std::vector<int32_t> neighbors;

  bool operator==(const NavNodeData&) const = default;
};

/// The names under which a graph file records the node and vector classes and their libraries. They are
/// whatever the tool that wrote the file used; reading keeps them, so that a file writes back the same.
struct NavGraphNames {
  std::string nodeLibrary = "Nimbrel";
  std::string nodeClass = "Tarvex.Nimbrel.NavNode";
  std::string vectorLibrary = "Platform";
  std::string vectorClass = "Tarvex.Vector3";

  bool operator==(const NavGraphNames&) const = default;
};

/// The whole file: the mesh's entries in mesh order, and every node they reach, mesh nodes first.
struct NavGraphData {
  std::vector<NavNodeData> nodes;
  std::vector<int32_t> mesh;  // indices into `nodes`, kNoNavNode for an empty entry
  NavGraphNames names;

  bool operator==(const NavGraphData&) const = default;
};

}  // namespace nimbrel
