/*
 * Tests the line to the enemy target each frame and raises IsUnfollow, which PickTarget acts on
 * and clears. While isWait is set no deadline is running: the first blocked frame sets one, and a
 * clear frame discards it.
 */
#include "ai/pilot/unfollow_target.h"

#include "ai/navigation/nav_util.h"
#include "ai/pilot/pilot_hooks.h"

namespace nimbrel {

namespace {
constexpr float kSightRadius = 1;
}

UnfollowTarget::UnfollowTarget(Memory& memory)
    : Module(memory, "UnfollowTarget"), config(memory.AIConfig()->UnfollowTarget) {}

void UnfollowTarget::Update(float now) {
  const Ref<SceneObject> target = memory.GetTarget();
  if (!target || !memory.IsEnemy(target.Get())) return;
  if (NavUtil::ClearPath(PilotWorld(), memory.Me()->Position(), target->Position(), true, kSightRadius)) {
    isWait = true;
    return;
  }
  time = now;
  if (isWait) {
    loseTargetTime = now + config->UnfollowWait;
    isWait = false;
  }
  if (now > loseTargetTime) {
    Log.t("Will unfollow target ", target->Name());
    memory.IsUnfollow = true;
  }
}

}  // namespace nimbrel
