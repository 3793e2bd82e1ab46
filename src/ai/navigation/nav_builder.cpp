/*
 * Lays a linked grid over an arena, thins it and keeps one connected piece as a mesh. The
 * constructor runs the steps in a fixed order, each using what the one before left in the members:
 * bounds and sizes, grid, reduction, pieces, cutting, merging. Links and piece tags live on the
 * nodes themselves, so the steps change nodes in place, and the stored vectors share them.
 * GetDefault makes a builder just for the length of the call and keeps its mesh in a process-wide
 * slot.
 */
#include "ai/navigation/nav_builder.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "ai/navigation/nav_util.h"
#include "foundation/config/game_config.h"

namespace nimbrel {

namespace {

constexpr float kLinkRadius = 1;
// The outer layers of the grid on each face that stay linked but are left out of the mesh.
constexpr int kEdgeLayers = 2;
// Two candidate links tie when their lengths differ by no more than this share of the larger.
constexpr float kTieTolerance = 1e-6f;

std::shared_ptr<NavMesh>& DefaultNav() {
  static std::shared_ptr<NavMesh> defaultNav;
  return defaultNav;
}

NavArenaSource& ArenaSource() {
  static NavArenaSource source;
  return source;
}

// Works per component, so the result can be a corner of neither box: (1, 5, 2) and (3, 4, 2) give
// (3, 5, 2).
Vector3 PickLarger(Vector3 a, Vector3 b) {
  return glm::max(a, b);
}

Vector3 PickSmaller(Vector3 a, Vector3 b) {
  return glm::min(a, b);
}

// The comparison includes equality so that two zero lengths tie.
bool Approximately(float a, float b) {
  return std::abs(a - b) <= kTieTolerance * std::max(std::abs(a), std::abs(b));
}

// The last index runs fastest: with sizeY 3 and sizeZ 4, cell (1, 2, 3) is (1 * 3 + 2) * 4 + 3 =
// 23. Build and RemoveEdgeNodes must be given the same sizes, or they address different nodes.
size_t Cell(int sizeY, int sizeZ, int i, int j, int k) {
  return (static_cast<size_t>(i) * static_cast<size_t>(sizeY) + static_cast<size_t>(j)) *
             static_cast<size_t>(sizeZ) +
         static_cast<size_t>(k);
}

/// The number of grid nodes along one axis of a box already raised to whole steps.
int CountAlong(float size, int step) {
  const float count = std::floor(size) / static_cast<float>(step) + 1;
  // Tested before the cast below, because converting a NaN or an infinite float to int is
  // undefined.
  if (!std::isfinite(size) || size < 0 || count > static_cast<float>(NavBuilder::kMaxGridNodes))
    throw std::invalid_argument("navigation: the arena's box is not a usable size");
  // One more node than steps, since both ends carry one: size 60 at step 5 gives 13.
  return static_cast<int>(size) / step + 1;
}

std::shared_ptr<PathFindClass> ConfiguredPathFind() {
  const auto config = ConfigProvider::GetGameConfig();
  if (config && config->AIConfig && config->AIConfig->FollowTarget &&
      config->AIConfig->FollowTarget->PathFind)
    return config->AIConfig->FollowTarget->PathFind;
  return std::make_shared<PathFindClass>();
}

}  // namespace

std::string NavBounds::ToString() const {
  return "Center: " + VectorText(center) + ", Extents: " + VectorText(extents);
}

Logger& NavBuilder::Log() {
  static Logger log = Logger::Get("NavBuilder");
  return log;
}

// Starts at the largest float so that a blocked candidate loses its slot in MergeMeshes to any
// clear one.
NavBuilder::NavNodeLink::NavNodeLink(const CollisionWorld& world, NavNode* node1, NavNode* node2)
    : node1(node1), node2(node2), sqrDistance(std::numeric_limits<float>::max()) {
  if (NavBuilder::ClearPath(world, *node1, *node2)) {
    const Vector3 d = node1->Position() - node2->Position();
    sqrDistance = glm::dot(d, d);
  }
}

bool NavBuilder::ClearPath(const CollisionWorld& world, const NavNode& node1, const NavNode& node2) {
  return NavUtil::ClearPath(world, node1.Position(), node2.Position(), false, kLinkRadius);
}

std::shared_ptr<NavMesh> NavBuilder::GetDefault(bool forceCreate) {
  auto& defaultNav = DefaultNav();
  if (!defaultNav || forceCreate) {
    const auto arena = ArenaSource() ? ArenaSource()() : std::nullopt;
    // Without an arena the current default is returned, even when a new one was forced.
    if (!arena || !arena->world) {
      Log().w("No arena to build a navigation mesh over");
      return defaultNav;
    }
    NavBuilder builder(*arena, ConfiguredPathFind()->NavPointsDistance);
    // Assigned only after the build succeeds, so an exception leaves the old default in place. A
    // build that ends without a mesh stores null, and the next call builds again.
    defaultNav = builder.GetNavMesh();
  }
  return defaultNav;
}

void NavBuilder::SetDefault(std::shared_ptr<NavMesh> navMesh) {
  DefaultNav() = std::move(navMesh);
}

void NavBuilder::ReleaseDefault(const std::weak_ptr<NavMesh>& navMesh) {
  // An expired pointer locks to null and releases nothing, even if the slot is empty too.
  const std::shared_ptr<NavMesh> held = navMesh.lock();
  if (held && held == DefaultNav()) DefaultNav().reset();
}

void NavBuilder::SetArenaSource(NavArenaSource source) {
  ArenaSource() = std::move(source);
}

NavBounds NavBuilder::GetNavBounds(const NavArena& arena, int& sizeX, int& sizeY, int& sizeZ, int step,
                                   int backoff) {
  if (step <= 0) throw std::invalid_argument("navigation: the grid step must be positive");
  NavBounds box;
  if (arena.spawnLimits) {
    // The scale is a full size, hence the halving. No margin is added in this branch; `backoff`
    // matters only for a box made from obstacles.
    box = {arena.spawnLimits->position, arena.spawnLimits->scale / 2.0f};
  } else {
    std::optional<Vector3> max, min;
    for (const NavObstacle& obstacle : arena.obstacles) {
      if (!obstacle.collider) {
        Log().w("Failed to find collider on the obstacle: ", obstacle.name);
        continue;
      }
      // Seeded from the first collider, not from zero, so the box doesn't stretch to the origin
      // when all obstacles lie far from it.
      if (!max) {
        max = obstacle.collider->max;
        min = obstacle.collider->min;
      }
      Log().d("Current max is", VectorText(*max), " min is ", VectorText(*min));
      Log().d("Current bounds max is", VectorText(obstacle.collider->max), " min is ",
              VectorText(obstacle.collider->min));
      max = PickLarger(*max, obstacle.collider->max);
      min = PickSmaller(*min, obstacle.collider->min);
      Log().d("After max is", VectorText(*max), " min is ", VectorText(*min));
    }
    const Vector3 low = min.value_or(Vector3(0)), high = max.value_or(Vector3(0));
    // Covers both faces together. With backoff 4 and step 5 it is 40, so obstacles spanning -10 to
    // 10 give a size of 60, reaching from -30 to 30.
    const float margin = 2.0f * static_cast<float>(backoff) * static_cast<float>(step);
    box = {(low + high) / 2.0f, (high - low + margin) / 2.0f};
  }
  const Vector3 size = box.Size();
  const auto raise = [step](float s) {
    return std::ceil(s / static_cast<float>(step)) * static_cast<float>(step);
  };
  // Rounds the full size up to whole steps and keeps the centre, so both faces move out equally:
  // at step 5, size 61 becomes 65 and holds 14 nodes.
  box.extents = Vector3(raise(size.x), raise(size.y), raise(size.z)) / 2.0f;
  const Vector3 raised = box.Size();
  sizeX = CountAlong(raised.x, step);
  sizeY = CountAlong(raised.y, step);
  sizeZ = CountAlong(raised.z, step);
  if (static_cast<long long>(sizeX) * sizeY * sizeZ > kMaxGridNodes)
    throw std::invalid_argument("navigation: the arena's grid would be too large");
  return box;
}

NavNodes NavBuilder::Build(const CollisionWorld& world, int sizeX, int sizeY, int sizeZ,
                           const NavBounds& bounds, int step) {
  Log().d("Array size is ", sizeX, ",", sizeY, ",", sizeZ);
  NavNodes grid(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY) * static_cast<size_t>(sizeZ));
  const Vector3 origin = bounds.Min();
  const float s = static_cast<float>(step);
  for (int i = 0; i < sizeX; ++i) {
    for (int j = 0; j < sizeY; ++j) {
      for (int k = 0; k < sizeZ; ++k) {
        try {
          auto& node = grid[Cell(sizeY, sizeZ, i, j, k)];
          node = std::make_shared<NavNode>(origin + Vector3(i, j, k) * s);
          // The loops ascend on each axis, so the lower neighbours already exist. Looking only
          // backwards tests each neighbouring pair once.
          if (i > 0) {
            NavNode& left = *grid[Cell(sizeY, sizeZ, i - 1, j, k)];
            if (ClearPath(world, left, *node)) left.SetRight(node.get());
          }
          if (j > 0) {
            NavNode& below = *grid[Cell(sizeY, sizeZ, i, j - 1, k)];
            if (ClearPath(world, below, *node)) below.SetTop(node.get());
          }
          if (k > 0) {
            NavNode& behind = *grid[Cell(sizeY, sizeZ, i, j, k - 1)];
            if (ClearPath(world, behind, *node)) behind.SetFront(node.get());
          }
        } catch (...) {
          Log().d("Failed at x ", i, " y ", j, " z ", k);
          throw;
        }
      }
    }
  }
  return grid;
}

