/*
 * Tests the debug drawing, from the calls that draw points, paths, graphs and bounds to the ones
 * that turn them into text. The fixture hooks AppDebug up to its own line drawing and to a list of
 * boxes, and runs a scene on a clock moved by hand. Navigation lines reach the drawing at once,
 * whereas markers are components in the scene that add their outlines when a frame runs, so a test
 * must step the scene before it looks for those. The hooks are shared by the whole process, so the
 * fixture removes them when it ends. The text tests need neither hooks nor scene.
 */
#include "foundation/debug/app_debug.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/config/battle_config.h"
#include "foundation/debug/debug_marker.h"
#include "foundation/records/server_records.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"

namespace nimbrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stand-ins for the navigation's classes, which the debug drawing knows only by their fields.
struct NavNode {
  Vector3 position{0};
  // Not owned, and an entry may be null, which the drawing must pass over.
  std::vector<NavNode*> neighbors;
};
struct SharedNavNode {
  Vector3 position{0};
  // Weak links, so nodes that name each other do not keep each other alive. An empty link counts
  // as no neighbour.
  std::vector<std::weak_ptr<SharedNavNode>> neighbors;
};
struct NavNodePath {
  std::shared_ptr<NavNode> navNode;
  // Null at the last link of the path.
  std::shared_ptr<NavNodePath> next;
};
struct SearchNode {
  Vector3 position{0};
};

class AppDebugTest : public ::testing::Test {
 protected:
  // The clock is declared before the scene, so it already exists when the scene is built on it.
  // The hooks are set in the body, once the drawing and the box list exist too.
  AppDebugTest() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    AppDebug::SetHooks({&drawing, [this](SceneObject& box) { boxes.push_back(&box); }});
  }
  // The hooks point at this fixture's drawing and box list, so they are removed before those
  // members are destroyed.
  ~AppDebugTest() override { AppDebug::SetHooks({}); }

  void Step() {
    time->Advance(1.0 / 60);
    scene.Frame();
  }
  /// The debug lines of one colour, whatever their duration.
  size_t Segments(Color color) const {
    size_t count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& segment : drawing.Segments()) count += segment.color == color;
    return count;
  }
  /// The lines that stay until cleared, as the navigation's lines do.
  std::vector<std::pair<Vector3, Vector3>> Lasting() const {
    std::vector<std::pair<Vector3, Vector3>> lines;
    for (const auto& segment : drawing.Segments()) {
      // kForever is a marker value stored as it stands, so exact equality is right here. One-frame
      // lines have 0 left and are passed over.
      if (segment.remaining == DebugDrawing::kForever) lines.emplace_back(segment.from, segment.to);
    }
    return lines;
  }
  // Lists the shape and position of the markers in the order in which the scene finds them. Tests
  // that compare with ElementsAre depend on that being the order of creation.
  std::vector<std::pair<DebugMarker::Shape, Vector3>> Markers() const {
    std::vector<std::pair<DebugMarker::Shape, Vector3>> markers;
    for (DebugMarker* marker : scene.FindComponents<DebugMarker>(true)) {
      markers.emplace_back(marker->shape, marker->Object().Position());
    }
    return markers;
  }
  // Measures how many segments one sphere outline takes, so the tests keep working if the outline
  // is made finer or coarser. It uses a drawing of its own to leave the fixture's lines alone.
  static size_t SphereOutline() {
    DebugDrawing one;
    one.WireSphere({0, 0, 0}, 1, {});
    return one.Segments().size();
  }
  static size_t BoxOutline() {
    DebugDrawing one;
    one.WireBox({0, 0, 0}, {1, 1, 1}, {});
    return one.Segments().size();
  }

  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
  DebugDrawing drawing;
  // Filled by the box hook. The pointers do not own the objects and are good only while those
  // objects exist.
  std::vector<SceneObject*> boxes;
};

using Shape = DebugMarker::Shape;
using Line = std::pair<Vector3, Vector3>;

