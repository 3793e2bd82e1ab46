#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ai/navigation/nav_arena.h"
#include "ai/navigation/nav_mesh.h"
#include "ai/navigation/worker.h"

namespace nimbrel {

/// An axis-aligned box by its centre and half sizes.
struct NavBounds {
  Vector3 center{0};
  Vector3 extents{0};
  Vector3 Min() const { return center - extents; }
  Vector3 Size() const { return extents * 2.0f; }
  /// "Center: (x, y, z), Extents: (x, y, z)".
  std::string ToString() const;
};

/// Holds the process-wide default navigation mesh, and builds one from the arena when none was set.
///
/// The build lays a regular grid over the arena's obstacles with a margin of four steps, and links
/// each pair of neighbouring grid nodes that a sphere of radius 1 passes between. It then collapses
/// open volume: a node whose six neighbours all have six neighbours is bypassed on each axis, so whole
/// rows become single long links between nodes that lie next to obstacles or to the grid's faces, and
/// a node left without links goes. The two outer layers of the grid are left out, the largest
/// connected piece of what remains becomes the mesh, its links to nodes outside it are cut, and the
/// pieces that cutting split apart are joined again by their shortest clear candidate links.
class NavBuilder : public Worker {
 public:
  static constexpr int kBackoff = 4;
  static constexpr int kMaxCountLinks = 10;
  /// Far more than any arena needs; a bigger grid means a broken scene.
  static constexpr long long kMaxGridNodes = 4'000'000;

  /// One link the merge of two pieces might make, measured: the squared distance, or the largest
  /// float when a sphere cannot pass.
  struct NavNodeLink {
    NavNodeLink(const CollisionWorld& world, NavNode* node1, NavNode* node2);
    NavNode* node1;
    NavNode* node2;
    float sqrDistance;
  };

  /// Runs the whole build over the arena, with a margin of kBackoff steps.
  NavBuilder(const NavArena& arena, int step);
  ~NavBuilder() override;

  /// The default mesh; built from the arena first when none is set or when `forceCreate`.
  static std::shared_ptr<NavMesh> GetDefault(bool forceCreate = false);
  static void SetDefault(std::shared_ptr<NavMesh> navMesh);
  /// Drops the default mesh when it is still `navMesh`, so that a battle that is over lets go of its
  /// arena's graph without touching a later battle's.
  static void ReleaseDefault(const std::weak_ptr<NavMesh>& navMesh);
  /// Where GetDefault finds the arena to build over.
  static void SetArenaSource(NavArenaSource source);

  static NavBounds GetNavBounds(const NavArena& arena, int& sizeX, int& sizeY, int& sizeZ, int step,
                                int backoff);
  /// The linked grid, indexed [x][y][z] as x * sizeY * sizeZ + y * sizeZ + z.
  static NavNodes Build(const CollisionWorld& world, int sizeX, int sizeY, int sizeZ, const NavBounds& bounds,
                        int step);
  /// Reduces the grid in place and returns the kept nodes inside the two outer layers, in grid order.
  static NavNodes RemoveEdgeNodes(int sizeX, int sizeY, int sizeZ, NavNodes& navNodes,
                                  NavNodes& toDisconnect);
  static void MergeMeshes(const CollisionWorld& world, const std::vector<NavNodes>& meshes);
  static int MergeMeshes(const CollisionWorld& world, const NavNodes& mesh1, const NavNodes& mesh2,
                         int maxCountLinks);

  const NavNodes& FullNav() const { return fullNav; }
  const NavNodes& ReducedNav() const { return reducedNav; }
  const NavNodes& ToDisconnect() const { return toDisconnect; }
  const std::vector<NavNodes>& SubMeshes() const { return subMeshes; }
  const std::vector<NavNodes>& SubMeshesAfterDisconnect() const { return subMeshesAfterDisconnect; }
  const std::shared_ptr<NavMesh>& GetNavMesh() const { return navMesh; }
  int SizeX() const { return sizeX; }
  int SizeY() const { return sizeY; }
  int SizeZ() const { return sizeZ; }

 private:
  static std::vector<NavNodes> GetSubMeshes(const NavNodes& navNodes);
  static bool ClearPath(const CollisionWorld& world, const NavNode& node1, const NavNode& node2);

  static Logger& Log();

  int step;
  int sizeX = 0, sizeY = 0, sizeZ = 0;
  NavBounds bounds;
  NavNodes fullNav;
  NavNodes reducedNav;
  NavNodes toDisconnect;
  std::vector<NavNodes> subMeshes;
  std::vector<NavNodes> subMeshesAfterDisconnect;
  std::shared_ptr<NavMesh> navMesh;
};

}  // namespace nimbrel
