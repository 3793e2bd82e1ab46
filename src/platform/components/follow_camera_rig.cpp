#include "platform/components/follow_camera_rig.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/rotation.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

constexpr glm::vec3 kWorldUp{0, 1, 0};
constexpr float kFullCircle = 360;
constexpr float kHalfCircle = 180;
constexpr float kShortestSmoothing = 1e-3f;

/// The heading of a direction about the vertical axis, in degrees.
float Yaw(glm::vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

/// The shortest turn from one heading to another, -180 to 180 degrees.
float Turn(float from, float to) {
  float turn = std::fmod(to - from, kFullCircle);
  if (turn > kHalfCircle) turn -= kFullCircle;
  if (turn < -kHalfCircle) turn += kFullCircle;
  return turn;
}

float Step(float rate, float deltaTime) {
  return std::clamp(rate * deltaTime, 0.0f, 1.0f);
}

}  // namespace

void FollowCameraRig::SetTarget(SceneObject* newTarget) {
  target = Ref<SceneObject>(newTarget);
  tracking = false;
}

void FollowCameraRig::ManualUpdate(float deltaTime) {
  if (updateType == UpdateType::ManualUpdate) FollowTarget(deltaTime);
}

void FollowCameraRig::OnFixedUpdate() {
  if (updateType == UpdateType::FixedUpdate) FollowTarget(GetScene().GetClock().FixedDeltaTime());
}

void FollowCameraRig::OnLateUpdate() {
  if (updateType == UpdateType::LateUpdate) FollowTarget(GetScene().GetClock().DeltaTime());
}

void FollowCameraRig::FollowTarget(float deltaTime) {
  SceneObject* followed = target.Get();
  if (!followed || !(deltaTime > 0)) return;
  SceneObject& rig = Object();
  const glm::vec3 targetPosition = followed->Position();
  glm::vec3 heading = followed->Forward();
  glm::vec3 up = followed->Up();
  // A target too slow to show where it goes, such as a ship pinned against the arena's limits, is
  // followed by the way it faces, so that the view still turns as the player steers.
  bool byVelocity = false;
  if (followVelocity && tracking) {
    const glm::vec3 velocity = (targetPosition - lastTargetPosition) / deltaTime;
    if (glm::length(velocity) > targetVelocityLowerLimit) {
      heading = glm::normalize(velocity);
      up = kWorldUp;
      byVelocity = true;
    }
  }
  float wantedTurn = 1;
  if (!byVelocity && tracking && spinTurnLimit > 0) {
    const float spin = std::abs(Turn(lastTargetYaw, Yaw(heading))) / deltaTime;
    if (spin > spinTurnLimit) wantedTurn = 0;
  }
  turnAmount += (wantedTurn - turnAmount) * Step(1 / std::max(smoothTurnTime, kShortestSmoothing), deltaTime);

  rig.SetPosition(glm::mix(rig.Position(), targetPosition, Step(moveSpeed, deltaTime)));
  rollUp = followTilt ? glm::normalize(glm::mix(rollUp, up, Step(rollSpeed, deltaTime))) : kWorldUp;
  if (!std::isfinite(rollUp.x + rollUp.y + rollUp.z)) rollUp = kWorldUp;
  const glm::quat wanted = LookRotation(heading, rollUp);
  rig.SetRotation(glm::slerp(rig.Rotation(), wanted, Step(turnSpeed * turnAmount, deltaTime)));

  lastTargetPosition = targetPosition;
  lastTargetYaw = Yaw(followed->Forward());
  tracking = true;
}

}  // namespace nimbrel