TEST_F(AppDebugTest, RaysJoinConsecutivePointsInBlueAndStay) {
  // A single point has no successor to be joined to, so it must leave the drawing empty.
  const std::vector<Vector3> one{{1, 2, 3}};
  AppDebug::CreateRays(one);
  EXPECT_THAT(drawing.Segments(), IsEmpty());

  const std::vector<Vector3> three{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  AppDebug::CreateRays(three);
  EXPECT_THAT(Lasting(), ElementsAre(Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {1, 1, 0})));
  EXPECT_EQ(Segments(AppDebug::kLineColor), 2u);
  EXPECT_THAT(Markers(), IsEmpty());
}

TEST_F(AppDebugTest, APathIsDrawnAHundredSegmentsDeepAtMost) {
  const struct {
    int nodes;
    // A path of n nodes has n - 1 links: 1 gives none and 3 gives 2. With 150 nodes there would be
    // 149, which the limit cuts to 100.
    size_t segments;
  } cases[] = {{1, 0}, {3, 2}, {150, 100}};
  for (const auto& c : cases) {
    drawing.Clear();
    std::shared_ptr<NavNodePath> path;
    // Built from the tail, so the link that follows already exists when a new one is made. The
    // loop ends with node 0, at x = 0, as the head.
    for (int i = c.nodes - 1; i >= 0; --i) {
      auto link = std::make_shared<NavNodePath>();
      link->navNode = std::make_shared<NavNode>(NavNode{{static_cast<float>(i), 0, 0}, {}});
      link->next = path;
      path = link;
    }
    // Clearing the drawing removes lines but not markers, which stay in the scene from one case to
    // the next. The third case starts with 1 + 3 = 4 of them, so the difference is what counts.
    const size_t spheresBefore = Markers().size();
    AppDebug::Draw(*path);
    const auto lines = Lasting();
    ASSERT_EQ(lines.size(), c.segments) << c.nodes;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], Line({static_cast<float>(i), 0, 0}, {static_cast<float>(i + 1), 0, 0}));
    }
    // There is one sphere more than there are segments, since both ends of the path get one: 1, 3
    // and 101 for the three cases.
    EXPECT_EQ(Markers().size() - spheresBefore, c.segments + 1) << c.nodes;
  }
}

TEST_F(AppDebugTest, AGraphGetsASphereAtEachNodeAndALineAndCubeToEachNeighbour) {
  NavNode a{{0, 0, 0}, {}}, b{{5, 0, 0}, {}}, c{{0, 5, 0}, {}};
  a.neighbors = {&b, nullptr, &c};
  b.neighbors = {nullptr, &a};
  // c is left out of the graph, so it gets a cube as a neighbour of a but no sphere of its own. a
  // and b name each other, so their link is drawn twice, once from either end.
  const std::vector<NavNode*> graph{&a, nullptr, &b};
  AppDebug::Draw(graph);
  EXPECT_THAT(Lasting(), ElementsAre(Line({0, 0, 0}, {5, 0, 0}), Line({0, 0, 0}, {0, 5, 0}),
                                     Line({5, 0, 0}, {0, 0, 0})));
  EXPECT_THAT(Markers(),
              ElementsAre(std::pair(Shape::Sphere, Vector3(0, 0, 0)), std::pair(Shape::Cube, b.position),
                          std::pair(Shape::Cube, c.position), std::pair(Shape::Sphere, b.position),
                          std::pair(Shape::Cube, a.position)));

  // Nodes held by shared pointers, with weak links between them, plug in the same way.
  drawing.Clear();
  auto p = std::make_shared<SharedNavNode>(), q = std::make_shared<SharedNavNode>();
  q->position = {0, 0, 9};
  p->neighbors = {q, std::weak_ptr<SharedNavNode>()};
  // q is likewise missing from the list, yet it is reached through p's weak link, which the local
  // variable keeps alive.
  const std::vector<std::shared_ptr<SharedNavNode>> shared{p};
  AppDebug::Draw(shared);
  EXPECT_THAT(Lasting(), ElementsAre(Line({0, 0, 0}, {0, 0, 9})));
}

TEST_F(AppDebugTest, AGridGetsSpheresAndCubesButNoLines) {
  NavNode a{{1, 1, 1}, {}}, b{{2, 1, 1}, {}};
  a.neighbors = {&b, nullptr};
  // The innermost rows differ in length and one has a null cell, so the drawing may assume neither
  // equal rows nor a full grid.
  const std::vector<std::vector<std::vector<NavNode*>>> grid{{{&a, nullptr}}, {{&b}}};
  AppDebug::Draw(grid);
  EXPECT_THAT(drawing.Segments(), IsEmpty());
  EXPECT_THAT(Markers(), ElementsAre(std::pair(Shape::Sphere, a.position), std::pair(Shape::Cube, b.position),
                                     std::pair(Shape::Sphere, b.position)));
}

