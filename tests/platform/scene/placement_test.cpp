/*
 * Pins the angle and axis conventions of the scene's geometry, then checks that objects obey them.
 * The Euler tests call the free conversion functions and compare turned unit vectors or whole
 * quaternions, while the Placement tests build small hierarchies in the fixture's scene and read
 * world and local values back. The expected numbers take +z as forward, +y as up, and a yaw of 90
 * degrees as turning forward to +x.
 */
#include <gmock/gmock.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/rotation.h"
#include "scene_fixture.h"

namespace nimbrel::testing {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0, kTolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Takes the absolute value because q and -q are the same rotation. Both arguments must have unit
// length.
bool SameRotation(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(a, b)) > 1 - kTolerance;
}

// The mixed rows fix the order. For {90, 90, 0}, pitch takes up to (0, 0, 1) and yaw takes that to
// (1, 0, 0); with yaw first, up would end at (0, 0, 1).
TEST(Euler, TurnsAboutZThenXThenY) {
  const struct {
    glm::vec3 euler;
    glm::vec3 forward, up;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},    {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch: nose down
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},                                         // yaw: to the right
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},                                        // roll
      {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},                                       // pitch first, then yaw
      {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},                                        // roll first, then yaw
  };
  for (const auto& c : cases) {
    const glm::quat rotation = EulerToRotation(c.euler);
    ExpectNear(rotation * glm::vec3(0, 0, 1), c.forward, "forward");
    ExpectNear(rotation * glm::vec3(0, 1, 0), c.up, "up");
  }
}

TEST(Euler, ComeBackFromARotation) {
  // No pitch lies between 90 and 270 degrees, where a different triple describes the same rotation
  // and could come back instead.
  const glm::vec3 cases[] = {{10, 20, 30}, {350, 200, 5}, {45, 0, 300}, {0, 359, 0}, {80, 120, 170}};
  for (const glm::vec3 euler : cases) {
    ExpectNear(RotationToEuler(EulerToRotation(euler)), euler, "round trip");
    ExpectNear(RotationToEuler(EulerToRotation(euler - glm::vec3(360))), euler, "negative angles wrap");
  }
  // Straight down, yaw and roll turn about the same axis: the angles differ but the rotation is the same.
  const glm::quat down = EulerToRotation({90, 30, 20});
  // At pitch 90 the roll of 20 cancels part of the yaw of 30, so the rotation comes back as {90,
  // 10, 0}.
  const glm::vec3 angles = RotationToEuler(down);
  EXPECT_NEAR(angles.x, 90, kTolerance);
  EXPECT_EQ(angles.z, 0);
  EXPECT_TRUE(SameRotation(EulerToRotation(angles), down));
}

TEST(Euler, LookRotationKeepsUpAsUp) {
  const glm::quat look = LookRotation({1, 0, 1});
  ExpectNear(look * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)), "forward");
  ExpectNear(look * glm::vec3(0, 1, 0), {0, 1, 0}, "up");
  // Forward is parallel to up here, which leaves the roll open, so just the direction is checked.
  ExpectNear(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0}, "straight up still points there");
}

using Placement = SceneTest;

TEST_F(Placement, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
  SceneObject& carrier = scene.CreateObject("Carrier");
  carrier.SetPosition({10, 0, 0});
  carrier.SetEulerAngles({0, 90, 0});
  carrier.SetLocalScale(glm::vec3(2));
  SceneObject& camera = scene.CreateObject("Camera");
  camera.SetPosition({1, 2, 3});
  camera.SetEulerAngles({10, 20, 0});

  // Keeping the world placement means recomputing the local one: the offset (-9, 2, 3), turned
  // back by the yaw and halved by the scale, becomes (-1.5, 1, -4.5).
  camera.SetParent(&carrier);
  ExpectNear(camera.Position(), {1, 2, 3}, "world position");
  EXPECT_TRUE(SameRotation(camera.Rotation(), EulerToRotation({10, 20, 0})));
  ExpectNear(camera.LossyScale(), {1, 1, 1}, "world scale");
  ExpectNear(camera.LocalScale(), {0.5f, 0.5f, 0.5f}, "local scale");
  ExpectNear(carrier.InverseTransformPoint(camera.Position()), camera.LocalPosition(), "local position");

  carrier.SetPosition({20, 0, 0});
  ExpectNear(camera.Position(), {11, 2, 3}, "moves with its carrier");

  const glm::vec3 local = camera.LocalPosition();
  // Passing false keeps the local numbers instead, so the camera jumps in the world to (-1.5, 1,
  // -4.5).
  camera.SetParent(nullptr, false);
  ExpectNear(camera.Position(), local, "keeps its local placement");
  EXPECT_EQ(camera.Parent(), nullptr);
  EXPECT_THROW(carrier.SetParent(&carrier), std::invalid_argument);
}

TEST_F(Placement, AxesAndLookAtFollowTheRotation) {
  SceneObject& ship = scene.CreateObject("Ship");
  ship.SetPosition({0, 0, -10});
  ship.LookAt({0, 0, 0});
  ExpectNear(ship.Forward(), {0, 0, 1}, "faces the origin");
  ship.SetEulerAngles({0, 90, 0});
  ExpectNear(ship.Forward(), {1, 0, 0}, "forward");
  ExpectNear(ship.Right(), {0, 0, -1}, "right");
  ExpectNear(ship.Up(), {0, 1, 0}, "up");
  // The point turns to (1, 0, 0) first, and then the ship's position is added.
  ExpectNear(ship.TransformPoint({0, 0, 1}), {1, 0, -10}, "a point ahead");
}

TEST_F(Placement, SearchesFindByPathNameAndTag) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  SceneObject& panel = scene.CreateObject("Panel", &canvas);
  SceneObject& hidden = scene.CreateObject("Hidden", &panel);
  hidden.SetTag("Obstacle");
  hidden.SetActive(false);
  SceneObject& beacon = scene.CreateObject("A");
  beacon.SetTag("Beacon");

  EXPECT_EQ(canvas.FindChild("Panel/Hidden"), &hidden) << "child paths include inactive objects";
  EXPECT_EQ(canvas.FindChild(""), &canvas);
  EXPECT_EQ(canvas.FindChild("Panel/Nope"), nullptr);
  EXPECT_EQ(scene.Find("Canvas/Panel"), &panel);
  EXPECT_EQ(scene.Find("Other/Panel"), nullptr);
  EXPECT_EQ(scene.Find("Hidden"), nullptr) << "the scene's search skips inactive objects";
  EXPECT_EQ(scene.FindAllNamed("Hidden", true).size(), 1u);
  EXPECT_EQ(scene.FindWithTag("Beacon"), &beacon);
  EXPECT_EQ(scene.FindWithTag("Obstacle"), nullptr);
  EXPECT_EQ(canvas.FindInChildren("Hidden", false), nullptr);
  EXPECT_EQ(canvas.FindInChildren("Hidden", true), &hidden);
  EXPECT_EQ(panel.SiblingIndex(), 0u);
  EXPECT_THROW(canvas.Child(3), std::out_of_range);
}

}  // namespace
}  // namespace nimbrel::testing
