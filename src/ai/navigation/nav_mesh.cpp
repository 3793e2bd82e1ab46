/*
 * Answers path requests over one graph of linked nodes and reads and writes that graph as bytes. A
 * queued request runs on the worker, which picks the nodes nearest both ends, searches between
 * them and copies out the positions; the line-of-sight reduction waits for UpdateTime. The direct
 * search does everything on the calling thread and looks for other nodes when the nearest ones are
 * blocked. Reading builds the new graph in full and then swaps it in under the search lock, so a
 * queued search never loses its nodes halfway.
 */
#include "ai/navigation/nav_mesh.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "ai/navigation/nav_util.h"
#include "foundation/serialization/object_graph.h"
#include "foundation/serialization/serialization.h"

namespace nimbrel {

namespace {

float SqrDistance(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return glm::dot(d, d);
}

bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Every node a graph file holds, linked, with the mesh's entries in mesh order. Checked whole before
/// anything is handed out, so a broken file changes nothing.
struct ReadGraph {
  NavNodes mesh;
  NavNodes reachedOnly;
};

ReadGraph BuildNodes(const NavGraphData& data) {
  NavNodes all;
  all.reserve(data.nodes.size());
  for (const NavNodeData& node : data.nodes) {
    if (!IsFinite(node.position))
      throw SerializationError("navigation graph: a node stands at no real place");
    if (node.neighbors.size() != NavNode::MAX_COUNT_NEIGHBOURS)
      throw SerializationError("navigation graph: a node without six link slots");
    all.push_back(std::make_shared<NavNode>(node.position));
  }
  // Turns a stored index into its node. The empty-slot marker gives null, and with three nodes the
  // index 3 or a stray negative one throws.
  const auto at = [&all](int32_t index) -> std::shared_ptr<NavNode> {
    if (index == kNoNavNode) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= all.size())
      throw SerializationError("navigation graph: a link to a node that is not there");
    return all[static_cast<size_t>(index)];
  };
  // Links need a second pass because a node may name one that stands later in the file.
  for (size_t i = 0; i < all.size(); ++i) {
    std::array<NavNode*, NavNode::MAX_COUNT_NEIGHBOURS> links{};
    for (size_t slot = 0; slot < links.size(); ++slot) links[slot] = at(data.nodes[i].neighbors[slot]).get();
    // Marks left by the tool that wrote the file would pass for a later search's own.
    all[i]->SetStoredState(0, links);
  }
  ReadGraph graph;
  std::vector<bool> listed(all.size(), false);
  for (int32_t index : data.mesh) {
    // Empty entries in the mesh list are skipped.
    if (auto node = at(index)) {
      graph.mesh.push_back(node);
      listed[static_cast<size_t>(index)] = true;
    }
  }
  // Links are plain pointers, so nodes the mesh does not list still need an owner here, or the
  // links to them would dangle.
  for (size_t i = 0; i < all.size(); ++i)
    if (!listed[i]) graph.reachedOnly.push_back(all[i]);
  return graph;
}

}  // namespace

Logger& NavMesh::Log() {
  static Logger log = Logger::Get("NavMesh");
  return log;
}

NavMesh::NavMesh(NavNodes navNodes, std::shared_ptr<const CollisionWorld> world)
    : world(std::move(world)), mesh(std::move(navNodes)) {
  if (!this->world) throw std::invalid_argument("a navigation mesh needs its arena's colliders");
  // The thread starts last, once the members are set and the world is known to exist.
  Start();
}

NavMesh::~NavMesh() {
  // The worker must be joined before this class's members go, since a running search uses the lock
  // and the nodes. The base destructor would come too late.
  Stop();
}

void NavMesh::GetNearestStartEnd(Vector3 start, Vector3 end, NavNode*& startNode, NavNode*& endNode) const {
  // An empty mesh leaves both null. Among equally near nodes the first in the mesh wins.
  startNode = endNode = nullptr;
  float bestStart = std::numeric_limits<float>::max(), bestEnd = std::numeric_limits<float>::max();
  for (const auto& node : mesh) {
    const float toStart = SqrDistance(node->Position(), start);
    const float toEnd = SqrDistance(node->Position(), end);
    if (toStart < bestStart) {
      bestStart = toStart;
      startNode = node.get();
    }
    if (toEnd < bestEnd) {
      bestEnd = toEnd;
      endNode = node.get();
    }
  }
}

NavNode* NavMesh::GetNearestClearPoint(Vector3 point) const {
  NavNode* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& node : mesh) {
    const float distance = SqrDistance(node->Position(), point);
    // The cheap distance test comes first, so rays are cast only for nodes that would beat the
    // best clear one so far.
    if (distance < bestDistance && NavUtil::ClearPath(*world, point, node->Position(), true, 1)) {
      bestDistance = distance;
      best = node.get();
    }
  }
  return best;
}