TEST_F(AppDebugTest, PointsGetSpheresJoinedByLines) {
  const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 4}, {0, 3, 4}};
  AppDebug::Draw(points);
  EXPECT_THAT(Lasting(), ElementsAre(Line({0, 0, 0}, {0, 0, 4}), Line({0, 0, 4}, {0, 3, 4})));
  AppDebug::CreateSpheres(points);
  // Draw has already placed a sphere at each of the three points, and CreateSpheres adds three
  // more.
  EXPECT_EQ(Markers().size(), 6u);
}

TEST_F(AppDebugTest, MarkersOutlineThemselvesEveryFrameWhereTheirObjectIs) {
  AppDebug::CreateSphere({0, 0, 0}, 4);
  const Color red{1, 0, 0, 1};
  AppDebug::CreateSphere({10, 0, 0}, 2, red);
  SceneObject& cube = AppDebug::CreateCube({0, 5, 0});
  EXPECT_EQ(cube.LocalScale(), Vector3(AppDebug::kCubeScale));
  const std::vector<Vector3> line{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  AppDebug::CreateLines(line);
  EXPECT_THAT(drawing.Segments(), IsEmpty()) << "markers draw with the frame";

  Step();
  EXPECT_EQ(Segments(AppDebug::kSphereColor), SphereOutline());
  EXPECT_EQ(Segments(red), SphereOutline());
  // The cube and the line were created without a colour and share the default one, so their
  // segments are counted together.
  EXPECT_EQ(Segments(Color{}), BoxOutline() + 2) << "the cube and the line's two segments";
  float greyReach = 0, redReach = 0;
  for (const auto& segment : drawing.Segments()) {
    // Reach is the largest distance of a segment's start from the sphere's centre. The grey sphere
    // was created with 4 and must reach 2; the red one was created with 2 round (10, 0, 0) and
    // must reach 1.
    if (segment.color == AppDebug::kSphereColor) greyReach = std::max(greyReach, glm::length(segment.from));
    if (segment.color == red) redReach = std::max(redReach, glm::length(segment.from - Vector3(10, 0, 0)));
  }
  EXPECT_NEAR(greyReach, 2, 1e-4) << "a sphere's diameter is its object's scale";
  EXPECT_NEAR(redReach, 1, 1e-4);
  for (const auto& segment : drawing.Segments()) EXPECT_EQ(segment.remaining, 0) << "one frame each";

  // Emptied first, so what is found below was drawn by the next frame alone.
  drawing.Clear();
  cube.SetPosition({0, -5, 0});
  Step();
  float lowest = 0;
  for (const auto& segment : drawing.Segments()) lowest = std::min(lowest, segment.from.y);
  // The grey sphere goes down no further than y = -2, so the lowest point belongs to the cube: its
  // centre at -5 less half its edge.
  EXPECT_FLOAT_EQ(lowest, -5 - AppDebug::kCubeScale / 2) << "the cube is outlined where it went";

  drawing.Clear();
  cube.SetActive(false);
  Step();
  // What is left is the line through three points, which is a marker of its own.
  EXPECT_EQ(Segments(Color{}), 2u) << "a hidden cube draws nothing";

  drawing.Clear();
  scene.LoadScene(SceneData::Parse(R"({"name": "Battle", "objects": []})"));
  Step();
  Step();
  EXPECT_THAT(drawing.Segments(), IsEmpty()) << "markers go with their scene";
}

TEST_F(AppDebugTest, BoundsBecomeAnInvisibleBoxWithACollider) {
  const Bounds bounds{{1, 2, 3}, {4, 5, 6}};
  AppDebug::Draw(bounds);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->Position(), Vector3(1, 2, 3));
  // Bounds hold a centre and half sizes, so the scale is twice the second vector: 4, 5, 6 become
  // 8, 10, 12.
  EXPECT_EQ(boxes[0]->LocalScale(), Vector3(8, 10, 12));
  Step();
  EXPECT_THAT(drawing.Segments(), IsEmpty());
}

