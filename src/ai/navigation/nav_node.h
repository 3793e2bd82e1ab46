#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/log/logger.h"
#include "foundation/math/vector.h"

namespace nimbrel {

class NavNodePath;

/// A point of the arena's open volume that the pilots may fly through, linked to at most six others
/// through six named slots. A built grid fills the slots by direction (top +y, right +x, front +z and
/// their opposites); links made while joining pieces of a graph take whichever opposite pair is free,
/// so a slot's name says nothing of direction in general. Links are mutual: each public setter keeps
/// the partner's opposite slot pointing back.
///
/// Links are plain pointers: whoever holds the graph (its mesh, or the builder while it builds) owns
/// every node that the links reach.
///
/// The search is greedy best-first on the straight-line distance to the target. The open list is kept
/// sorted by that distance, a newcomer in front of equal keys; each node reached is marked with the
/// search's id instead of being put in a visited set, and the first discovery of a node is final. The
/// answer is the chain of first discoveries from the start to the target, which need not be the
/// shortest path. Because marks are written into the nodes, searches over one graph run one at a time.
class NavNode {
 public:
  static constexpr int MAX_COUNT_NEIGHBOURS = 6;
  static constexpr int MAX_RANK = 42;
  static constexpr int MIN_RANK = 0;

  explicit NavNode(Vector3 position);
  virtual ~NavNode() = default;
  NavNode(const NavNode&) = delete;
  NavNode& operator=(const NavNode&) = delete;

  NavNode* Top() const { return neighbors[TOP]; }
  NavNode* Bottom() const { return neighbors[BOTTOM]; }
  NavNode* Right() const { return neighbors[RIGHT]; }
  NavNode* Left() const { return neighbors[LEFT]; }
  NavNode* Front() const { return neighbors[FRONT]; }
  NavNode* Back() const { return neighbors[BACK]; }
  void SetTop(NavNode* node) { SetTwoWay(TOP, BOTTOM, node); }
  void SetRight(NavNode* node) { SetTwoWay(RIGHT, LEFT, node); }
  void SetFront(NavNode* node) { SetTwoWay(FRONT, BACK, node); }

  const std::array<NavNode*, MAX_COUNT_NEIGHBOURS>& Neighbors() const { return neighbors; }
  const Vector3& Position() const { return position; }
  operator Vector3() const { return position; }

  int CountNeighbors() const;
  int Rank() const;
  int32_t OperationTagId() const { return operationTagId; }
  static int32_t ClassTagId() { return classTagId.load(); }

  /// Links this node and `node` through the first free pair of opposite slots (front/back, top/bottom,
  /// right/left), trying the reverse side once unless `skipCallOtherNodeLink`. True when linked.
  bool Link(NavNode* node, bool skipCallOtherNodeLink);
  /// True when the node can leave the graph: it has no links, or it lies in open volume (rank 42) and
  /// is bypassed first on all three axes.
  bool ReduceIfPoissible();
  /// Empties every slot whose node is not among `limitedNeighbors`; those nodes keep their links here.
  void LimitNeighbors(const std::unordered_set<const NavNode*>& limitedNeighbors);
  /// Marks this node and everything reachable from it with `meshId`.
  void TagAllConnected(int32_t meshId);
  void ClearTagOperationId() { operationTagId = 0; }
  static int32_t GetNewOperationTagId();

  /// The first cell of a path to `target`, or nothing when there is none.
  std::unique_ptr<NavNodePath> FindPath(NavNode* target);

  /// The position, ":", then "," and each slot's position or "null".
  virtual std::string ToString() const;

  /// Restores the links and the tag that a graph file stores.
  void SetStoredState(int32_t tag, const std::array<NavNode*, MAX_COUNT_NEIGHBOURS>& links);

 private:
  static constexpr int TOP = 0, BOTTOM = 1, RIGHT = 2, LEFT = 3, FRONT = 4, BACK = 5;

  void SetTwoWay(int slot, int opposite, NavNode* node);

  static Logger& Log();
  static inline std::atomic<int32_t> classTagId = 0;

  int32_t operationTagId = 0;
  std::array<NavNode*, MAX_COUNT_NEIGHBOURS> neighbors{};
  Vector3 position;
};

/// One cell of a found path: its node, the cell it was discovered from, and the cell after it. The
/// cells of one path are owned from its first cell onwards through `next`, and read the nodes of the
/// graph that was searched, so a path is used while that graph is held.
class NavNodePath {
 public:
  NavNodePath(NavNodePath* previous, const NavNode* navNode) : navNode(navNode), previous(previous) {}
  ~NavNodePath();
  NavNodePath(const NavNodePath&) = delete;
  NavNodePath& operator=(const NavNodePath&) = delete;

  /// The positions of this cell's node and of every cell after it, in order.
  std::vector<Vector3> GetAllNodes() const;

  const NavNode* const navNode;
  NavNodePath* const previous;
  std::unique_ptr<NavNodePath> next;
};

}  // namespace nimbrel
