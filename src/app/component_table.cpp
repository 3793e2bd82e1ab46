#include "app/component_table.h"

#include "battle/tutorial/battle_tutorial_controller.h"
#include "battle/tutorial/tutorial_dialog.h"
#include "battle_view/camera/camera_follower.h"
#include "battle_view/input/input_controller.h"
#include "battle_view/input/replay_input_controller.h"
#include "battle_view/input/touch_input.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/custome_google_analytics_v3.h"
#include "client/watchdog/disconnected_controller.h"
#include "platform/scene/component_types.h"

namespace nimbrel {

void ComponentTable::RegisterAll() {
  // The client.
  ComponentTypes::Register<Instance>();
  ComponentTypes::Register<Custome_GoogleAnalyticsV3>();
  ComponentTypes::Register<DisconnectedController>();
  // The interface, assets, battle, its presentation, the AI pilots and the hangar follow, in that order.
  // The lessons: the hint's bubble and the tutorial battle's scene.
  ComponentTypes::Register<TutorialDialog>();
  ComponentTypes::Register<BattleTutorialController>();
  // The battle's ships, their cameras and the local input.
  ComponentTypes::Register<PlayerView>();
  ComponentTypes::Register<CameraFollower>();
  ComponentTypes::Register<InputController>();
  ComponentTypes::Register<ReplayInputController>();
  ComponentTypes::Register<TouchInput>();
}

}  // namespace nimbrel
