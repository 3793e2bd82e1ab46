#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

/// A rig that carries a camera after a target, such as the ship the battle camera watches. Each step
/// it closes on the target's place at `moveSpeed`, and turns toward the target's heading at
/// `turnSpeed`: the way the target faces, or with `followVelocity` the way it moves, once it moves
/// faster than `targetVelocityLowerLimit` (slower, the way it faces). While the target turns by the
/// way it faces and spins faster than `spinTurnLimit` degrees a second, the rig stops turning, easing
/// out of and back into its turn over `smoothTurnTime`, so that a tight loop does not whip the
/// camera round. With
/// `followTilt` it rolls with the target at `rollSpeed`, else it keeps the world's up. It steps in
/// the fixed steps, late in each frame, or only when its owner steps it by hand. The camera hangs
/// under the rig's object at an offset of its owner's choosing.
class FollowCameraRig : public Component {
 public:
  /// The numbering is the battle camera settings'.
  enum class UpdateType : int16_t { FixedUpdate = 0, LateUpdate = 1, ManualUpdate = 2 };

  UpdateType updateType = UpdateType::LateUpdate;
  float moveSpeed = 3;
  float turnSpeed = 1;
  float rollSpeed = 0.2f;
  bool followVelocity = false;
  bool followTilt = true;
  float spinTurnLimit = 90;  // degrees a second
  float targetVelocityLowerLimit = 4;
  float smoothTurnTime = 0.2f;

  SceneObject* Target() const { return target.Get(); }
  /// Null leaves the rig where it is.
  virtual void SetTarget(SceneObject* newTarget);
  /// One step of a rig that is stepped by hand; nothing for a rig of another update type.
  void ManualUpdate(float deltaTime);

  NIMBREL_COMPONENT(FollowCameraRig, Component, updateType, moveSpeed, turnSpeed, rollSpeed, followVelocity,
                    followTilt, spinTurnLimit, targetVelocityLowerLimit, smoothTurnTime, target)

 protected:
  /// Moves and turns the rig toward its target by one step of `deltaTime` seconds.
  virtual void FollowTarget(float deltaTime);

  void OnFixedUpdate() override;
  void OnLateUpdate() override;

 private:
  Ref<SceneObject> target;
  glm::vec3 lastTargetPosition{0};
  float lastTargetYaw = 0;
  bool tracking = false;
  float turnAmount = 1;
  glm::vec3 rollUp{0, 1, 0};
};

}  // namespace nimbrel
