#include "app/component_table.h"

#include "client/host/instance.h"
#include "client/session/custome_google_analytics_v3.h"
#include "client/watchdog/disconnected_controller.h"
#include "hangar/hangar_cameras.h"
#include "hangar/interface002_hangar.h"
#include "hangar/item_card_loader.h"
#include "hangar/ui_swipe_controller.h"
#include "hangar/warehouse_utils.h"
#include "platform/scene/component_types.h"

namespace nimbrel {

void ComponentTable::RegisterAll() {
  // The client.
  ComponentTypes::Register<Instance>();
  ComponentTypes::Register<Custome_GoogleAnalyticsV3>();
  ComponentTypes::Register<DisconnectedController>();
  // The interface, assets, battle, its presentation, the AI pilots and the hangar follow, in that order.
  // The hangar.
  ComponentTypes::Register<Interface002Hangar>();
  ComponentTypes::Register<CollectorsDialog>();
  ComponentTypes::Register<PlayerStats>();
  ComponentTypes::Register<HangarController>();
  ComponentTypes::Register<UISwipeController>();
  ComponentTypes::Register<WarehouseUtils>();
  ComponentTypes::Register<ItemCard>();
  ComponentTypes::Register<SpaceshipContent>();
  ComponentTypes::Register<WeaponContent>();
  ComponentTypes::Register<ItemCardLoader>();
  ComponentTypes::Register<LoadSpaceshipContent>();
  ComponentTypes::Register<LoadWeaponContent>();
  ComponentTypes::Register<SphericalCameraController>();
  ComponentTypes::Register<MovingCamera>();
  ComponentTypes::Register<SimpleHover>();
  ComponentTypes::Register<SimpleRotation>();
}

}  // namespace nimbrel
