// The navigation mesh: stored graphs, background and immediate searches, and the clear-line tests.
#include "ai/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include <glm/geometric.hpp>

#include "ai/navigation/nav_path_finder.h"
#include "ai/navigation/nav_util.h"
#include "foundation/serialization/object_graph.h"
#include "foundation/serialization/serialization.h"
#include "nav_arena_fixture.h"

namespace nimbrel {
namespace {

// Exercises the navigation mesh on a stored lattice of 27 nodes, 10 apart from 0 to 20 on each
// axis, whose centre node has no links. Requests go in either with a callback, which a worker
// serves and UpdateTime delivers, or without one, which returns the path at once. Other tests
// write and read graphs, feed in damaged ones and drop a mesh with work still queued. The last two
// check the clear-line helpers and the path finder that probes the world without a mesh.
ByteArray Load(const std::string& name) {
  std::ifstream in(std::string(NIMBREL_TEST_DATA) + "/vectors/" + name, std::ios::binary);
  return ByteArray(std::istreambuf_iterator<char>(in), {});
}

// The mesh starts with no nodes and gets them all from the stored bytes. It shares the arena's
// world, so boxes added before a search can block its lines.
std::shared_ptr<NavMesh> Lattice(const test::BoxArena& arena) {
  auto mesh = std::make_shared<NavMesh>(NavNodes{}, arena.world);
  mesh->Deserialze(Load("nav-graph.bytes"));
  return mesh;
}

// Exact comparison works because the lattice's coordinates are small whole numbers, which floats
// hold exactly. The result is borrowed from the mesh and is null when no node lies there.
NavNode* NodeAt(const NavMesh& mesh, Vector3 p) {
  for (const auto& node : mesh.Mesh())
    if (node->Position() == p) return node.get();
  return nullptr;
}

/// Drains the mesh's answers until `done` says so; the worker answers in its own time.
template <class Done>
void DrainUntil(NavMesh& mesh, Done done) {
  // There is no time limit, so the condition must rest on an answer that is sure to come. For a
  // request that can't be met, wait on a later one instead.
  while (!done()) {
    mesh.UpdateTime();
    std::this_thread::yield();
  }
}

TEST(NavMesh, StoredLatticeIsSearchedRoundItsUnlinkedCentre) {
  test::BoxArena arena;
  const auto mesh = Lattice(arena);
  ASSERT_EQ(mesh->Mesh().size(), 27u);
  NavNode* from = NodeAt(*mesh, {0, 10, 10});
  NavNode* to = NodeAt(*mesh, {20, 10, 10});
  ASSERT_TRUE(from && to);
  const auto path = from->FindPath(to);
  ASSERT_TRUE(path);
  const auto points = path->GetAllNodes();
  // Links run along the axes, so a way round the centre needs at least two extra steps: four links
  // and five points, for example by way of y = 0.
  ASSERT_GE(points.size(), 4u);  // the straight way, through the centre, is three points
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    EXPECT_NE(points[i], Vector3(10, 10, 10));
    EXPECT_FLOAT_EQ(glm::distance(points[i], points[i + 1]), 10);
  }
  EXPECT_FALSE(NodeAt(*mesh, {10, 10, 10})->FindPath(to));
}

TEST(NavMesh, BackgroundAnswerSteersRoundAnObstacle) {
  test::BoxArena arena;
  // The box stays 6 away from the planes at 0 and 20, so links between the outer nodes remain
  // clear.
  arena.AddBox({6, 6, 6}, {14, 14, 14});  // fills the lattice's unlinked centre
  const auto mesh = Lattice(arena);
  std::optional<std::vector<Vector3>> answer, alone;
  mesh->FindPath(
      {-1, 10, 10}, {21, 10, 10}, [&](const std::vector<Vector3>& p) { answer = p; }, true);
  // Both ends of this request are nearest to the node at the origin, so its answer is that single
  // point.
  mesh->FindPath(
      {0, 0.5f, 0}, {0, 0, 0.5f}, [&](const std::vector<Vector3>& p) { alone = p; }, true);
  DrainUntil(*mesh, [&] { return answer && alone; });
  // The straight line between the two ends runs through the box, so at least one turning point
  // must survive any shortening.
  ASSERT_GE(answer->size(), 3u);
  EXPECT_EQ(answer->front(), Vector3(0, 10, 10));
  EXPECT_EQ(answer->back(), Vector3(20, 10, 10));
  for (size_t i = 0; i + 1 < answer->size(); ++i)
    EXPECT_TRUE(NavUtil::ClearPath(*arena.world, (*answer)[i], (*answer)[i + 1], true, 1)) << i;
  EXPECT_EQ(*alone, std::vector<Vector3>{Vector3(0, 0, 0)});

  // The immediate search must agree with the background one on the same request.
  const auto now = mesh->FindPath({-1, 10, 10}, {21, 10, 10});
  ASSERT_TRUE(now);
  EXPECT_EQ(now->size(), answer->size());
}

TEST(NavMesh, ImmediateSearchStartsFromAVisibleNode) {
  test::BoxArena arena;
  // The start is 4 from the node at the origin, and the box fills z from -3 to -1 between them.
  // The nearest node is therefore no use as a first step, and the search must choose one it can
  // see.
  arena.AddBox({-3, -3, -3}, {3, 3, -1});  // a wall between the request's start and its nearest node
  const auto mesh = Lattice(arena);
  const auto path = mesh->FindPath({0, 0, -4}, {20, 20, 20});
  ASSERT_TRUE(path);
  EXPECT_NE(path->front(), Vector3(0, 0, 0));
  EXPECT_TRUE(NavUtil::ClearPath(*arena.world, {0, 0, -4}, path->front(), true, 1));
  EXPECT_EQ(path->back(), Vector3(20, 20, 20));
}

// The goal falls on the lattice's unlinked centre. Such a request is dropped without a call, not
// answered with an empty path, so a caller can't count on hearing back.
TEST(NavMesh, UnreachableRequestIsNeverAnsweredAndTheNextOneIs) {
  test::BoxArena arena;
  const auto mesh = Lattice(arena);
  bool lost = false;
  std::optional<std::vector<Vector3>> next;
  mesh->FindPath(
      {0, 0, 0}, {10, 10, 10}, [&](const std::vector<Vector3>&) { lost = true; }, true);
  mesh->FindPath(
      {0, 0, 0}, {20, 0, 0}, [&](const std::vector<Vector3>& p) { next = p; }, true);
  DrainUntil(*mesh, [&] { return next.has_value(); });
  EXPECT_FALSE(lost);  // answers come in order, so the first had its turn
  EXPECT_EQ(next->back(), Vector3(20, 0, 0));
  EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {10, 10, 10}));
}