TEST_F(AppDebugTest, WithoutDebugLinesNothingIsDrawnAndNothingFails) {
  // Takes away the hooks the fixture has just set, while the scene stays.
  AppDebug::SetHooks({});
  const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}};
  AppDebug::CreateRays(points);
  AppDebug::CreateSpheres(points);
  AppDebug::Draw(Bounds{});
  Step();
  EXPECT_THAT(drawing.Segments(), IsEmpty());
  // The markers live in the scene and do not depend on the hooks. Two come from the points and one
  // from the bounds, as CreateRays places none.
  EXPECT_EQ(Markers().size(), 3u);
}

TEST(AppDebugText, PointsAndNumbersAreJoinedByTwoBlanks) {
  const std::vector<Vector3> vectors{{1, 2, 3}, {-0.5f, 10, 0}, {4.56f, 0, 0}};
  // One decimal is written, with rounding: 4.56 becomes 4.6, and whole numbers keep their .0.
  EXPECT_EQ(AppDebug::VectorsToString(vectors), "(1.0, 2.0, 3.0)  (-0.5, 10.0, 0.0)  (4.6, 0.0, 0.0)");
  const std::vector<int32_t> picks{2, 0, 2};
  // The first list holds indices into the second. They are followed in the given order and may
  // repeat, so 2, 0, 2 writes the last vector twice.
  EXPECT_EQ(AppDebug::VectorsToString(picks, vectors), "(4.6, 0.0, 0.0)  (1.0, 2.0, 3.0)  (4.6, 0.0, 0.0)");
  // With three vectors the last valid index is 2, so 3 is the nearest one outside.
  const std::vector<int32_t> outside{0, 3};
  EXPECT_THROW(AppDebug::VectorsToString(outside, vectors), std::out_of_range);
  const std::vector<int32_t> negative{-1};
  EXPECT_THROW(AppDebug::VectorsToString(negative, vectors), std::out_of_range);
  const std::vector<int32_t> ints{7, -3, 0};
  EXPECT_EQ(AppDebug::IntsToString(ints), "7  -3  0");
  EXPECT_EQ(AppDebug::IntsToString(std::vector<int32_t>{}), "");
  const std::vector<SearchNode> nodes{{{1, 0, 0}}, {{0, 0, 2}}};
  EXPECT_EQ(AppDebug::ToString(nodes), "(1.0, 0.0, 0.0)  (0.0, 0.0, 2.0)");
}

TEST(AppDebugText, ABattleSummaryHasALinePerUserAndTheTotals) {
  auto battle = std::make_shared<BattleConfig>();
  const struct {
    const char* name;
    uint16_t rank;
    int32_t points;
    uint16_t kills, beacons;
  } users[] = {{"A", 1, 10, 2, 1}, {"B", 2, 4, 0, 3}};
  for (const auto& u : users) {
    auto user = std::make_shared<BattleUser>();
    user->Username = u.name;
    user->Rank = u.rank;
    user->BattlePoints = u.points;
    user->KillingEnemiesCount = u.kills;
    user->ControllingBeaconsCount = u.beacons;
    battle->battleUsers.push_back(user);
  }
  EXPECT_EQ(AppDebug::ToString(*battle),
            "A:rank:1:points10:kills:2:beacons:1\nB:rank:2:points4:kills:0:beacons:3\n");
  // The totals add up both users: 10 + 4 points, 2 + 0 kills and 1 + 3 beacons.
  EXPECT_EQ(AppDebug::BattleTotal(*battle), "totalPoints: 14, totalKills: 2, totalBeacons: 4");
  ResUserSetBattleConfig message;
  message.battle = battle;
  EXPECT_EQ(AppDebug::ToString(message), AppDebug::ToString(*battle));

  // Twice 2147483647 is 4294967294, which no 32-bit signed number can hold, so the points must be
  // summed in a wider type.
  battle->battleUsers[0]->BattlePoints = std::numeric_limits<int32_t>::max();
  battle->battleUsers[1]->BattlePoints = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(AppDebug::BattleTotal(*battle), "totalPoints: 4294967294, totalKills: 2, totalBeacons: 4");
}

}  // namespace
}  // namespace nimbrel