NavNodes NavBuilder::RemoveEdgeNodes(int sizeX, int sizeY, int sizeZ, NavNodes& navNodes,
                                     NavNodes& toDisconnect) {
  NavNodes result;
  toDisconnect.clear();
  Log().d("Array size is ", sizeX, ",", sizeY, ",", sizeZ);
  bool cornerLogged = false;
  // An axis of 13 nodes keeps indices 2 to 10; one with four nodes or fewer keeps none, which
  // leaves the whole mesh empty.
  const auto inside = [](int index, int size) {
    return index >= kEdgeLayers && index <= size - 1 - kEdgeLayers;
  };
  for (int i = 0; i < sizeX; ++i) {
    for (int j = 0; j < sizeY; ++j) {
      for (int k = 0; k < sizeZ; ++k) {
        auto& cell = navNodes[Cell(sizeY, sizeZ, i, j, k)];
        // Runs for the outer layers too, before the position test, and changes links as the scan
        // goes, so later cells see the effect of earlier ones. A removed node moves to
        // `toDisconnect`, which keeps it alive.
        if (cell && cell->ReduceIfPoissible()) {
          toDisconnect.push_back(std::move(cell));
          cell = nullptr;
        } else if (cell && inside(i, sizeX) && inside(j, sizeY) && inside(k, sizeZ)) {
          result.push_back(cell);
        }
        if (!cornerLogged && !navNodes.empty() && !navNodes.front()) {
          Log().w("0, 0, 0 was set to null");
          cornerLogged = true;
        }
      }
    }
  }
  return result;
}