TEST(NavMesh, WrittenGraphReadsBackTheSame) {
  test::BoxArena arena;
  const ByteArray original = Load("nav-graph.bytes");
  const auto mesh = Lattice(arena);
  const ByteArray written = mesh->Serialize();
  // Compares the decoded graphs, so the two byte arrays themselves need not be equal.
  EXPECT_EQ(Serialization::FromByteArray<NavGraphData>(written),
            Serialization::FromByteArray<NavGraphData>(original));

  NavMesh again(NavNodes{}, arena.world);
  again.Deserialze(written);
  ASSERT_EQ(again.Mesh().size(), mesh->Mesh().size());
  // The text holds a node's position and those of its neighbours slot by slot, so equal text in
  // equal order means the links were restored too.
  for (size_t i = 0; i < again.Mesh().size(); ++i)
    EXPECT_EQ(again.Mesh()[i]->ToString(), mesh->Mesh()[i]->ToString());
}

TEST(NavMesh, ReadingClearsStoredMarksAndKeepsNodesOnlyLinksReach) {
  NavGraphData graph;
  constexpr int32_t kStaleMark = 1 << 30;
  // The first slot is the top link and the second the bottom one, so these two nodes point at each
  // other. The mesh list names node 0 alone, which leaves node 1 to be found through the link.
  graph.nodes = {{kStaleMark, {0, 0, 0}, {1, kNoNavNode, kNoNavNode, kNoNavNode, kNoNavNode, kNoNavNode}},
                 {kStaleMark, {0, 10, 0}, {kNoNavNode, 0, kNoNavNode, kNoNavNode, kNoNavNode, kNoNavNode}}};
  graph.mesh = {0};
  test::BoxArena arena;
  NavMesh mesh(NavNodes{}, arena.world);
  mesh.Deserialze(Serialization::ToByteArray(graph));
  ASSERT_EQ(mesh.Mesh().size(), 1u);
  NavNode* reached = mesh.Mesh()[0]->Top();
  ASSERT_TRUE(reached);
  EXPECT_EQ(mesh.Mesh()[0]->OperationTagId(), 0);
  // Marks must be cleared on linked nodes as well as listed ones, since searches use them to tell
  // where they have been.
  EXPECT_EQ(reached->OperationTagId(), 0);
  EXPECT_TRUE(mesh.Mesh()[0]->FindPath(reached));
}

TEST(NavMesh, DamagedGraphLeavesTheMeshAsItWas) {
  test::BoxArena arena;
  const auto mesh = Lattice(arena);
  // Copies the shared pointers, so the comparison below demands the very same nodes and not merely
  // equal ones.
  const NavNodes before = mesh->Mesh();
  ByteArray cut = Load("nav-graph.bytes");
  cut.resize(cut.size() / 2);
  // One link slot more than the six a node has.
  NavGraphData sevenSlots;
  sevenSlots.nodes = {{0, {0, 0, 0}, std::vector<int32_t>(7, kNoNavNode)}};
  sevenSlots.mesh = {0};
  // The right number of slots, but a coordinate that is not a number.
  NavGraphData notAPlace;
  notAPlace.nodes = {{0, {std::nanf(""), 0, 0}, std::vector<int32_t>(6, kNoNavNode)}};
  notAPlace.mesh = {0};
  const ByteArray cases[] = {cut, Load("recorded-session.bytes"), Serialization::ToByteArray(sevenSlots),
                             Serialization::ToByteArray(notAPlace)};
  for (const ByteArray& bytes : cases) {
    EXPECT_THROW(mesh->Deserialze(bytes), SerializationError);
    EXPECT_EQ(mesh->Mesh(), before);
  }
  // The node list alone would not show damaged links; a search from corner to corner does.
  EXPECT_TRUE(NodeAt(*mesh, {0, 0, 0})->FindPath(NodeAt(*mesh, {20, 20, 20})));
}

