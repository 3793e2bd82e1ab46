// The pilot's blackboard, its level, its target choice, steering, shooting and circling detection,
// each in a small arena of its own.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ai/navigation/nav_arena.h"
#include "ai/pilot/combat.h"
#include "ai/pilot/explore.h"
#include "ai/pilot/follow_target.h"
#include "ai/pilot/pick_target.h"
#include "ai/pilot/prevent_loop.h"
#include "ai/pilot/unfollow_target.h"
#include "battle/weapon.h"
#include "pilot_fixture.h"

namespace nimbrel::testing {
namespace {

using State = Memory::AIStateType;
using Kind = Memory::ObjectType;

/// A weapon of ten shots a second, each taking 10 of its capacity, that fills again with no pause once dry.
std::shared_ptr<WeaponClass> QuickWeapon(float capacity, float recoveredPerSecond) {
  auto weapon = std::make_shared<WeaponClass>();
  weapon->FireMaxCapacity = capacity;
  weapon->FireCapcityLostPerShot = 10;
  weapon->TimeBetweenShots = 0.1f;
  weapon->ShotsRecoveredPerSecond = recoveredPerSecond;
  weapon->FireDepletedHangTime = 0;
  return weapon;
}

// Each threshold runs in a straight line from its level-0 value to its level-1 value and is not
// clamped beyond them. The shooting distance is 30 + 60 * level, so 60 at level 0.5 and 150 at
// level 2; the ammo level is 100 - 90 * level, which gives -80 at level 2.
TEST_F(PilotTest, LevelMovesEveryThresholdBetweenItsEnds) {
  const struct {
    float level;
    float interval, reach, distance, angle, hit, deplete, ammo;
  } cases[] = {
      {0, 5, 25, 30, 5, 0.2f, 0.2f, 100},
      {1, 0, 10000, 90, 30, 1, 0.1f, 10},
      {0.5f, 2.5f, 5012.5f, 60, 17.5f, 0.6f, 0.15f, 55},
      {2, -5, 19975, 150, 55, 1.8f, 0, -80},
  };
  for (const auto& c : cases) {
    AIPlayerView& view = AddPilot(0, c.level, Vector3(0));
    const auto& control = *view.AIControl();
    const auto* pick = control.GetModule<PickTarget>();
    const auto* combat = control.GetModule<Combat>();
    ASSERT_TRUE(pick && combat);
    EXPECT_FLOAT_EQ(pick->MinTimeBetweenPickingTarget(), c.interval) << c.level;
    EXPECT_FLOAT_EQ(pick->MaxSqrDistanceToPickTarget(), c.reach) << c.level;
    EXPECT_FLOAT_EQ(combat->DistanceToShoot(), c.distance) << c.level;
    EXPECT_FLOAT_EQ(combat->AngleToShoot(), c.angle) << c.level;
    EXPECT_FLOAT_EQ(combat->ChanceToHitTarget(), c.hit) << c.level;
    // The expected value is 0 at level 2, where a comparison relative to the value's size would
    // reject the smallest rounding remainder, so an absolute tolerance is used.
    EXPECT_NEAR(combat->ChanceToDepleteShots(), c.deplete, 1e-6) << c.level;
    EXPECT_FLOAT_EQ(combat->AmmoLevelToShootAgain(), c.ammo) << c.level;
  }
}

// The pilot counts itself as a friend and team mate. The beacon belongs to the pilot's own team,
// yet it is neither mate nor enemy: those two answers are for ships only. A null object is
// accepted and counts as OTHER.
TEST_F(PilotTest, MemoryTellsShipsBeaconsAndTheRestApart) {
  AIPlayerView& me = AddPilot(0, 1, Vector3(0));
  AIPlayerView& mate = AddPilot(0, 1, Vector3(10, 0, 0));
  AIPlayerView& enemy = AddPilot(1, 1, Vector3(-10, 0, 0));
  SceneObject& beacon = AddBeacon(Vector3(0, 0, 20), 0);
  SceneObject& rock = AddBox(Vector3(0, 40, 0), Vector3(2));
  const Memory& memory = me.AIControl()->memory();
  const struct {
    const SceneObject* object;
    Kind kind;
    bool mate, enemy;
  } cases[] = {
      {nullptr, Kind::OTHER, false, false},        {&me.Object(), Kind::FRIEND, true, false},
      {&mate.Object(), Kind::FRIEND, true, false}, {&enemy.Object(), Kind::ENEMY, false, true},
      {&beacon, Kind::BEACON, false, false},       {&rock, Kind::OTHER, false, false},
  };
  for (const auto& c : cases) {
    const std::string name = c.object ? c.object->Name() : "none";
    EXPECT_EQ(memory.GetType(c.object), c.kind) << name;
    EXPECT_EQ(memory.IsTeamMate(c.object), c.mate) << name;
    EXPECT_EQ(memory.IsEnemy(c.object), c.enemy) << name;
  }
}

TEST_F(PilotTest, TheTargetPointIsTheExplorePointOrWhereTheTargetIsNow) {
  AIPlayerView& me = AddPilot(0, 1, Vector3(0));
  AIPlayerView& enemy = AddPilot(1, 1, Vector3(0, 0, 50));
  SceneObject& beacon = AddBeacon(Vector3(0, 0, 20));
  Memory& memory = me.AIControl()->memory();
  EXPECT_EQ(memory.GetState().ToString(), "EXPLORING, Target: null, Point: ");
  // Exploring without a chosen point gives an empty answer, not the origin.
  EXPECT_FALSE(memory.GetTargetPoint());
  memory.SetTarget(enemy.Object());
  EXPECT_EQ(memory.GetState().type, State::ATTACK_ENEMY);
  // The enemy moves after it was made the target, so the next check fails if the memory keeps a
  // copy of the position instead of asking the object.
  enemy.Object().SetPosition({5, 6, 7});
  EXPECT_EQ(memory.GetTargetPoint(), Vector3(5, 6, 7));
  memory.SetTarget(beacon);
  EXPECT_EQ(memory.GetState().type, State::ATTACK_BEACON);
  scene.DestroyNow(beacon);
  EXPECT_FALSE(memory.GetTargetPoint()) << "a target that is gone is nowhere";
  // The enemy, now at (5, 6, 7), is the only candidate left. Its squared distance of 110 is well
  // within the level-1 reach of 10000.
  me.UpdateTime(Now());
  EXPECT_EQ(memory.GetTarget().Get(), &enemy.Object()) << "the pilot chooses again";
  // Choosing a point to explore also drops the target, as the text shows.
  memory.Explore(Vector3(1, 2, 3));
  EXPECT_EQ(memory.GetState().ToString(), "EXPLORING, Target: null, Point: (1.0, 2.0, 3.0)");
}

// The switch stops the modules from running but still lets them be created, so lookups by type
// keep working. The enemy stands 20 units off, within reach, and an updating pilot would have
// picked it.
TEST_F(PilotTest, WithUpdatesOffThePilotKeepsItsLastAnswers) {
  auto config = std::make_shared<AIConfigClass>();
  config->EnableAIUpdate = false;
  AIPlayerView& me = AddPilot(0, 1, Vector3(0), config);
  AddPilot(1, 1, Vector3(0, 0, 20));
  me.AIControl()->memory().Direction = {0.5f, -0.25f};
  // The clock stands still here; the frame number supplies the passing time.
  for (int frame = 0; frame < 10; ++frame) me.UpdateTime(Now() + frame * kFrame);
  auto& control = *me.AIControl();
  // The two steering axes come back as x and y, with z filled with 0.
  EXPECT_EQ(control.GetDirection(), Vector3(0.5f, -0.25f, 0));
  EXPECT_FLOAT_EQ(control.GetSpeed(), 7);
  EXPECT_FALSE(control.GetButton1());
  EXPECT_FALSE(control.memory().GetTarget()) << "no module ran";
  EXPECT_EQ(control.GetModule<Explore>() != nullptr, true);
  EXPECT_EQ(me.player->PlayerController().get(), &control);
}

// A nearer beacon does not win outright. One right at the pilot loses to an enemy 20 units away
// (400 squared) but wins against one 25 units away (625 squared), so the beacon carries a handicap
// that lies between the two.
TEST_F(PilotTest, TargetChoiceWeighsBeaconsAgainstEnemies) {
  // Squared distances of the enemy and of the beacon, and what the pilot goes for.
  const struct {
    float enemy, beacon;
    bool takesBeacon;
  } cases[] = {{400, 0, false}, {700, 50, true}, {625, 0, true}};
  for (const auto& c : cases) {
    AIPlayerView& me = AddPilot(0, 1, Vector3(0, 0, 0));
    // The table holds squared distances, hence the roots; 400 and 625 have whole ones, so no
    // rounding blurs the cases nearest the switch.
    AIPlayerView& enemy = AddPilot(1, 1, Vector3(0, 0, std::sqrt(c.enemy)));
    SceneObject& beacon = AddBeacon(Vector3(0, std::sqrt(c.beacon), 0));
    me.UpdateTime(Now());
    const Memory& memory = me.AIControl()->memory();
    EXPECT_EQ(memory.GetTarget().Get(), c.takesBeacon ? &beacon : &enemy.Object())
        << c.enemy << " " << c.beacon;
    // The cases share one scene, so the registry is emptied to keep this case's enemy and beacon
    // from being candidates in the next.
    Registry::Clear();
  }
}

// The team's own beacon is the nearer one, 10 units against 30, so distance alone would pick it.
TEST_F(PilotTest, ABeaconHeldByTheTeamIsNeitherChosenNorKept) {
  AIPlayerView& me = AddPilot(0, 1, Vector3(0));
  SceneObject& ours = AddBeacon(Vector3(0, 0, 10), 0);
  SceneObject& free = AddBeacon(Vector3(0, 0, 30));
  me.UpdateTime(Now());
  Memory& memory = me.AIControl()->memory();
  ASSERT_EQ(memory.GetTarget().Get(), &free);
  (void)ours;
  // The cast relies on AddBeacon having given the view a Beacon as its model.
  const auto beacon =
      std::static_pointer_cast<Beacon>(Registry::Beacons().Find(Ref<SceneObject>(&free))->Get()->Model());
  // With this both beacons are held by the team and there is no enemy, so nothing remains to be
  // chosen instead.
  beacon->SetTeamId(0);
  me.UpdateTime(Now() + 0.1f);
  EXPECT_TRUE(memory.IsExploring()) << "the taken beacon is given up at the next check";
}

TEST_F(PilotTest, ACircledEnemyIsIgnoredForAWhileAndAnUnseenOneIsGivenUp) {
  const struct {
    bool wall;  // between the pilot and its enemy
    // Seconds from the start of the case: when the target must be gone, and when it must be the
    // target again.
    float dropAfter, backBy;
  } cases[] = {{false, 0.1f, 6.1f}, {true, 4.2f, 4.3f}};
  for (const auto& c : cases) {
    // The wall fills x 4 to 6, between the pilot at 0 and the enemy at 10. Nothing here removes it
    // from the shared scene, so the case without a wall has to come first.
    if (c.wall) AddBox(Vector3(5, 0, 0), Vector3(2, 20, 20));
    Step();
    AIPlayerView& me = AddPilot(0, 1, Vector3(0));
    AIPlayerView& enemy = AddPilot(1, 1, Vector3(10, 0, 0));
    Memory& memory = me.AIControl()->memory();
    auto& pick = *me.AIControl()->GetModule<PickTarget>();
    auto& unfollow = *me.AIControl()->GetModule<UnfollowTarget>();
    const float start = Now();
    // Only these two modules run, choosing before giving up, so steering and combat cannot change
    // the memory between the checks.
    const auto frame = [&](float at) {
      pick.Update(start + at);
      unfollow.Update(start + at);
    };
    frame(0);
    ASSERT_EQ(memory.GetTarget().Get(), &enemy.Object());
    if (!c.wall) {
      // Raised by hand, because the module that detects circling is not run here.
      memory.IsLoopingWithEnemy = true;
    } else {
      frame(3.9f);
      EXPECT_FALSE(memory.IsUnfollow) << "out of sight for less than the wait";
      frame(4.1f);
      EXPECT_TRUE(memory.IsUnfollow);
    }
    frame(c.dropAfter);
    EXPECT_TRUE(memory.IsExploring()) << c.wall;
    // Both flags must be cleared with the drop, or the next target would be given up for the last
    // one's reason.
    EXPECT_FALSE(memory.IsLoopingWithEnemy || memory.IsUnfollow);
    if (!c.wall) {
      frame(2.9f);
      EXPECT_FALSE(memory.GetTarget()) << "the circled enemy is ignored for at least three seconds";
    }
    frame(c.backBy);
    EXPECT_EQ(memory.GetTarget().Get(), &enemy.Object()) << c.wall;
    Registry::Clear();
  }
}

// Up to 600 frames, ten seconds of flight. A control needs at least 20 frames to go from 0 to full
// deflection at 0.05 a frame.
TEST_F(PilotTest, ControlsTurnGentlyTowardThePointAndSettle) {
  AIPlayerView& me = AddPilot(0, 1, Vector3(0));
  Memory& memory = me.AIControl()->memory();
  memory.Explore(Vector3(60, 20, 10));  // behind the right wing and above
  // Taken before the first update, so the very first change is held to the same limit.
  glm::vec2 last = memory.Direction;
  float largestYaw = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    Step();
    me.UpdateTime(Now());
    const glm::vec2 now = memory.Direction;
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_LE(std::fabs(now[axis]), 1.0f);
      const float change = std::fabs(now[axis] - last[axis]);
      // A control moves by one step, or snaps to zero from within two.
      EXPECT_TRUE(change <= 0.05f + 1e-5f || (now[axis] == 0 && change < 0.1f)) << frame << " " << axis;
    }
    largestYaw = std::max(largestYaw, now.x);
    last = now;
    // Once the point is reached it no longer guides the steering, so later frames would say
    // nothing about it.
    if (memory.GetExploredCount() > 0) break;
  }
  EXPECT_GT(largestYaw, 0.5f) << "the point lies to the right";
  // The comparison adds 0 or 1 to the count: it is enough that the point was counted as explored
  // or that the ship ended within 20 units of it.
  EXPECT_GT(memory.GetExploredCount() + (glm::distance(me.Object().Position(), Vector3(60, 20, 10)) < 20), 0);
}

