/*
 * Places boxes, spheres, capsules and meshes in a CollisionWorld and checks which colliders the
 * ray, sweep and overlap queries report, how far away and in what order. Add returns a handle that
 * has to be kept, because dropping it takes the collider out of the world. Changes made through
 * the handle, such as a new placement or layer, show in the next query. Many of the queries look
 * along z from the origin, so expected distances can be read off the z coordinates.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collision_world.h"

namespace nimbrel {
namespace {

constexpr float kNear = 1e-3f;
// The largest finite float: it works as a ray length, while doubling it overflows to infinity,
// which one test uses as a bad scale.
constexpr float kFar = std::numeric_limits<float>::max();
const glm::vec3 kForward(0, 0, 1);

Placement At(glm::vec3 position) {
  // glm's quaternion constructor takes w first, so this is no rotation, with unit scale.
  return {position, glm::quat(1, 0, 0, 0), glm::vec3(1)};
}

std::shared_ptr<const CollisionMesh> Wall(float z) {
  // Two triangles forming a 20 x 20 square facing along z.
  return CollisionMesh::Create({{-10, -10, z}, {10, -10, z}, {10, 10, z}, {-10, 10, z}}, {0, 1, 2, 0, 2, 3});
}

TEST(CollisionWorld, RayMeetsTheNearestColliderOnItsLayers) {
  CollisionWorld world;
  auto obstacle = world.Add(BoxShape{{0, 0, 0}, {2, 2, 2}}, At({0, 0, 10}), kObstaclesLayer, "Obstacle", 7);
  auto ship = world.Add(SphereShape{{0, 0, 0}, 1}, At({0, 0, 5}), 0, "Player", 8);

  // The sphere's near side is at 5 - 1 = 4, in front of the box face at 10 - 1 = 9. The normal
  // points back towards the ray's start.
  auto hit = world.Raycast({0, 0, 0}, kForward, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ship.get());
  EXPECT_EQ(hit->collider->OwnerId(), 8u);
  EXPECT_NEAR(hit->distance, 4, kNear);
  EXPECT_NEAR(hit->point.z, 4, kNear);
  EXPECT_NEAR(hit->normal.z, -1, kNear);

  // The direction is three units long, yet the distance stays 9, so distances are in world units
  // and not multiples of the direction.
  hit = world.Raycast({0, 0, 0}, kForward * 3.0f, 100, LayerMask(kObstaclesLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Tag(), "Obstacle");
  EXPECT_NEAR(hit->distance, 9, kNear);

  // A length of 8.9 stops just short of the face at 9. The next mask leaves out both layers in
  // use, so nothing is met there either.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 8.9f, LayerMask(kObstaclesLayer)));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 100, ~(LayerMask(0) | LayerMask(kObstaclesLayer))));

  ship->SetEnabled(false);
  EXPECT_EQ(world.Raycast({0, 0, 0}, kForward, 100)->collider, obstacle.get());
  ship->SetEnabled(true);
  ship->SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(world.Raycast({0, 0, 0}, kForward, 100, ~LayerMask(kIgnoreRaycastLayer))->collider,
            obstacle.get());
  // Releasing the handle removes the ship, which leaves only the obstacle for the query.
  ship.reset();
  EXPECT_EQ(world.RaycastAll({0, 0, 0}, kForward, 100).size(), 1u);
}

TEST(CollisionWorld, UnlimitedRaysStillHit) {
  CollisionWorld world;
  auto box = world.Add(BoxShape{}, At({0, 0, 50}));
  // An infinite length is easy to get wrong, since 0 times infinity is NaN and would spoil an end
  // point computed from it. The default box is one unit wide, so its face is at 50 - 0.5.
  for (float length : {kFar, std::numeric_limits<float>::infinity()}) {
    const auto hit = world.Raycast({0, 0, 0}, kForward, length);
    ASSERT_TRUE(hit) << length;
    EXPECT_NEAR(hit->distance, 49.5f, kNear);
  }
}

TEST(CollisionWorld, AQueryStartingInsideAColliderDoesNotMeetIt) {
  CollisionWorld world;
  auto rock = world.Add(SphereShape{{0, 0, 0}, 5}, At({0, 0, 0}));
  auto crate = world.Add(BoxShape{{0, 0, 0}, {3, 3, 3}}, At({0, 0, 0}));
  // The origin is inside both shapes, so neither the ray nor the sweep reports them.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 100));
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 1, kForward, 100));
  // The same line the other way round meets it, so a clear-line test looks both ways.
  const auto back = world.Raycast({0, 0, 20}, -kForward, 20);
  ASSERT_TRUE(back);
  // From z 20 the sphere's surface at z 5 is 15 away.
  EXPECT_NEAR(back->distance, 15, kNear);
}

TEST(CollisionWorld, APlacementThatIsNotFiniteIsRefusedAndBreaksNothing) {
  CollisionWorld world;
  auto good = world.Add(BoxShape{}, At({0, 0, 10}));
  auto bad = world.Add(BoxShape{}, At({0, 0, 20}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Position, rotation and scale are each tried with a bad value. SetPlacement answers false and
  // keeps the former placement, as the z of 20 below confirms.
  EXPECT_FALSE(bad->SetPlacement(At({nan, 0, 0})));
  EXPECT_FALSE(bad->SetPlacement({{0, 0, 0}, glm::quat(nan, 0, 0, 0), glm::vec3(1)}));
  EXPECT_FALSE(bad->SetPlacement({{0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(kFar * 2)}));
  EXPECT_EQ(bad->GetPlacement().position.z, 20);
  // Both colliders are still found, so the refused values did not reach the structures that
  // queries search.
  EXPECT_EQ(world.RaycastAll({0, 0, 0}, kForward, 100).size(), 2u);
  EXPECT_FALSE(world.Raycast({nan, 0, 0}, kForward, 100));
  // A zero direction cannot be normalised, so it counts as no hit, as a NaN start does.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, nan).empty());
  // A new collider has no former placement to fall back on, so Add throws where SetPlacement
  // returns false.
  EXPECT_THROW(world.Add(BoxShape{}, At({0, nan, 0})), std::invalid_argument);
}

TEST(CollisionWorld, MovingAColliderMovesWhatQueriesMeet) {
  CollisionWorld world;
  auto ship = world.Add(CapsuleShape{}, At({0, 0, 10}));
  EXPECT_TRUE(world.Raycast({0, 0, 0}, kForward, 100));
  EXPECT_TRUE(ship->SetPlacement(At({30, 0, 10})));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 100));
  EXPECT_TRUE(world.Raycast({30, 0, 0}, kForward, 100));
  // Scaling the owner scales the shape: the capsule's radius 0.5 becomes 2.
  EXPECT_TRUE(ship->SetPlacement({{0, 0, 10}, glm::quat(1, 0, 0, 0), glm::vec3(4)}));
  // At x 1.5 a radius of 2 puts the surface sqrt(4 - 2.25), about 1.32, before the centre, so the
  // distance is about 8.68. With the unscaled radius of 0.5 this ray would miss.
  EXPECT_NEAR(world.Raycast({1.5f, 0, 0}, kForward, 100)->distance, 10 - std::sqrt(4 - 1.5f * 1.5f), 1e-2f);
}

TEST(CollisionWorld, AllHitsGiveEachColliderOnceNearestFirst) {
  CollisionWorld world;
  // Added in the order far, near, middle, so that a result in order of insertion would fail.
  auto far = world.Add(MeshShape{Wall(30)}, At({0, 0, 0}));
  auto near = world.Add(BoxShape{}, At({0, 0, 10}));
  auto middle = world.Add(SphereShape{}, At({0, 0, 20}));
  // The ray crosses the wall at (0.1, 0.1), on the diagonal its two triangles share, so it can
  // touch both and must still give one hit.
  const auto hits = world.RaycastAll({0.1f, 0.1f, 0}, kForward, kFar);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, near.get());
  EXPECT_EQ(hits[1].collider, middle.get());
  EXPECT_EQ(hits[2].collider, far.get());
  EXPECT_NEAR(hits[2].distance, 30, kNear);
  // A mesh's triangles are met from behind as well.
  EXPECT_TRUE(world.Raycast({0, 0, 40}, -kForward, 15));
}

TEST(CollisionWorld, SphereCastsMeetWhatPassesWithinTheirRadius) {
  CollisionWorld world;
  // The boxes span x from 0.7 to 1.7 and from -1.7 to -0.7, leaving a gap around x 0 that a thin
  // ray passes through but a sphere of radius 1 does not.
  auto box = world.Add(BoxShape{}, At({1.2f, 0, 10}), kObstaclesLayer);
  auto other = world.Add(BoxShape{}, At({-1.2f, 0, 20}), 0);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 100));
  const auto hit = world.SphereCast({0, 0, 0}, 1, kForward, 100, LayerMask(kObstaclesLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, box.get());
  // The sphere first touches the box's near edge at x 0.7, z 9.5; sweeps see box edges slightly rounded.
  constexpr float kEdgeRounding = 0.05f;
  EXPECT_NEAR(hit->distance, 9.5f - std::sqrt(1 - 0.7f * 0.7f), kEdgeRounding);
  EXPECT_NEAR(hit->point.x, 0.7f, kEdgeRounding);
  EXPECT_NEAR(hit->point.z, 9.5f, kEdgeRounding);
  EXPECT_EQ(world.SphereCastAll({0, 0, 0}, 1, kForward, 100).size(), 2u);
  // A radius of 0.5 does not reach the nearest edges at 0.7.
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, kForward, 100));
}

TEST(CollisionWorld, OverlapsReportTouchingCollidersButNotNearOnes) {
  CollisionWorld world;
  // The query capsule ends at z 2 and this sphere begins at 1.9, so they overlap by 0.1.
  auto touching = world.Add(SphereShape{{0, 0, 0}, 1}, At({0, 0, 2.9f}), kObstaclesLayer);
  // The centres are 2.02 apart and the radii add up to 2, so a gap of 0.02 must count as no
  // contact.
  auto near = world.Add(SphereShape{{0, 0, 0}, 1}, At({0, 2.02f, 0}), kObstaclesLayer);
  auto otherLayer = world.Add(SphereShape{{0, 0, 0}, 1}, At({0, 0, -2.5f}), 0);
  // A ship's capsule from one ship length behind it to one ahead.
  const auto found = world.OverlapCapsule({0, 0, -1}, {0, 0, 1}, 1, LayerMask(kObstaclesLayer));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], touching.get());
  // Without a mask the sphere on layer 0 is found too, while the one with the gap still is not.
  EXPECT_EQ(world.OverlapCapsule({0, 0, -1}, {0, 0, 1}, 1).size(), 2u);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.1f, LayerMask(kObstaclesLayer)).size(), 1u);
  // A capsule whose ends coincide behaves as a sphere and finds the same number as the query
  // above.
  EXPECT_EQ(world.OverlapCapsule({0, 0, 0}, {0, 0, 0}, 1.1f, LayerMask(kObstaclesLayer)).size(), 1u);
}

TEST(CollisionWorld, BoundsCoverTheTurnedAndScaledShape) {
  CollisionWorld world;
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // In the second row the shape's centre scales with its size: centre 2 and half width 2 give x
  // from 0 to 4. The sphere takes the largest scale, 3, on all axes. The capsule's height of 4
  // includes its caps, and the turn lays it along x, from -2 to 2.
  const struct {
    ColliderShape shape;
    Placement placement;
    glm::vec3 min, max;
  } cases[] = {
      {BoxShape{{0, 0, 0}, {4, 2, 2}}, {{10, 0, 0}, quarterTurn, glm::vec3(1)}, {9, -2, -1}, {11, 2, 1}},
      {BoxShape{{1, 0, 0}, {2, 2, 2}},
       {{0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(2)},
       {0, -2, -2},
       {4, 2, 2}},
      {SphereShape{{0, 0, 0}, 1}, {{0, 5, 0}, quarterTurn, glm::vec3(1, 3, 1)}, {-3, 2, -3}, {3, 8, 3}},
      {CapsuleShape{{0, 0, 0}, 1, 4, 1}, {{0, 0, 0}, quarterTurn, glm::vec3(1)}, {-2, -1, -1}, {2, 1, 1}},
      {MeshShape{Wall(5)}, At({0, 0, 1}), {-10, -10, 6}, {10, 10, 6}},
  };
  for (const auto& c : cases) {
    const auto collider = world.Add(c.shape, c.placement);
    const ColliderBounds bounds = collider->WorldBounds();
    for (int axis = 0; axis < 3; ++axis) {
      // The loop variable refers into the array, so subtracting the array's start gives the row
      // number.
      EXPECT_NEAR(bounds.min[axis], c.min[axis], kNear) << "case " << (&c - cases) << " axis " << axis;
      EXPECT_NEAR(bounds.max[axis], c.max[axis], kNear) << "case " << (&c - cases) << " axis " << axis;
    }
  }
}

TEST(CollisionWorld, RefusesShapesAndMeshesFromBadContent) {
  CollisionWorld world;
  EXPECT_THROW(world.Add(SphereShape{{0, 0, 0}, -1}, At({0, 0, 0})), std::invalid_argument);
  // Layers count from zero, so kLayerCount is the first value out of range.
  EXPECT_THROW(world.Add(BoxShape{}, At({0, 0, 0}), kLayerCount), std::invalid_argument);
  EXPECT_THROW(world.Add(MeshShape{}, At({0, 0, 0})), std::invalid_argument);
  // Index 1 points past the single vertex. The next lines try an index count that is not a
  // multiple of three and a vertex that is not finite.
  EXPECT_THROW(CollisionMesh::Create({{0, 0, 0}}, {0, 0, 1}), std::invalid_argument);
  EXPECT_THROW(CollisionMesh::Create({{0, 0, 0}, {1, 0, 0}}, {0, 1}), std::invalid_argument);
  EXPECT_THROW(CollisionMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, NAN, 0}}, {0, 1, 2}), std::invalid_argument);
}

}  // namespace
}  // namespace nimbrel
