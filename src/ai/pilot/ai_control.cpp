/*
 * Builds a pilot around one blackboard and steps its modules over it. Each module is handed only
 * that blackboard, so what one decides reaches the others through it, and the order of the pushes
 * is the order they act in. The two getters return what the latest step left there.
 */
#include "ai/pilot/ai_control.h"

#include "ai/pilot/combat.h"
#include "ai/pilot/explore.h"
#include "ai/pilot/follow_target.h"
#include "ai/pilot/pick_target.h"
#include "ai/pilot/prevent_loop.h"
#include "ai/pilot/unfollow_target.h"
#include "battle/player.h"

namespace nimbrel {

Logger& AIControl::Log() {
  static Logger log = Logger::Get("AIControl", LogLevel::DEBUG);
  return log;
}

AIControl::AIControl(SceneObject& shipObject, std::shared_ptr<AIConfigClass> aiConfig, int index)
    : config(aiConfig ? std::move(aiConfig) : std::make_shared<AIConfigClass>()), ship(&shipObject) {
  // The modules are declared after the blackboard in the class, so they are destroyed before the
  // memory they were built on.
  blackboard = std::make_unique<Memory>(config, shipObject, index);
  Memory& shared = *blackboard;
  modules.push_back(std::make_shared<PickTarget>(shared));
  modules.push_back(std::make_shared<FollowTarget>(shared));
  modules.push_back(std::make_shared<Combat>(shared));
  modules.push_back(std::make_shared<Explore>(shared));
  modules.push_back(std::make_shared<PreventLoop>(shared));
  modules.push_back(std::make_shared<UnfollowTarget>(shared));
}

std::shared_ptr<AIControl> AIControl::Create(SceneObject& ship, std::shared_ptr<AIConfigClass> config,
                                             int index) {
  auto control = std::make_shared<AIControl>(ship, std::move(config), index);
  const auto player = control->memory().MePlayer();
  // The controller is handed over as a shared pointer, so this has to wait until the constructor
  // has finished.
  player->SetPlayerController(control);
  Log().SetContext(player->Name());
  Log().d("Init called for AIControl");
  return control;
}

void AIControl::UpdateTime(float time) {
  if (!ship || !config->EnableAIUpdate) return;
  for (const auto& module : modules) {
    // Tested again before each module, so the rest are skipped if the ship goes away during the
    // loop.
    if (!ship) return;
    module->Update(time);
  }
}

Vector3 AIControl::GetDirection() {
  return {blackboard->Direction.x, blackboard->Direction.y, 0};
}

bool AIControl::GetButton1() {
  return blackboard->IsShooting;
}

}  // namespace nimbrel