// The fixture leaves the default graph unset. The wall spans z 19 to 21 on the direct line, and
// the way point is still the final point itself, with no list of way points behind it.
TEST_F(PilotTest, WithoutAGraphThePilotSteersStraightAtItsPoint) {
  AddBox(Vector3(0, 0, 20), Vector3(10, 10, 2));
  AIPlayerView& me = AddPilot(0, 1, Vector3(0));
  Memory& memory = me.AIControl()->memory();
  memory.Explore(Vector3(0, 0, 40));  // behind the wall
  me.UpdateTime(Now());
  const auto* follow = me.AIControl()->GetModule<FollowTarget>();
  EXPECT_EQ(follow->WayPoint(), Vector3(0, 0, 40));
  EXPECT_FALSE(follow->Waypoints());
  EXPECT_EQ(memory.CurrentWayPoint, Vector3(0, 0, 40)) << "the debug window shows the steered point";
}

// Covers the road from scene to graph: first what is read as an obstacle and with which bounds,
// then the spawn limits, then a graph built from that reading on demand.
TEST_F(PilotTest, AGraphAskedForBeforeAnyIsSetIsBuiltOverTheScene) {
  SceneObject& rock = AddBox(Vector3(0, 0, 20), Vector3(20, 20, 4));
  // The tag on the parent makes the obstacle and the child supplies its bounds: the plate at x 30
  // with size 4 ends at x 32. The plate has no tag and is not listed on its own.
  SceneObject& hull = scene.CreateObject("Hull");  // its collider sits on a child
  hull.SetTag("Obstacle");
  SceneObject& plate = scene.CreateObject("Plate", &hull);
  plate.SetLayer(kObstaclesLayer);
  plate.SetPosition(Vector3(30, 0, 0));
  plate.SetLocalScale(Vector3(4, 4, 4));
  plate.AddComponent<BoxCollider>();
  // Tagged but without a collider: it is listed as the third obstacle, with empty bounds.
  SceneObject& bare = scene.CreateObject("Marker");
  bare.SetTag("Obstacle");
  AddBox(Vector3(-40, 0, 0), Vector3(2, 2, 2)).SetActive(false);
  Step();

  const NavArena arena = ReadSceneArena(scene);
  EXPECT_FALSE(arena.spawnLimits);
  ASSERT_EQ(arena.obstacles.size(), 3u) << "the inactive rock is left out";
  const auto find = [&](const std::string& name) {
    for (const NavObstacle& obstacle : arena.obstacles)
      if (obstacle.name == name) return obstacle;
    // An unknown name records a failure and yields a blank obstacle, so callers can test its
    // collider without a special case.
    ADD_FAILURE() << name;
    return NavObstacle{};
  };
  ASSERT_TRUE(find(rock.Name()).collider);
  EXPECT_EQ(find(rock.Name()).collider->min, Vector3(-10, -10, 18));
  ASSERT_TRUE(find("Hull").collider);
  EXPECT_EQ(find("Hull").collider->max, Vector3(32, 2, 2));
  EXPECT_FALSE(find("Marker").collider);

  SceneObject& limits = scene.CreateObject("SpawnLimits");
  limits.SetPosition(Vector3(5, 0, 5));
  limits.SetLocalScale(Vector3(100, 50, 100));
  // The limits are found through the registry, so the scene has to be read again after this.
  Registry::Add(limits);
  const NavArena limited = ReadSceneArena(scene);
  ASSERT_TRUE(limited.spawnLimits);
  EXPECT_EQ(limited.spawnLimits->position, Vector3(5, 0, 5));
  EXPECT_EQ(limited.spawnLimits->scale, Vector3(100, 50, 100));

  // The default graph, asked for with none set, is built over this scene, round its rocks.
  NavBuilder::SetArenaSource([this]() -> std::optional<NavArena> { return ReadSceneArena(scene); });
  const auto mesh = NavBuilder::GetDefault(false);
  // The source holds this test's `this` pointer in process-wide state, so it is taken back as soon
  // as the graph is built and cannot outlive the fixture.
  NavBuilder::SetArenaSource({});
  ASSERT_TRUE(mesh);
  ASSERT_FALSE(mesh->Mesh().empty());
  for (const auto& node : mesh->Mesh()) {
    const Vector3 p = node->Position();
    // No node may lie strictly inside the rock, which spans -10 to 10 in x and y and 18 to 22 in
    // z. Nodes on its surface are allowed.
    EXPECT_FALSE(std::fabs(p.x) < 10 && std::fabs(p.y) < 10 && std::fabs(p.z - 20) < 2) << node->ToString();
    // The limits are centred on x 5 and 100 wide, so x must stay within -45 to 55.
    EXPECT_LE(std::fabs(p.x - 5), 50.0f) << "inside the spawn limits";
  }
}

