#pragma once

#include "ai/pilot/module.h"
#include "foundation/config/ai_config.h"
#include "platform/scene/ref.h"

namespace nimbrel {

class Player;

/// Shoots at the pilot's enemy target while a clear line runs to it within the pilot's shooting
/// distance and cone, and drops an enemy that has been destroyed. A shot is aimed to hit or to miss
/// by the pilot's chance; the model settles what it does. The pilot minds its weapon's fire capacity:
/// when the next shot would exhaust it, it usually stops and waits until the capacity has grown back
/// to a level, never more than the weapon holds, and now and then fires on regardless. Distance,
/// cone and chances grow with the pilot's level; the waiting level falls with it.
class Combat : public Module {
 public:
  explicit Combat(Memory& memory);
  void Update(float time) override;

  float DistanceToShoot() const { return distanceToShoot; }
  float AngleToShoot() const { return angleToShoot; }
  float ChanceToHitTarget() const { return chanceToHitTarget; }
  float ChanceToDepleteShots() const { return chanceToDepleteShots; }
  float AmmoLevelToShootAgain() const { return ammoLevelToShootAgain; }
  bool WaitingForAmmoRecovery() const { return waitingForAmmoRecovery; }

 private:
  bool shouldShoot(const SceneObject& target) const;
  void PickedNewTarget();

  std::shared_ptr<CombatClass> config;
  Ref<SceneObject> currentTarget;
  std::shared_ptr<Player> aiPlayerModel;
  float distanceToShoot = 0;
  float angleToShoot = 0;
  float chanceToHitTarget = 0;
  float chanceToDepleteShots = 0;
  float ammoLevelToShootAgain = 0;
  bool waitingForAmmoRecovery = false;
};

}  // namespace nimbrel
