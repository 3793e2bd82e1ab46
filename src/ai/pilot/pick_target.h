#pragma once

#include <map>

#include "ai/pilot/module.h"
#include "foundation/config/ai_config.h"
#include "platform/scene/ref.h"

namespace nimbrel {

class CameraComponent;

/// Chooses what the pilot goes for, and decides when it is done with it.
///
/// Without a live target it takes the best of three candidates: the nearest enemy ship, the nearest
/// beacon its team does not hold and the nearest pickable weapon still lying there, each within the
/// pilot's reach (and, when configured, in its sight). Beacons and weapons carry a penalty added to
/// their squared distance, so an enemy wins unless the other is clearly nearer; ties go to the beacon,
/// then the enemy. With a target, it drops a beacon its team has taken, an enemy it has been circling
/// (which it then ignores for a few seconds) and an enemy long out of sight. Higher levels reconsider
/// more often and reach farther.
class PickTarget : public Module {
 public:
  explicit PickTarget(Memory& memory);
  void Update(float time) override;

  float MinTimeBetweenPickingTarget() const { return minTimeBetweenPickingTarget; }
  float MaxSqrDistanceToPickTarget() const { return maxSqrDistanceToPickTarget; }

 private:
  struct TargetDistance {
    SceneObject* target;
    float sqrDistance;
  };

  void PickNewTarget(float time);
  void CheckTargetComplete(float time);
  SceneObject* GetNearestInLOSAvailableBeacon();
  SceneObject* GetNearestInLOSEnemy(float time);
  SceneObject* GetNearestInLOSPickableWeapons();
  bool InLOS(SceneObject* object);
  bool IsMyTeamBeacon(SceneObject& beacon) const;
  float SqrDistance(const SceneObject& object) const;

  float nextPickTargetTime = -1;
  Ref<CameraComponent> camera;
  std::shared_ptr<PickTargetClass> config;
  float minTimeBetweenPickingTarget = 0;
  float maxSqrDistanceToPickTarget = 0;
  std::map<int, float> ignoredTargets;  // by object id
};

}  // namespace nimbrel
