/*
 * Feeds recorded controls to two replay controllers in one scene and checks that a record reaches
 * only the controller initialised with its UserId, and that Feed reports whether one took it.
 */
#include "battle_view/input/replay_input_controller.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

TEST(ReplayInputController, EachShipTakesOnlyItsUsersRecordsUntilItGoes) {
  Scene scene;
  auto& first = scene.CreateObject("first").AddComponent<ReplayInputController>();
  first.Init("pilot");
  auto& second = scene.CreateObject("second").AddComponent<ReplayInputController>();
  second.Init("AI1");

  ReqBattlePlayerControl record;
  record.UserId = "pilot";
  record.position = Vector3(1, 2, 3);
  record.rotation = Vector3(0, 90, 0);
  record.directionInput = Vector3(0.5f, 0, 0);
  record.isFiringInput = 1;
  record.speed = 30;
  EXPECT_TRUE(ReplayInputController::Feed(record));
  EXPECT_TRUE(first.HasRecord());
  EXPECT_EQ(first.GetPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(first.GetRotation(), Vector3(0, 90, 0));
  EXPECT_EQ(first.GetDirection(), Vector3(0.5f, 0, 0));
  EXPECT_TRUE(first.GetButton1());
  EXPECT_EQ(first.GetSpeed(), ReplayInputController::kReplaySpeed);  // the recorded speed is not asked for
  EXPECT_FALSE(second.HasRecord());

  // Destroying the ship must also end its controller's registration, so the same record finds no
  // taker. Given the other user's id, it is accepted by the second ship, whose position was
  // untouched until then.
  scene.DestroyNow(first.Object());
  EXPECT_FALSE(ReplayInputController::Feed(record));
  record.UserId = "AI1";
  EXPECT_TRUE(ReplayInputController::Feed(record));
  EXPECT_EQ(second.GetPosition(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace nimbrel
