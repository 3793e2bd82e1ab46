// The run-time builder over box arenas, the default mesh and the pool of free points.
#include "ai/navigation/nav_builder.h"

#include <gtest/gtest.h>

#include <set>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "ai/navigation/nav_clear_point_provider.h"
#include "nav_arena_fixture.h"

namespace nimbrel {
namespace {

// Runs the navigation builder over small arenas whose right answers are known by hand. One group
// checks the grid bounds and the shape of a built mesh: near obstacles, outside them and in one
// piece. Another checks how separate pieces are linked. The rest follow the default mesh, which is
// static state in the builder: an arena source builds it on demand, a stored mesh replaces it, the
// pool of free points reads it, and a battle may release it. Tests that touch that state hold a
// guard which empties it when they end.
constexpr int kStep = 10;

// Clamping moves p to the closest point of the box, so the distance is 0 for a point inside or on
// it. That is why the tests check for points inside a box separately.
float DistanceToBox(Vector3 p, const ColliderBounds& box) {
  return glm::distance(p, glm::clamp(p, box.min, box.max));
}

/// Drops the default mesh when a test is done with it.
struct DefaultMeshGuard {
  ~DefaultMeshGuard() {
    NavBuilder::SetDefault(nullptr);
    // The sources capture locals of a test by reference, so none may stay installed for the next
    // test to call.
    NavBuilder::SetArenaSource({});
  }
};

// A grid has one node more than it has steps: 100 / 10 + 1 = 11 and 50 / 10 + 1 = 6. Around
// obstacles the box grows by 80 along each axis and is rounded up to whole steps, so 95 + 80 = 175
// becomes 180, with 19 nodes. An arena with nothing in it is left with the margin alone, 80 each
// way.
TEST(NavBuilder, BoundsFollowTheSpawnLimitsOrTheObstaclesWithAMargin) {
  test::BoxArena obstacles;
  obstacles.AddBox({0, 0, 0}, {95, 20, 40});
  NavArena limited;
  limited.spawnLimits = NavArena::SpawnLimits{{0, 0, 0}, {100, 50, 100}};
  const struct {
    NavArena arena;
    Vector3 size;
    int x, y, z;
  } cases[] = {
      {limited, {100, 50, 100}, 11, 6, 11},
      {obstacles.Arena(), {180, 100, 120}, 19, 11, 13},
      {NavArena{}, {80, 80, 80}, 9, 9, 9},
  };
  for (const auto& c : cases) {
    int x, y, z;
    const NavBounds bounds = NavBuilder::GetNavBounds(c.arena, x, y, z, kStep, NavBuilder::kBackoff);
    EXPECT_EQ(bounds.Size(), c.size);
    EXPECT_EQ(std::tie(x, y, z), std::tie(c.x, c.y, c.z));
  }
  int x, y, z;
  EXPECT_THROW(NavBuilder::GetNavBounds(limited, x, y, z, 0, NavBuilder::kBackoff), std::invalid_argument);
  // At a step of 10 this asks for about 1e8 nodes along each axis. Each count fits an int but
  // their product, about 1e24, does not, so the request has to be refused before anything is
  // allocated.
  limited.spawnLimits->scale = {1e9f, 1e9f, 1e9f};
  EXPECT_THROW(NavBuilder::GetNavBounds(limited, x, y, z, kStep, NavBuilder::kBackoff),
               std::invalid_argument);
}

TEST(NavBuilder, KeepsOnePieceOfNodesNearObstaclesAndNoneInside) {
  test::BoxArena arena;
  arena.AddBox({-25, -15, -25}, {-5, 5, -5});
  arena.AddBox({10, 0, 10}, {30, 30, 20});
  arena.AddBox({-30, 20, 15}, {-15, 35, 30});
  NavBuilder builder(arena.Arena(), kStep);
  const auto& mesh = builder.GetNavMesh();
  ASSERT_TRUE(mesh);
  const NavNodes& nodes = mesh->Mesh();
  ASSERT_GT(nodes.size(), 30u);
  EXPECT_LT(nodes.size(), builder.FullNav().size() / 2);  // open volume collapsed
  // Neighbours are raw pointers, so membership is checked by address; a link to a node the mesh
  // does not own would dangle once the full grid is gone.
  std::set<const NavNode*> members;
  for (const auto& node : nodes) members.insert(node.get());
  for (const auto& node : nodes) {
    EXPECT_FALSE(arena.Inside(node->Position())) << node->ToString();
    float nearest = 1e9f;
    for (const ColliderBounds& box : arena.boxes)
      nearest = std::min(nearest, DistanceToBox(node->Position(), box));
    EXPECT_LE(nearest, 2 * kStep + 1) << node->ToString();
    // Has to be read before the tagging below, which overwrites the marks.
    EXPECT_EQ(node->OperationTagId(), 0);
    for (NavNode* n : node->Neighbors())
      EXPECT_TRUE(!n || members.contains(n)) << "a link out of the mesh from " << node->ToString();
  }
  // One piece: a search id reaches every node from the first.
  const int32_t id = NavNode::GetNewOperationTagId();
  nodes.front()->TagAllConnected(id);
  for (const auto& node : nodes) EXPECT_EQ(node->OperationTagId(), id) << node->ToString();
  // And the builder's answer is searchable end to end.
  EXPECT_TRUE(mesh->FindPath(nodes.front()->Position(), nodes.back()->Position()));
}

TEST(NavBuilder, NothingToKeepGivesNoMesh) {
  test::BoxArena empty;
  // By the bounds test an arena without obstacles still gets a 9 x 9 x 9 grid, so the missing mesh
  // comes from having no obstacle to stay near, not from having no volume.
  NavBuilder builder(empty.Arena(), kStep);
  EXPECT_FALSE(builder.GetNavMesh());
}

TEST(NavBuilder, MergingLinksTheNearestClearPairFromBothSides) {
  test::BoxArena arena;
  auto a = std::make_shared<NavNode>(Vector3(0, 0, 0));
  auto b = std::make_shared<NavNode>(Vector3(0, 0, 30));
  auto far = std::make_shared<NavNode>(Vector3(0, 0, 90));
  // With no boxes in the world every line is clear, and distance alone decides: a and b are 30
  // apart, a and far 90. The distance between b and far does not count, since they belong to the
  // same piece.
  NavBuilder::MergeMeshes(*arena.world, {{a}, {b, far}});
  EXPECT_EQ(a->Front(), b.get());
  EXPECT_EQ(b->Back(), a.get());
  EXPECT_EQ(b->Front(), a.get());  // the second pass links the same pair again
  EXPECT_EQ(a->Back(), b.get());
  EXPECT_EQ(far->CountNeighbors(), 0);
  EXPECT_EQ(NavBuilder::MergeMeshes(*arena.world, {a}, {}, 10), 0);

  // Candidates met in descending order of length: only the last, shortest one is kept and linked.
  auto c = std::make_shared<NavNode>(Vector3(0, 50, 0));
  // d1 lies 40 from c and d2 lies 20, so the longer candidate is met first and must give way.
  auto d1 = std::make_shared<NavNode>(Vector3(0, 90, 0));
  auto d2 = std::make_shared<NavNode>(Vector3(0, 70, 0));
  EXPECT_EQ(NavBuilder::MergeMeshes(*arena.world, {c}, {d1, d2}, 10), 1);
  EXPECT_EQ(d2->CountNeighbors(), 1);
  EXPECT_EQ(d1->CountNeighbors(), 0);
}

TEST(NavBuilder, DefaultMeshIsBuiltOnceAndFeedsTheFreePointPool) {
  DefaultMeshGuard guard;
  test::BoxArena arena;
  arena.AddBox({-10, -10, -10}, {10, 10, 10});
  int asked = 0;
  NavBuilder::SetArenaSource([&]() -> std::optional<NavArena> {
    ++asked;
    return arena.Arena();
  });
  // Starts from an empty default, so that the next call has to ask the source.
  NavBuilder::SetDefault(nullptr);
  const auto built = NavBuilder::GetDefault(false);
  ASSERT_TRUE(built);
  EXPECT_EQ(NavBuilder::GetDefault(false), built);
  EXPECT_EQ(asked, 1);

  Random random(3);
  NavClearPointProvider pool(random);
  const int count = pool.CountPoints();
  ASSERT_EQ(count, static_cast<int>(built->Mesh().size()));
  // Collects distinct positions; a point handed out twice would leave the set smaller than the
  // count.
  std::set<std::tuple<float, float, float>> handedOut;
  for (int i = 0; i < count; ++i) {
    const Vector3 p = pool.GetSpawnPoint();
    handedOut.insert({p.x, p.y, p.z});
  }
  EXPECT_EQ(static_cast<int>(handedOut.size()), count);  // each node once
  // The origin lies inside the box, where no node is kept, so this answer can't be mistaken for a
  // node.
  EXPECT_EQ(pool.GetSpawnPoint(), Vector3(0));

  auto stored = std::make_shared<NavMesh>(NavNodes{}, arena.world);
  NavBuilder::SetDefault(stored);
  EXPECT_EQ(NavBuilder::GetDefault(false), stored);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(NavClearPointProvider(random).CountPoints(), 0);
}

TEST(NavBuilder, ASmallPoolWarnsAndOnceDrainedHandsOutTheOrigin) {
  DefaultMeshGuard guard;
  test::BoxArena arena;
  NavNodes nodes;
  // Starts at x = 1 to keep the origin free, as the origin is the sign of a drained pool.
  for (int i = 0; i < 99; ++i) nodes.push_back(std::make_shared<NavNode>(Vector3(i + 1, 0, 0)));
  NavBuilder::SetDefault(std::make_shared<NavMesh>(nodes, arena.world));
  std::vector<std::pair<LogLevel, std::string>> lines;
  // Installed before the pool is made, because the lines expected here are written by its
  // constructor.
  Logger::SetEngineSink([&lines](LogLevel level, const std::string& line) {
    if (line.find("NavMeshClearPointProvider") != std::string::npos) lines.emplace_back(level, line);
  });
  Random random(5);
  NavClearPointProvider pool(random);
  Logger::SetEngineSink({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, LogLevel::DEBUG);
  EXPECT_EQ(lines[1].first, LogLevel::WARN);
  for (const auto& line : lines) EXPECT_NE(line.second.find("There are 99 NavNodes"), std::string::npos);
  for (int i = 0; i < 99; ++i) EXPECT_NE(pool.GetSpawnPoint(), Vector3(0));
  EXPECT_EQ(pool.GetSpawnPoint(), Vector3(0)) << "the 100th call";
}

TEST(NavBuilder, ABattleLetsGoOfItsOwnGraphOnlyWhileItIsTheDefault) {
  DefaultMeshGuard guard;
  test::BoxArena arena;
  // No arena to build over: a dropped default stays empty instead of being built anew.
  NavBuilder::SetArenaSource([]() -> std::optional<NavArena> { return std::nullopt; });
  auto ended = std::make_shared<NavMesh>(NavNodes{}, arena.world);
  auto later = std::make_shared<NavMesh>(NavNodes{}, arena.world);
  const std::weak_ptr<NavMesh> endedWeak = ended;

  NavBuilder::SetDefault(ended);
  NavBuilder::ReleaseDefault(later);  // another battle's graph leaves this one alone
  EXPECT_EQ(NavBuilder::GetDefault(false), ended);
  NavBuilder::ReleaseDefault(ended);
  EXPECT_EQ(NavBuilder::GetDefault(false), nullptr);
  // Drops the test's own reference, so the weak pointer now tells whether the builder still holds
  // one.
  ended.reset();
  EXPECT_TRUE(endedWeak.expired());  // nothing else keeps it, so its worker is joined here

  // The graph of a battle that ended before the next began is long gone; the next one's stays.
  NavBuilder::SetDefault(later);
  // An expired pointer locks to null and must not count as a match for the current default.
  NavBuilder::ReleaseDefault(endedWeak);
  EXPECT_EQ(NavBuilder::GetDefault(false), later);
}

}  // namespace
}  // namespace nimbrel
