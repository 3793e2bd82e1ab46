/*
 * Copies the battle camera settings into the follow rig and lays a shake over its motion. Init
 * subscribes to the local player's WasShoot; each hit starts a CountHit task that raises countHits
 * for a random time, and FollowTarget hands that count to the jitter effect.
 */
#include "battle_view/camera/camera_follower.h"

#include "battle/player.h"
#include "battle_view/ship/player_view.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/core/random.h"
#include "platform/core/rotation.h"
#include "platform/scene/game_time.h"

namespace nimbrel {

void CameraFollower::Init(std::shared_ptr<BattleCameraClass> config, std::shared_ptr<JitterClass> jitter) {
  const auto game = ConfigProvider::GetGameConfig();
  if (!config) config = game->BattleCamera;
  jitterConfig = jitter ? std::move(jitter) : game->Jitter;
  moveSpeed = config->MoveSpeed;
  turnSpeed = config->TurnSpeed;
  rollSpeed = config->RollSpeed;
  followVelocity = config->FollowVelocity;
  followTilt = config->FollowTilt;
  spinTurnLimit = config->SpinTurnLimit;
  targetVelocityLowerLimit = config->TargetVelocityLowerLimit;
  smoothTurnTime = config->SmoothTurnTime;
  updateType = static_cast<UpdateType>(config->UpdateType);

  // The old subscription is dropped first, so a second Init does not count each hit twice. Without
  // a local player at this moment no hits are counted until Init runs again.
  hitShake.Reset();
  auto* local = dynamic_cast<PlayerView*>(Registry::LocalPlayer().Get());
  if (!local || !local->player) return;
  Ref<CameraFollower> self(this);
  hitShake = local->player->WasShoot.Subscribe([self](const std::string&, const std::string&, float) {
    if (!self || !self->jitterConfig || !self->jitterConfig->Enabled) return;
    const float seconds =
        Random::Shared().Range(self->jitterConfig->MinDuration, self->jitterConfig->MaxDuration);
    self->StartTask(CountHit(self, seconds));
  });
}

// Hits overlap: three in quick succession bring the count to 3, and each takes back its own one
// when its time ends. The rig can be destroyed during the wait, hence the test after it.
Task CameraFollower::CountHit(Ref<CameraFollower> rig, float seconds) {
  ++rig->countHits;
  co_await Seconds(seconds);
  if (rig) --rig->countHits;
}

void CameraFollower::FollowTarget(float deltaTime) {
  // The base step comes first because the shake is added to the angles it leaves.
  FollowCameraRig::FollowTarget(deltaTime);
  if (!jitterConfig) return;
  const Vector3 shake = jitterEffect.ApplyJitter(GameTime::Now(), *jitterConfig, countHits);
  SceneObject& rig = Object();
  rig.SetRotation(EulerToRotation(rig.EulerAngles() + shake));
}

}  // namespace nimbrel
