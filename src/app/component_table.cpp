#include "app/component_table.h"

#include "battle_view/beacons/beacon_view.h"
#include "battle_view/beacons/pickable_weapon_view.h"
#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/player_control_board_view.h"
#include "battle_view/hud/player_target_view.h"
#include "battle_view/hud/tutorial_panel.h"
#include "battle_view/intro/battle_intro_camera.h"
#include "battle_view/scores/interface005_map.h"
#include "battle_view/scores/interface007_high_scores.h"
#include "battle_view/shots/shot_view.h"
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
  // The battle's shots, beacons, heads-up display, trackers, intro, map and scores.
  ComponentTypes::Register<ShotView>();
  ComponentTypes::Register<BeaconView>();
  ComponentTypes::Register<PickableWeaponView>();
  ComponentTypes::Register<PlayerControlBoard>();
  ComponentTypes::Register<PlayerControlBoardPlayerHealthEntry>();
  ComponentTypes::Register<PlayerControlBoardView>();
  ComponentTypes::Register<TutorialPanel>();
  ComponentTypes::Register<PlayerTargetView>();
  ComponentTypes::Register<BeaconTargetView>();
  ComponentTypes::Register<BattleIntroCamera>();
  ComponentTypes::Register<Interface005Map>();
  ComponentTypes::Register<Interface007HighScores>();
  ComponentTypes::Register<Interface007HighScoresPlayerEntry>();
}

}  // namespace nimbrel
