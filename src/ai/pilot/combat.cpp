/*
 * Decides once per frame whether the pilot fires at its enemy target. The target has to pass the
 * sight, distance and cone tests, then the weapon's fire capacity has to allow a shot, and only
 * then does a random draw choose between a hit and a miss. The limits are worked out once from the
 * pilot's level, but the capacity to wait for is drawn anew whenever the weapon runs low.
 */
#include "ai/pilot/combat.h"

#include <algorithm>

#include "ai/navigation/nav_util.h"
#include "ai/pilot/ai_player_view.h"
#include "ai/pilot/pilot_hooks.h"
#include "ai/pilot/pilot_math.h"
#include "battle/player.h"
#include "battle/weapon.h"
#include "platform/core/random.h"

namespace nimbrel {

namespace {

constexpr float kSightRadius = 1;

}  // namespace

Combat::Combat(Memory& memory)
    : Module(memory, "Combat"), config(memory.AIConfig()->Combat), aiPlayerModel(memory.MePlayer()) {
  const float level = memory.aiLevel();
  distanceToShoot = ByLevel(level, config->MinDistanceShootEnemy, config->MaxStartShootEnemy);
  angleToShoot = ByLevel(level, config->MinAngleToShootEnemy, config->MaxAngleToShootEnemy);
  chanceToHitTarget = ByLevel(level, config->MinChanceToHitTarget, config->MaxChanceToHitTarget);
  // These last two take their bounds with Max first, so they move with the level in the opposite
  // direction to the three above.
  chanceToDepleteShots = ByLevel(level, config->MaxChanceToDepleteShots, config->MinChanceToDepleteShots);
  ammoLevelToShootAgain = ByLevel(level, config->MaxAmmoLevelToShootAgain, config->MinAmmoLevelToShootAgain);
  Log.t("distanceToShoot ", distanceToShoot, " angleToShoot ", angleToShoot, " chanceToHitTarget ",
        chanceToHitTarget, " chanceToDepleteShots ", chanceToDepleteShots, " ammoLevelToShootAgain ",
        ammoLevelToShootAgain);
}

bool Combat::shouldShoot(const SceneObject& target) const {
  const Vector3 position = memory.Me()->Position();
  if (!NavUtil::ClearPath(PilotWorld(), position, target.Position(), true, kSightRadius)) return false;
  const Vector3 toTarget = target.Position() - position;
  // Squares are compared to avoid a root: a limit of 50 is tested as 2500, and a target at exactly
  // the limit still passes.
  if (pilot::SqrMagnitude(toTarget) > distanceToShoot * distanceToShoot) return false;
  return pilot::Angle(memory.Me()->Forward(), toTarget) <= angleToShoot;
}

void Combat::PickedNewTarget() {
  Log.t("distanceToStartShooting: ", distanceToShoot, ", angleToStartShooting: ", angleToShoot,
        ", chanceToHitTarget: ", chanceToHitTarget, ", chanceToDepleteShots: ", chanceToDepleteShots);
}

void Combat::Update(float time) {
  // Cleared before any return, so the flag is true only after an update that fired.
  memory.IsShooting = false;
  const Ref<SceneObject> target = memory.GetTarget();
  if (!target || !memory.IsEnemy(target.Get())) return;
  if (target != currentTarget) {
    currentTarget = target;
    PickedNewTarget();
  }
  if (!shouldShoot(*target)) return;
  const auto targetPlayer = memory.ShipPlayer(target.Get());
  if (!targetPlayer) return;
  if (targetPlayer->Destroyed()) {
    memory.Explore(std::nullopt);
    return;
  }
  Weapon& weapon = *aiPlayerModel->Weapon();
  // The weapon may have changed since the level was set; a level above what it holds never comes.
  ammoLevelToShootAgain = std::min(ammoLevelToShootAgain, weapon.Config()->FireMaxCapacity);
  // With a capacity of 0.8, a cost of 1 and a drawn level of 6, the pilot holds fire until the
  // capacity is back at 6, then shoots freely until less than one shot is left again.
  if (waitingForAmmoRecovery && weapon.GetFireCapacity(time) < ammoLevelToShootAgain) {
    Log.t("We are waiting till ammo level reaches", ammoLevelToShootAgain);
    return;
  }
  waitingForAmmoRecovery = false;
  Random& random = Random::Shared();
  if (weapon.GetFireCapacity(time) - weapon.Config()->FireCapcityLostPerShot < 0) {
    ammoLevelToShootAgain =
        std::min(RandNormal(config->MinAmmoLevelToShootAgain, config->MaxAmmoLevelToShootAgain),
                 weapon.Config()->FireMaxCapacity);
    // Set even when the draw below lets the pilot fire: that shot goes out now, and the next
    // update waits unless the level has been reached.
    waitingForAmmoRecovery = true;
    if (!(random.Value() < chanceToDepleteShots)) {
      Log.t("We will stop shooting before we run out of ammo");
      return;
    }
    Log.t("We are about to run out of ammo and we will keep shooting");
  }
  const bool hit = random.Value() < chanceToHitTarget;
  memory.IsShooting = true;
  const Vector3 spawnPoint = memory.MeAIView().GetNextShotSpawnPoint();
  if (hit) {
    Log.t("AI Player ", aiPlayerModel->Name(), " teamid  ", aiPlayerModel->TeamId(), " is shooting at ",
          targetPlayer->Name(), " with teamid ", targetPlayer->TeamId());
    // Passing the target's model marks the shot as a hit; the miss below aims at the ship's
    // position and passes null.
    aiPlayerModel->Shoot(time, spawnPoint, targetPlayer->Position(), targetPlayer);
  } else {
    aiPlayerModel->Shoot(time, spawnPoint, target->Position(), nullptr);
  }
}

}  // namespace nimbrel