TEST_F(PilotTest, PathsLeadRoundAWallAndAnAnswerForAGonePilotIsDropped) {
  AddBox(Vector3(0, 0, 20), Vector3(30, 30, 2));
  Step();
  NavArena arena;
  const CollisionWorld& world = scene.Service<SceneColliders>().World();
  // This pointer shares an empty owner: it refers to the scene's collision world without keeping
  // it alive. The scene must therefore outlast the builder and its graph, which it does, as the
  // fixture drops the default graph before its members go.
  arena.world = std::shared_ptr<const CollisionWorld>(std::shared_ptr<void>(), &world);
  // Entered by hand, so the bounds have to match the box above: 30 wide and high, and 2 deep round
  // z 20.
  arena.obstacles.push_back({"Rock", ColliderBounds{{-15, -15, 19}, {15, 15, 21}}});
  NavBuilder builder(arena, 10);
  NavBuilder::SetDefault(builder.GetNavMesh());

  AIPlayerView& gone = AddPilot(0, 1, Vector3(2, 0, 0));
  AIPlayerView& me = AddPilot(0, 1, Vector3(0));
  gone.AIControl()->memory().Explore(Vector3(0, 0, 40));
  me.AIControl()->memory().Explore(Vector3(0, 0, 40));
  gone.UpdateTime(Now());  // asks first
  me.UpdateTime(Now());
  // The pilot goes while its search is still pending. Its answer is drained ahead of the other
  // pilot's, so a failure there would show before the wait below ends.
  scene.DestroyNow(gone.Object());
  const auto* follow = me.AIControl()->GetModule<FollowTarget>();
  // The answers come back in order: the gone pilot's is dropped, then this one's is used.
  ASSERT_TRUE(WaitForAnswers(*builder.GetNavMesh(), [&] { return follow->Waypoints().has_value(); }));
  EXPECT_GE(follow->Waypoints()->size(), 2u) << "round the wall, not through it";
}