std::vector<NavNodes> NavBuilder::GetSubMeshes(const NavNodes& navNodes) {
  // Tag 0 means not yet reached, so tags left from an earlier pass must go first. Pieces are
  // numbered from 1, which is why the index below subtracts one. The entries must not be null.
  for (const auto& node : navNodes) node->ClearTagOperationId();
  int32_t pieces = 0;
  for (const auto& node : navNodes)
    if (node->OperationTagId() == 0) node->TagAllConnected(++pieces);
  Log().d("There ", pieces, " submeshes");
  std::vector<NavNodes> meshes(static_cast<size_t>(pieces));
  for (const auto& node : navNodes) meshes[static_cast<size_t>(node->OperationTagId() - 1)].push_back(node);
  for (const auto& node : navNodes) node->ClearTagOperationId();
  return meshes;
}

void NavBuilder::MergeMeshes(const CollisionWorld& world, const std::vector<NavNodes>& meshes) {
  // Takes ordered pairs, so three pieces make six calls and a single piece makes none.
  for (size_t a = 0; a < meshes.size(); ++a)
    for (size_t b = 0; b < meshes.size(); ++b)
      if (a != b) MergeMeshes(world, meshes[a], meshes[b], kMaxCountLinks);
}

int NavBuilder::MergeMeshes(const CollisionWorld& world, const NavNodes& mesh1, const NavNodes& mesh2,
                            int maxCountLinks) {
  if (maxCountLinks <= 0) return 0;
  std::vector<std::optional<NavNodeLink>> slots(static_cast<size_t>(maxCountLinks));
  for (const auto& a : mesh1) {
    for (const auto& b : mesh2) {
      // A candidate can only take a slot that is empty or longer than it; when none is, the sphere
      // test would not change the answer and is skipped.
      const Vector3 d = a->Position() - b->Position();
      const float length = glm::dot(d, d);
      bool couldTake = false;
      for (const auto& slot : slots) couldTake = couldTake || !slot || slot->sqrDistance > length;
      if (!couldTake) continue;
      NavNodeLink link(world, a.get(), b.get());
      // Slots stay sorted, shortest first, and a displaced candidate is dropped, not moved down.
      // Squared lengths 9, 9, 4, 4 leave the slots as 9; 9, 9; 4, 9; and finally 4, 4, so both
      // shortest links survive.
      for (auto& slot : slots) {
        if (!slot || slot->sqrDistance > link.sqrDistance) {
          slot = link;
          break;
        }
      }
    }
  }
  if (!slots.front()) {
    Log().w("Failed to merge meshes");
    return 0;
  }
  int count = 0;
  for (const auto& slot : slots) {
    // Slots fill from the front, so the first empty one ends the list.
    if (!slot) break;
    // Only candidates that tie with the shortest are linked, and only those for which Link returns
    // true are counted.
    if (Approximately(slot->sqrDistance, slots.front()->sqrDistance) && slot->node1->Link(slot->node2, false))
      ++count;
  }
  return count;
}

