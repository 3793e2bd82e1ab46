/*
 * Checks how the rig closes on a target, which update moves it and what it does without a target.
 * The fixture puts the rig at the origin and the ship 100 along z, so Gap() starts at 100 and
 * shrinks as the rig follows.
 */
#include "platform/components/follow_camera_rig.h"

#include <glm/geometric.hpp>

#include "component_fixture.h"

namespace nimbrel {
namespace {

using testing::ComponentTest;

class FollowRigTest : public ComponentTest {
 protected:
  FollowRigTest()
      : ship(scene.CreateObject("Ship")),
        rig(scene.CreateObject("CameraPivot").AddComponent<FollowCameraRig>()) {
    ship.SetPosition({0, 0, 100});
    rig.SetTarget(&ship);
  }
  float Gap() const { return glm::length(rig.Object().Position() - ship.Position()); }

  SceneObject& ship;
  FollowCameraRig& rig;
};

TEST_F(FollowRigTest, ClosesOnItsTargetSmoothly) {
  Step();  // the first frame starts the clock
  EXPECT_EQ(Gap(), 100);
  Step();
  const float first = Gap();
  EXPECT_LT(first, 100) << "it moves";
  EXPECT_GT(first, 80) << "but not at once";
  // 300 frames of 1/60 second give the rig five seconds to settle.
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_LT(Gap(), 0.01f);

  // It turns to the target's heading.
  ship.SetEulerAngles({0, 90, 0});
  for (int i = 0; i < 600; ++i) Step();
  EXPECT_GT(glm::dot(rig.Object().Forward(), glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(FollowRigTest, StepsOnlyInItsOwnUpdate) {
  const struct {
    FollowCameraRig::UpdateType type;
    bool movesInFrames;
  } cases[] = {
      {FollowCameraRig::UpdateType::FixedUpdate, true},
      {FollowCameraRig::UpdateType::LateUpdate, true},
      {FollowCameraRig::UpdateType::ManualUpdate, false},
  };
  // The manual case comes last so that the rig is still at the origin afterwards, and the step by
  // hand below is the one thing that can shorten the gap.
  for (const auto& c : cases) {
    rig.Object().SetPosition({0, 0, 0});
    rig.updateType = c.type;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Gap() < 100, c.movesInFrames) << static_cast<int>(c.type);
  }
  rig.ManualUpdate(0.1f);
  EXPECT_LT(Gap(), 100) << "stepped by hand";
}

TEST_F(FollowRigTest, WaitsForATarget) {
  rig.SetTarget(nullptr);
  Step();
  EXPECT_EQ(rig.Object().Position(), glm::vec3(0));
  rig.SetTarget(&ship);
  scene.DestroyNow(ship);
  // The position is checked directly from here on, as Gap() would read the destroyed ship.
  Step();
  EXPECT_EQ(rig.Object().Position(), glm::vec3(0)) << "a destroyed target is no target";
}

}  // namespace
}  // namespace nimbrel
