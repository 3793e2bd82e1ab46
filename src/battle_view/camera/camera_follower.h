#pragma once

#include <memory>

#include "battle_view/ship/jitter_effect.h"
#include "foundation/config/presentation_config.h"
#include "platform/components/follow_camera_rig.h"
#include "platform/core/event.h"
#include "platform/scene/task.h"

namespace nimbrel {

/// The follow rig of the battle camera: the engine's rig, set from the battle camera settings, with
/// a shake on top. Every hit on the local ship counts for a fraction of a second; each rise of that
/// count starts a shake scaled by it, and between hits a faint idle shake runs. The rig turns back
/// toward its target each update, so a shake shows as a short twitch. Main thread only.
class CameraFollower : public FollowCameraRig {
 public:
  /// Missing settings are the current game configuration's.
  void Init(std::shared_ptr<BattleCameraClass> config, std::shared_ptr<JitterClass> jitter);
  int CountHits() const { return countHits; }

  NIMBREL_COMPONENT(CameraFollower, FollowCameraRig)

 protected:
  void FollowTarget(float deltaTime) override;

 private:
  static Task CountHit(Ref<CameraFollower> rig, float seconds);

  JitterEffect jitterEffect;
  int countHits = 0;
  std::shared_ptr<JitterClass> jitterConfig;
  Subscription hitShake;
};

}  // namespace nimbrel
