/*
 * Makes the game's component classes known to ComponentTypes, so that scene and template data can
 * name them as text. RegisterAll is one flat run of calls, grouped by the part of the game each
 * class serves, and keeps no state of its own. ClientWiring::RegisterComponents forwards to it. A
 * new component class that scenes or templates are to name needs its header included here and a
 * line in the matching group.
 */
#include "app/component_table.h"

#include "ai/pilot/ai_debug.h"
#include "ai/pilot/ai_player_view.h"
#include "assets/audio/music_player.h"
#include "assets/audio/voice_over_player.h"
#include "assets/screens/interface001_loading.h"
#include "assets/screens/splash_controller.h"
#include "battle/battle_controller.h"
#include "battle/tutorial/battle_tutorial_controller.h"
#include "battle/tutorial/tutorial_dialog.h"
#include "battle_view/beacons/beacon_view.h"
#include "battle_view/beacons/pickable_weapon_view.h"
#include "battle_view/camera/camera_follower.h"
#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/player_control_board_view.h"
#include "battle_view/hud/player_target_view.h"
#include "battle_view/hud/tutorial_panel.h"
#include "battle_view/input/input_controller.h"
#include "battle_view/input/replay_input_controller.h"
#include "battle_view/input/touch_input.h"
#include "battle_view/intro/battle_intro_camera.h"
#include "battle_view/scores/interface005_map.h"
#include "battle_view/scores/interface007_high_scores.h"
#include "battle_view/ship/player_view.h"
#include "battle_view/shots/shot_view.h"
#include "client/host/instance.h"
#include "client/session/custome_google_analytics_v3.h"
#include "client/watchdog/disconnected_controller.h"
#include "hangar/hangar_cameras.h"
#include "hangar/interface002_hangar.h"
#include "hangar/item_card_loader.h"
#include "hangar/ui_swipe_controller.h"
#include "hangar/warehouse_utils.h"
#include "platform/scene/component_types.h"
#include "ui/dialogs/confirmation_dialog.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/dialogs/dialog_screenshot.h"
#include "ui/i18n/i18n_text.h"
#include "ui/i18n/i18n_text_mesh.h"
#include "ui/recording/recorded_input_module.h"
#include "ui/recording/recording_button.h"
#include "ui/recording/recording_scroller.h"
#include "ui/settings/load_game_settings.h"

namespace nimbrel {

// Has to run before the first scene is built: the bare boot scene in the client wiring names
// "Instance" as its component's type, and the host that boots the game comes from that name.
void ComponentTable::RegisterAll() {
  // The client.
  ComponentTypes::Register<Instance>();
  ComponentTypes::Register<Custome_GoogleAnalyticsV3>();
  ComponentTypes::Register<DisconnectedController>();
  // The interface.
  ComponentTypes::Register<I18nText>();
  ComponentTypes::Register<I18nTextMesh>();
  // Scene data is not the only source of these buttons: the lessons' clickOnce hook adds one to an
  // object directly by its C++ type and destroys it after the click.
  ComponentTypes::Register<RecordingButton>();
  ComponentTypes::Register<RecordingScroller>();
  ComponentTypes::Register<RecordedInputModule>();
  ComponentTypes::Register<DialogMessage>();
  ComponentTypes::Register<DialogScreenshot>();
  // The setConfirmDialog hook searches the confirmation object and its children for this
  // component, and reports false when a template lacks it.
  ComponentTypes::Register<ConfirmationDialog>();
  // The registry's changeUsernameLink hook casts to this class without a check, so the component
  // it is given must be of exactly this kind or derived from it.
  ComponentTypes::Register<LoadGameSettings>();
  // Assets: the splash and loading screens, music and voice-over.
  ComponentTypes::Register<SplashController>();
  ComponentTypes::Register<Interface001Loading>();
  // The music and voice-over players can also be added to a camera in code, through the registry's
  // camera hooks. Registering them lets scene data place them as well.
  ComponentTypes::Register<MusicPlayer>();
  ComponentTypes::Register<VoiceOverPlayer>();
  // The lessons: the hint's bubble and the tutorial battle's scene.
  ComponentTypes::Register<TutorialDialog>();
  ComponentTypes::Register<BattleTutorialController>();
  // The battle's scene, its ships, their cameras and the local input.
  ComponentTypes::Register<BattleController>();
  ComponentTypes::Register<PlayerView>();
  ComponentTypes::Register<CameraFollower>();
  ComponentTypes::Register<InputController>();
  ComponentTypes::Register<ReplayInputController>();
  ComponentTypes::Register<TouchInput>();
  // The AI pilots.
  ComponentTypes::Register<AIPlayerView>();
  ComponentTypes::Register<AIDebug>();
  // The battle's shots, beacons, heads-up display, trackers, intro, map and scores.
  ComponentTypes::Register<ShotView>();
  ComponentTypes::Register<BeaconView>();
  ComponentTypes::Register<PickableWeaponView>();
  ComponentTypes::Register<PlayerControlBoard>();
  // A player's health entry is a component in its own right, apart from the board, and needs its
  // own line; the same holds for the player entry of the high scores.
  ComponentTypes::Register<PlayerControlBoardPlayerHealthEntry>();
  ComponentTypes::Register<PlayerControlBoardView>();
  ComponentTypes::Register<TutorialPanel>();
  ComponentTypes::Register<PlayerTargetView>();
  // No include above carries this class's name; it is declared through one of the other headers.
  // The same is true of several hangar classes, such as HangarController and ItemCard, so check
  // what a header declares before removing it as unused.
  ComponentTypes::Register<BeaconTargetView>();
  ComponentTypes::Register<BattleIntroCamera>();
  ComponentTypes::Register<Interface005Map>();
  ComponentTypes::Register<Interface007HighScores>();
  ComponentTypes::Register<Interface007HighScoresPlayerEntry>();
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