TEST(NavMesh, DroppedWhileSearchesAreQueuedLeavesNoGraphBehind) {
  test::BoxArena arena;
  auto mesh = Lattice(arena);
  const std::weak_ptr<NavNode> node = mesh->Mesh().front();
  // Each queued callback holds a copy, so a count of 1 after the reset proves that all of them
  // were destroyed, whether or not their search had run. The checks follow at once, so the mesh
  // may not leave its worker running behind it.
  auto token = std::make_shared<int>(0);
  for (int i = 0; i < 200; ++i)
    mesh->FindPath(
        {0, 0, 0}, {20, 20, 20}, [token](const std::vector<Vector3>&) { ++*token; }, true);
  mesh.reset();
  EXPECT_TRUE(node.expired());
  EXPECT_EQ(token.use_count(), 1);
}

TEST(NavUtil, ClearPathLooksBothWaysAndReducePathPullsTheString) {
  test::BoxArena arena;
  arena.AddBox({-2, -2, -2}, {2, 2, 2});
  // From inside the box a ray does not meet it; only the way back does.
  EXPECT_FALSE(NavUtil::ClearPath(*arena.world, {0, 0, 0}, {10, 0, 0}, true, 1));
  EXPECT_TRUE(NavUtil::ClearPath(*arena.world, {0, 5, 0}, {10, 5, 0}, true, 1));
  // The line passes 0.5 above the box's face at y = 2, but a sphere of radius 1 reaches down to
  // 1.5.
  EXPECT_FALSE(NavUtil::ClearPath(*arena.world, {0, 2.5f, 0}, {10, 2.5f, 0}, false, 1));  // the sphere grazes

  // A single point is doubled to make a start and an end. Three points in a clear line lose the
  // middle one. In the last case both shortcuts cut the box: from (-5, 0, 0) to (5, 5, 0) the line
  // is at y = 1.5 when x = -2, so all four points stay.
  const struct {
    std::vector<Vector3> path, reduced;
  } cases[] = {
      {{{0, 5, 0}}, {{0, 5, 0}, {0, 5, 0}}},
      {{{-5, 5, 0}, {0, 5, 0}, {5, 5, 0}}, {{-5, 5, 0}, {5, 5, 0}}},
      {{{-5, 0, 0}, {-5, 5, 0}, {5, 5, 0}, {5, 0, 0}}, {{-5, 0, 0}, {-5, 5, 0}, {5, 5, 0}, {5, 0, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(NavUtil::ReducePath(*arena.world, c.path), c.reduced);
  EXPECT_FALSE(NavUtil::ReducePath(*arena.world, {}));
}

TEST(NavPathFinder, ProbesItsWayRoundAWall) {
  test::BoxArena arena;
  arena.AddBox({-20, -20, 8}, {20, 20, 12});
  // Both ends lie beyond the wall, so the answer is just the two of them.
  const auto straight = NavPathFinder::FindPath(*arena.world, {0, 0, 20}, {0, 0, 40}, nullptr);
  EXPECT_EQ(straight, (std::vector<Vector3>{{0, 0, 20}, {0, 0, 40}}));
  const auto round = NavPathFinder::FindPath(*arena.world, {0, 0, 0}, {0, 0, 20}, nullptr);
  ASSERT_TRUE(round);
  ASSERT_GE(round->size(), 3u);
  EXPECT_EQ(round->back(), Vector3(0, 0, 20));
  for (size_t i = 0; i + 1 < round->size(); ++i)
    EXPECT_TRUE(NavUtil::ClearPath(*arena.world, (*round)[i], (*round)[i + 1], true, 1)) << i;

  arena.AddBox({-100, -100, -100}, {100, 100, -95});  // boxed in on every side
  arena.AddBox({-100, -100, 95}, {100, 100, 100});
  arena.AddBox({-100, -100, -100}, {-95, 100, 100});
  arena.AddBox({95, -100, -100}, {100, 100, 100});
  arena.AddBox({-100, -100, -100}, {100, -95, 100});
  arena.AddBox({-100, 95, -100}, {100, 100, 100});
  // The goal at z = 200 is outside the closed shell, so the probing has to give up and return
  // nothing.
  EXPECT_FALSE(NavPathFinder::FindPath(*arena.world, {0, 0, 0}, {0, 0, 200}, nullptr));
}

}  // namespace
}  // namespace nimbrel