// Turning counts as circling when both windows hold nearly the same turn and that turn is not
// zero. A difference of 0.15 still passes as the same, 0.25 does not, and flying straight in both
// windows is no loop.
TEST_F(PilotTest, CirclingIsTheSameTurnInBothWindows) {
  const struct {
    glm::vec2 first, second;
    bool loop;
  } cases[] = {
      {{1, 0}, {1, 0}, true},
      {{0, 0}, {0, 0}, false},
      {{0.5f, 0}, {0.65f, 0}, true},
      {{0.5f, 0}, {0.75f, 0}, false},
  };
  for (const auto& c : cases) {
    AIPlayerView& me = AddPilot(0, 1, Vector3(0));
    Memory& memory = me.AIControl()->memory();
    auto* loop = me.AIControl()->GetModule<PreventLoop>();
    float t = 100;
    bool raised = false;
    // Two windows of ten samples 0.2 s apart with a pause between, then the evaluation.
    for (int frame = 0; frame < 6 * 60; ++frame, t += static_cast<float>(kFrame)) {
      // Frame 150 is 2.5 s in, after the two seconds of the first window, so each window sees one
      // direction only.
      memory.Direction = frame < 150 ? c.first : c.second;
      // Cleared before each update, so a raised flag was raised in this very frame; `raised`
      // remembers it over the run.
      memory.IsLoopingWithPoint = false;
      loop->Update(t);
      raised = raised || memory.IsLoopingWithPoint;
    }
    EXPECT_EQ(raised, c.loop) << c.first.x << " " << c.second.x;
    Registry::Clear();
  }
}

