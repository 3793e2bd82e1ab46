#include "ai/navigation/nav_node.h"

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>

#include "foundation/collections/duplicate_key_comparer.h"

namespace nimbrel {

namespace {

float SqrDistance(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d);
}

/// One entry of the search's open list: the squared distance to the target and the cell's index.
struct OpenEntry {
  float key;
  size_t cell;
};

/// The open list, stored back to front so that its first entry is taken off the end: ascending keys,
/// and among equal keys the entry added last comes first.
class OpenList {
 public:
  bool Empty() const { return entries.empty(); }
  const OpenEntry& First() const { return entries.back(); }
  void RemoveFirst() { entries.pop_back(); }
  void Add(OpenEntry entry) {
    // Stored descending: the newcomer goes after every entry whose key is not smaller than its own.
    const auto place = std::upper_bound(
        entries.begin(), entries.end(), entry,
        [](const auto& a, const auto& b) { return DuplicateKeyComparer<float>::Compare(b.key, a.key) < 0; });
    entries.insert(place, entry);
  }

 private:
  std::vector<OpenEntry> entries;
};

}  // namespace

NavNode::NavNode(Vector3 position) : position(position) {}

Logger& NavNode::Log() {
  static Logger log = Logger::Get("NavNode");
  return log;
}

void NavNode::SetTwoWay(int slot, int opposite, NavNode* node) {
  if (node)
    node->neighbors[opposite] = this;
  else if (neighbors[slot])
    neighbors[slot]->neighbors[opposite] = nullptr;
  neighbors[slot] = node;
}

int NavNode::CountNeighbors() const {
  return static_cast<int>(std::count_if(neighbors.begin(), neighbors.end(), [](NavNode* n) { return n; }));
}

int NavNode::Rank() const {
  int rank = CountNeighbors();
  for (NavNode* n : neighbors)
    if (n) rank += n->CountNeighbors();
  return rank;
}

bool NavNode::Link(NavNode* node, bool skipCallOtherNodeLink) {
  if (!node || node == this) return false;
  if (CountNeighbors() == MAX_COUNT_NEIGHBOURS || node->CountNeighbors() == MAX_COUNT_NEIGHBOURS)
    return false;
  if (!Front() && !node->Back()) {
    SetFront(node);
    return true;
  }
  if (!Top() && !node->Bottom()) {
    SetTop(node);
    return true;
  }
  if (!Right() && !node->Left()) {
    SetRight(node);
    return true;
  }
  return skipCallOtherNodeLink ? false : node->Link(this, true);
}

bool NavNode::ReduceIfPoissible() {
  const int rank = Rank();
  if (rank == MIN_RANK) return true;
  if (rank != MAX_RANK) return false;
  Left()->SetRight(Right());
  Bottom()->SetTop(Top());
  Back()->SetFront(Front());
  return true;
}

void NavNode::LimitNeighbors(const std::unordered_set<const NavNode*>& limitedNeighbors) {
  for (NavNode*& slot : neighbors)
    if (slot && !limitedNeighbors.contains(slot)) slot = nullptr;
}

void NavNode::TagAllConnected(int32_t meshId) {
  // A connected piece can be as large as the grid: an explicit stack keeps the call stack flat.
  std::vector<NavNode*> pending{this};
  operationTagId = meshId;
  while (!pending.empty()) {
    NavNode* node = pending.back();
    pending.pop_back();
    for (NavNode* n : node->neighbors) {
      if (n && n->operationTagId != meshId) {
        n->operationTagId = meshId;
        pending.push_back(n);
      }
    }
  }
}

int32_t NavNode::GetNewOperationTagId() {
  return classTagId.fetch_add(1) + 1;
}

std::unique_ptr<NavNodePath> NavNode::FindPath(NavNode* target) {
  if (!target) {
    Log().w("Trying to find path to null");
    return nullptr;
  }
  const int32_t searchId = GetNewOperationTagId();
  // Every discovered cell lives here until the path is put together; parents by index.
  std::vector<std::unique_ptr<NavNodePath>> cells;
  std::vector<size_t> parents;
  constexpr size_t kNoParent = static_cast<size_t>(-1);
  OpenList open;
  cells.push_back(std::make_unique<NavNodePath>(nullptr, this));
  parents.push_back(kNoParent);
  open.Add({SqrDistance(position, target->position), 0});
  int explored = 1;
  while (!open.Empty()) {
    const size_t current = open.First().cell;
    const NavNode* node = cells[current]->navNode;
    if (node == target) break;
    open.RemoveFirst();
    for (NavNode* n : node->neighbors) {
      if (!n || n->operationTagId == searchId) continue;
      n->operationTagId = searchId;
      cells.push_back(std::make_unique<NavNodePath>(cells[current].get(), n));
      parents.push_back(current);
      open.Add({SqrDistance(n->position, target->position), cells.size() - 1});
      ++explored;
    }
  }
  if (open.Empty()) {
    Log().d("Failed to find path from ", VectorText(position), " to ", VectorText(target->position));
    Log().d("Count explored is ", explored);
    return nullptr;
  }
  size_t cell = open.First().cell;
  while (parents[cell] != kNoParent) {
    const size_t parent = parents[cell];
    cells[parent]->next = std::move(cells[cell]);
    cell = parent;
  }
  return std::move(cells[cell]);
}

std::string NavNode::ToString() const {
  std::string text = VectorText(position) + ":";
  for (NavNode* n : neighbors) text += "," + (n ? VectorText(n->position) : std::string("null"));
  return text;
}

void NavNode::SetStoredState(int32_t tag, const std::array<NavNode*, MAX_COUNT_NEIGHBOURS>& links) {
  operationTagId = tag;
  neighbors = links;
}

NavNodePath::~NavNodePath() {
  // A long path would otherwise unwind one destructor call per cell.
  std::unique_ptr<NavNodePath> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

std::vector<Vector3> NavNodePath::GetAllNodes() const {
  std::vector<Vector3> positions;
  for (const NavNodePath* cell = this; cell; cell = cell->next.get())
    positions.push_back(cell->navNode->Position());
  return positions;
}

}  // namespace nimbrel
