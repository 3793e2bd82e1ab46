#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "ai/navigation/nav_node.h"
#include "ai/navigation/worker.h"
#include "foundation/records/wire.h"
#include "foundation/serialization/nav_graph_data.h"
#include "platform/physics/collision_world.h"

namespace nimbrel {

using NavNodes = std::vector<std::shared_ptr<NavNode>>;

/// One arena's navigation graph and the worker thread that answers the pilots' path requests. A
/// queued request finds the nodes nearest its two ends and searches between them on the worker; the
/// answer comes back through UpdateTime on the main thread, where it is string-pulled against the
/// arena's obstacles and handed to the caller.
///
/// The mesh owns its nodes, and also the nodes that only its links reach. Pools of free points made
/// from it share the nodes. Searches mark the nodes they reach, so the queued searches and the main
/// thread's own search take the mesh's search lock in turn. Dropping the mesh stops and joins its
/// worker; answers nobody drained are dropped with it.
class NavMesh : public Worker {
 public:
  using Done = std::function<void(const std::vector<Vector3>& path)>;

  NavMesh(NavNodes navNodes, std::shared_ptr<const CollisionWorld> world);
  ~NavMesh() override;

  /// Main thread only.
  const NavNodes& Mesh() const { return mesh; }

  /// Queues a request; `done` runs during a later UpdateTime with the waypoints, or never when the
  /// graph has no nodes or no path. The game always searches in the background, whatever
  /// `forceBackgroundThread` says.
  void FindPath(Vector3 start, Vector3 end, Done done, bool forceBackgroundThread);
  /// Searches on the calling thread, the main thread; nothing when there is no way.
  std::optional<std::vector<Vector3>> FindPath(Vector3 start, Vector3 end);

  /// The graph file of the current nodes, under the names the graph was read with.
  ByteArray Serialize() const;
  /// Replaces the nodes by those of a graph file, with their search marks cleared. A file that cannot
  /// be read, is not a graph or holds a broken one throws SerializationError and leaves the nodes as
  /// they were.
  void Deserialze(std::span<const uint8_t> data);

 private:
  void GetNearestStartEnd(Vector3 start, Vector3 end, NavNode*& startNode, NavNode*& endNode) const;
  NavNode* GetNearestClearPoint(Vector3 point) const;

  static Logger& Log();

  std::shared_ptr<const CollisionWorld> world;
  // Guards the nodes' search marks, and the node list while it is being replaced.
  mutable std::mutex searchLock;
  NavNodes mesh;
  NavNodes reachedOnly;  // nodes that the links reach but the mesh does not list
  NavGraphNames names;
};

}  // namespace nimbrel