NavBuilder::NavBuilder(const NavArena& arena, int step) : step(step) {
  if (!arena.world) throw std::invalid_argument("navigation: the arena has no colliders to build over");
  bounds = GetNavBounds(arena, sizeX, sizeY, sizeZ, step, kBackoff);
  Log().d("Bounds are ", bounds.ToString(), ", sizeX ", sizeX, ", sizeY ", sizeY, ", sizeZ ", sizeZ);
  fullNav = Build(*arena.world, sizeX, sizeY, sizeZ, bounds, step);
  reducedNav = RemoveEdgeNodes(sizeX, sizeY, sizeZ, fullNav, toDisconnect);
  subMeshes = GetSubMeshes(reducedNav);
  const NavNodes* largest = nullptr;
  // The strict comparison keeps the earliest piece among equals. `largest` points into
  // `subMeshes`, which must not change from here on.
  for (const auto& piece : subMeshes)
    if (!largest || piece.size() > largest->size()) largest = &piece;
  if (!largest) {
    Log().w("Mesh is null, did you call the constructructor before creating the obstacles?!");
    return;
  }
  std::unordered_set<const NavNode*> kept;
  // The set must be complete before the first node is limited, or links between kept nodes would
  // be cut. Cutting matters for lifetime as well: links are made from raw pointers, while the
  // nodes outside the piece are held by this builder's vectors, and the mesh is handed only the
  // kept ones.
  for (const auto& node : *largest) kept.insert(node.get());
  for (const auto& node : *largest) node->LimitNeighbors(kept);
  // Split again because nodes of one piece may have been joined only through nodes that were just
  // cut off.
  subMeshesAfterDisconnect = GetSubMeshes(*largest);
  MergeMeshes(*arena.world, subMeshesAfterDisconnect);
  Log().d("Count of nodes in the default submesh is ", largest->size());
  navMesh = std::make_shared<NavMesh>(*largest, arena.world);
  // Comes last, once the mesh is in place; the early return above leaves the worker unstarted.
  Start();
}

// Stops here because the members are destroyed before the base class destructor runs.
NavBuilder::~NavBuilder() {
  Stop();
}

}  // namespace nimbrel
