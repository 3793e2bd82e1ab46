/*
 * Checks that colliders stay in step with their scene objects and that the Physics queries report
 * the right object, distance and layer. Most tests shoot a ray from the origin along +z at objects
 * placed on or near that axis, so expected distances follow from z positions and half sizes.
 * Queries run straight after a change, with no Step between, so a collider has to be up to date
 * whenever it is asked for.
 */
#include "platform/components/colliders.h"

#include "component_fixture.h"
#include "platform/components/physics.h"

namespace nimbrel {
namespace {

using testing::ComponentTest;

constexpr int kShipLayer = 8;
constexpr uint32_t kObstacles = LayerMask(kObstaclesLayer);
constexpr uint32_t kShips = LayerMask(kShipLayer);

class ColliderTest : public ComponentTest {
 protected:
  // A capsule lying along z, reaching one unit either side of its centre; at z 20 a ray from the
  // origin meets it at 19.
  SceneObject& Ship(glm::vec3 position) {
    SceneObject& ship = scene.CreateObject("Ship");
    ship.SetLayer(kShipLayer);
    ship.SetTag("Player");
    ship.SetPosition(position);
    ship.AddComponent<CapsuleCollider>().SetDirection(2);
    return ship;
  }
  /// The object the ray along +z from the origin meets first, if any.
  static SceneObject* Ahead(uint32_t mask = Physics::kDefaultRaycastLayers) {
    // The default mask leaves out the ignore-ray layer, so tests that need that layer pass a mask
    // of their own.
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, mask);
    return hit ? hit->object : nullptr;
  }
};

TEST_F(ColliderTest, FollowsItsObjectWhereverItMoves) {
  SceneObject& ship = Ship({0, 0, 20});
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &ship);
  EXPECT_NEAR(hit->distance, 19, 1e-3f) << "the capsule's cap, two long along z";
  EXPECT_EQ(hit->collider, ship.GetComponent<CapsuleCollider>());

  // Moved in the middle of a frame, it is met at once where it now is.
  ship.SetPosition({0, 50, 20});
  EXPECT_EQ(Ahead(), nullptr);
  ship.SetPosition({0, 0, 40});
  const auto moved = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->distance, 39, 1e-3f);

  // A child collider moves with its parent, and turns with it.
  SceneObject& rock = scene.CreateObject("Rock", &ship);
  // The ship is at z 40, so the rock is at 40 - 30 = 10 and its near face, half of 4 closer, at 8.
  rock.SetLocalPosition({0, 0, -30});
  rock.AddComponent<BoxCollider>().SetSize({4, 4, 4});
  const auto child = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(child);
  EXPECT_EQ(child->object, &rock);
  EXPECT_NEAR(child->distance, 8, 1e-3f);
  ship.SetEulerAngles({0, 180, 0});  // the rock now lies 30 ahead of the ship, at z 70
  const auto turned = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  // Hits come nearest first: the ship's cap at 39, then the rock's near face at 70 - 2 = 68.
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_EQ(turned[1].object, &rock);
  EXPECT_NEAR(turned[1].distance, 68, 1e-3f);
}

TEST_F(ColliderTest, MasksChooseTheLayersThatCount) {
  SceneObject& ship = Ship({0, 0, 20});
  SceneObject& wall = scene.CreateObject("Wall");
  wall.SetLayer(kObstaclesLayer);
  wall.SetPosition({0, 0, 30});
  wall.AddComponent<BoxCollider>().SetSize({10, 10, 1});

  // The ship stands in front of the wall, so the wall is met just when the mask drops the ship's
  // layer. Neither object is on layer 0, so the last case meets nothing.
  const struct {
    uint32_t mask;
    const SceneObject* met;
  } cases[] = {
      {kAllLayers, &ship},
      {kObstacles, &wall},
      {kShips, &ship},
      {LayerMask(0), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(Ahead(c.mask), c.met) << c.mask;

  // The layer and the tag are the object's, taken again when they change.
  ship.SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(Ahead(), &wall) << "rays at everything pass through the ignore-ray layer";
  EXPECT_EQ(Ahead(LayerMask(kIgnoreRaycastLayer)), &ship);
  ship.SetTag("Dead");
  // The ship is still on the ignore-ray layer, so the mask has to name all layers for the ray to
  // meet it.
  const auto tagged = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, kAllLayers);
  ASSERT_TRUE(tagged);
  EXPECT_EQ(tagged->collider->Native()->Tag(), "Dead");
}

TEST_F(ColliderTest, TakesPartOnlyWhileEnabledOnAnActiveObject) {
  SceneObject& ship = Ship({0, 0, 20});
  auto& capsule = *ship.GetComponent<CapsuleCollider>();
  capsule.SetEnabled(false);
  EXPECT_EQ(Ahead(), nullptr);
  capsule.SetEnabled(true);
  EXPECT_EQ(Ahead(), &ship);
  ship.SetActive(false);
  ship.SetPosition({0, 0, 10});  // moved while out of the world
  EXPECT_EQ(Ahead(), nullptr);
  ship.SetActive(true);
  const auto back = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(back);
  // The position set while inactive counts on return: 10 - 1 = 9.
  EXPECT_NEAR(back->distance, 9, 1e-3f);
  scene.DestroyNow(ship);
  EXPECT_EQ(Ahead(), nullptr);
}

TEST_F(ColliderTest, SweepsAndOverlapsFindTheObject) {
  SceneObject& ship = Ship({3, 0, 20});
  EXPECT_EQ(Ahead(), nullptr);
  // The ship is 3 to the side, out of a thin ray's way, but a sphere of radius 3 brushes its
  // capsule.
  const auto swept = Physics::SphereCast({0, 0, 0}, 3, {0, 0, 1});
  ASSERT_TRUE(swept);
  EXPECT_EQ(swept->object, &ship);
  EXPECT_EQ(Physics::SphereCast({0, 0, 0}, 3, {0, 0, 1}, Physics::kUnlimited, kObstacles), std::nullopt);

  const auto inside = Physics::OverlapCapsule({0, 0, 15}, {0, 0, 25}, 3, kShips);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(&inside[0]->Object(), &ship);
  // A radius of 1 falls short of the capsule, whose axis is 3 away.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 20}, 1, kShips).empty());
}

TEST_F(ColliderTest, TemplatesGiveTheShape) {
  const Template made =
      Template::Parse(R"({"name": "Rock", "layer": 9, "position": [0, 0, 50], "components": [
      {"type": "SphereCollider", "fields": {"radius": 5, "center": [0, 0, -2]}}]})");
  SceneObject& rock = made.Instantiate(scene);
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, kObstacles);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &rock);
  // The centre offset puts the sphere at 50 - 2 = 48, so with radius 5 it spans z 43 to 53.
  EXPECT_NEAR(hit->distance, 43, 1e-3f);
  const ColliderBounds bounds = rock.GetComponent<SphereCollider>()->WorldBounds();
  EXPECT_NEAR(bounds.min.z, 43, 1e-3f);
  EXPECT_NEAR(bounds.max.z, 53, 1e-3f);

  // The copy of a clone has a collider of its own.
  SceneObject& copy = scene.Instantiate(rock);
  rock.SetPosition({0, 0, 200});
  const auto first = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, kObstacles);
  ASSERT_TRUE(first);
  // The original is now far behind, so the nearest hit is the copy, which has stayed where it was
  // cloned.
  EXPECT_EQ(first->object, &copy);
}

}  // namespace
}  // namespace nimbrel
