#include "app/component_table.h"

#include "ai/pilot/ai_debug.h"
#include "ai/pilot/ai_player_view.h"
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
  // The AI pilots.
  ComponentTypes::Register<AIPlayerView>();
  ComponentTypes::Register<AIDebug>();
}

}  // namespace nimbrel