void NavMesh::FindPath(Vector3 start, Vector3 end, Done done, bool /*forceBackgroundThread*/) {
  QueueWork([this, start, end, done = std::move(done)] {
    std::vector<Vector3> positions;
    {
      // Held from the choice of nodes until their positions are copied, since Deserialze may free
      // the nodes once it gets the lock.
      std::lock_guard lock(searchLock);
      NavNode *startNode, *endNode;
      GetNearestStartEnd(start, end, startNode, endNode);
      if (!startNode) return;
      // One node serves both ends, so its position is the whole answer. ReducePath would return it
      // twice.
      if (startNode == endNode) {
        const std::vector<Vector3> alone{startNode->Position()};
        QueueResult([done, alone] {
          if (done) done(alone);
        });
        return;
      }
      const auto path = startNode->FindPath(endNode);
      if (!path) {
        Log().w("Can't find path form: ", VectorText(start), " to ", VectorText(end));
        return;
      }
      positions = path->GetAllNodes();
    }
    // The reduction casts rays, which belong to the main thread, so it travels with the result. It
    // works on copied positions and needs neither the nodes nor the lock.
    QueueResult([this, done, positions = std::move(positions)] {
      const auto reduced = NavUtil::ReducePath(*world, positions);
      if (done && reduced) done(*reduced);
    });
  });
}

std::optional<std::vector<Vector3>> NavMesh::FindPath(Vector3 start, Vector3 end) {
  NavNode *startNode, *endNode;
  GetNearestStartEnd(start, end, startNode, endNode);
  if (!startNode) return std::nullopt;
  // The nearest node may lie behind a wall. Both ends are then chosen again, but an end whose
  // nearest node was clear gets that same node back.
  if (!NavUtil::ClearPath(*world, start, startNode->Position(), true, 1) ||
      !NavUtil::ClearPath(*world, endNode->Position(), end, true, 1)) {
    Log().d("Found a case where closest node is not clear to point will check clear points",
            VectorText(start), VectorText(startNode->Position()), VectorText(end),
            VectorText(endNode->Position()));
    startNode = GetNearestClearPoint(start);
    endNode = GetNearestClearPoint(end);
  }
  if (!startNode || !endNode) return std::nullopt;
  std::vector<Vector3> positions;
  {
    std::lock_guard lock(searchLock);
    const auto path = startNode->FindPath(endNode);
    if (!path) {
      Log().w("Path retunred from startNode.FindPath is null to find path from ", startNode->ToString(),
              " to ", endNode->ToString());
      return std::nullopt;
    }
    // A search that starts at its own target yields a single cell without a next one. That lands
    // here too, and ReducePath then returns the position twice.
    if (!path->next) Log().w("Path not properly created");
    positions = path->GetAllNodes();
  }
  return NavUtil::ReducePath(*world, positions);
}

ByteArray NavMesh::Serialize() const {
  // A search on the worker writes tags into the nodes that are read below.
  std::lock_guard lock(searchLock);
  NavGraphData data;
  data.names = names;
  std::unordered_map<const NavNode*, int32_t> index;
  std::vector<const NavNode*> order;
  // Gives a node the next free index the first time it is seen and the same index from then on.
  const auto number = [&](const NavNode* node) {
    const auto [place, added] = index.emplace(node, static_cast<int32_t>(order.size()));
    if (added) order.push_back(node);
    return place->second;
  };
  for (const auto& node : mesh) data.mesh.push_back(number(node.get()));
  // Nodes that only links reach follow the mesh's, in the order the links first name them.
  for (size_t i = 0; i < order.size(); ++i) {
    NavNodeData stored;
    stored.operationTagId = order[i]->OperationTagId();
    stored.position = order[i]->Position();
    // Numbering a neighbour may lengthen the list being walked, which is how linked nodes get
    // written too. With mesh A, B and a link from A to X, the indices are 0, 1 and 2, and X is
    // stored third.
    for (const NavNode* n : order[i]->Neighbors()) stored.neighbors.push_back(n ? number(n) : kNoNavNode);
    data.nodes.push_back(std::move(stored));
  }
  return Serialization::ToByteArray(data);
}

void NavMesh::Deserialze(std::span<const uint8_t> data) {
  const auto graph = Serialization::FromByteArray<NavGraphData>(data);
  // Built before the lock is taken: a throw leaves the old graph in place, and searches are not
  // held up meanwhile. Without a graph the mesh ends up empty.
  ReadGraph read = graph ? BuildNodes(*graph) : ReadGraph{};
  std::lock_guard lock(searchLock);
  mesh = std::move(read.mesh);
  reachedOnly = std::move(read.reachedOnly);
  names = graph ? graph->names : NavGraphNames{};
}

}  // namespace nimbrel