// At level 0 the pilot would wait for 100 before shooting again, but this weapon holds 30, three
// shots' worth. The wait has to be cut to the capacity, or the pilot would stay silent for good
// after its first stop.
TEST_F(PilotTest, APilotWaitsForNoMoreCapacityThanItsWeaponHolds) {
  const auto small = QuickWeapon(30, 10);
  AIPlayerView& me = AddPilot(0, 0, Vector3(0), std::make_shared<AIConfigClass>(), small);
  AIPlayerView& enemy = AddPilot(1, 0, Vector3(0, 0, 20));
  // Keeps the enemy alive through 29 seconds of fire; a destroyed one would send the pilot
  // exploring and end the shooting.
  enemy.player->SetHealth(1e9f);
  Memory& memory = me.AIControl()->memory();
  auto* combat = me.AIControl()->GetModule<Combat>();
  memory.SetTarget(enemy.Object());
  int shotsAfterFirstStop = 0;
  bool stopped = false;
  for (float t = 1; t < 30; t += static_cast<float>(kFrame)) {
    memory.SetTarget(enemy.Object());
    combat->Update(t);
    stopped = stopped || combat->WaitingForAmmoRecovery();
    if (stopped) {
      EXPECT_LE(combat->AmmoLevelToShootAgain(), small->FireMaxCapacity);
      // Adds one for each frame spent shooting, so it counts frames, not shots fired.
      shotsAfterFirstStop += memory.IsShooting;
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_GT(shotsAfterFirstStop, 3) << "the level-0 wait of 100 would never come with a weapon of 30";
}

// The ends may come in rising, falling or equal order; the level waited for has to lie between the
// smaller and the larger, and the update must not throw. The weapon holds 200, more than either
// end, so its capacity does not narrow the range.
TEST_F(PilotTest, APilotWaitsForALevelBetweenTheAmmoEndsInWhicheverOrderTheyCome) {
  const struct { float min, max; } cases[] = {{10, 100}, {100, 10}, {40, 40}};
  for (const auto& c : cases) {
    auto config = std::make_shared<AIConfigClass>();
    config->Combat->MinAmmoLevelToShootAgain = c.min;
    config->Combat->MaxAmmoLevelToShootAgain = c.max;
    AIPlayerView& me = AddPilot(0, 0, Vector3(0), config, QuickWeapon(200, 40));
    AIPlayerView& enemy = AddPilot(1, 0, Vector3(0, 0, 20));
    enemy.player->SetHealth(1e9f);
    Memory& memory = me.AIControl()->memory();
    auto* combat = me.AIControl()->GetModule<Combat>();
    int stops = 0;
    bool waiting = false;
    for (float t = 1; t < 30; t += static_cast<float>(kFrame)) {
      memory.SetTarget(enemy.Object());
      ASSERT_NO_THROW(combat->Update(t)) << c.min << " to " << c.max;
      // Looks only at the frame in which waiting begins, so one long wait counts as one stop.
      if (combat->WaitingForAmmoRecovery() && !waiting) {
        ++stops;
        EXPECT_GE(combat->AmmoLevelToShootAgain(), std::min(c.min, c.max)) << c.min << " to " << c.max;
        EXPECT_LE(combat->AmmoLevelToShootAgain(), std::max(c.min, c.max)) << c.min << " to " << c.max;
      }
      waiting = combat->WaitingForAmmoRecovery();
    }
    // A second stop is possible only if the first wait ended, which shows that the level was
    // reached.
    EXPECT_GT(stops, 1) << c.min << " to " << c.max << ": the pilot stopped and shot again";
    Registry::Clear();
  }
}

// Level 0 allows 30 units and 5 degrees. The second enemy fails on distance alone, being straight
// ahead, and the fourth on angle alone, being only about 26 units away.
TEST_F(PilotTest, APilotShootsOnlyInsideItsCone) {
  const struct {
    Vector3 enemy;
    bool shoots;
  } cases[] = {
      {{0, 0, 29}, true},   // within 30 units, straight ahead
      {{0, 0, 31}, false},  // beyond the level-0 distance
      {{2, 0, 28}, true},   // about 4 degrees off
      {{4, 0, 26}, false},  // about 9 degrees off
  };
  for (const auto& c : cases) {
    AIPlayerView& me = AddPilot(0, 0, Vector3(0));
    AIPlayerView& enemy = AddPilot(1, 0, c.enemy);
    Memory& memory = me.AIControl()->memory();
    memory.SetTarget(enemy.Object());
    // A single update has to decide, with no earlier frames to aim or warm up in.
    me.AIControl()->GetModule<Combat>()->Update(1);
    EXPECT_EQ(memory.IsShooting, c.shoots) << VectorText(c.enemy);
    Registry::Clear();
  }
}

// Only the enemy's player is destroyed; its object stays in the scene 10 units ahead, so the
// target still resolves and lies in the cone. Combat runs alone here and must notice the loss
// itself and drop the target.
TEST_F(PilotTest, ADestroyedEnemyInTheConeSendsThePilotExploring) {
  AIPlayerView& me = AddPilot(0, 0, Vector3(0));
  AIPlayerView& enemy = AddPilot(1, 0, Vector3(0, 0, 10));
  enemy.player->Destroy();
  Memory& memory = me.AIControl()->memory();
  memory.SetTarget(enemy.Object());
  me.AIControl()->GetModule<Combat>()->Update(1);
  EXPECT_TRUE(memory.IsExploring());
  EXPECT_FALSE(memory.IsShooting);
}

}  // namespace
}  // namespace nimbrel::testing
