#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/collections/ordered_map.h"
#include "foundation/config/battle_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/view.h"
#include "platform/core/color.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

// The registry indexes objects of the battle, its presentation, the AI and the hangar, which all stand
// above foundation. It finds their components by class name and reads them through the hooks below;
// these two classes it only passes along.
class GameInstance;           // the session, whose settings the pop-up checks read
class NavClearPointProvider;  // the battle's pool of free points of the navigation graph

/// The objects of the hangar screen (the `Interface002Hangar` component) that are filed under their own
/// names when the screen registers.
struct HangarScreenObjects {
  Ref<SceneObject> hangarPanel;
  Ref<SceneObject> toBttle;
  Ref<SceneObject> collector1;
  Ref<SceneObject> collector2;
  Ref<SceneObject> selectUsernameDialog;
  Ref<SceneObject> nameField;
  Ref<SceneObject> selectUsernameErrorMsg;
  Ref<SceneObject> hangarBottomBar;
  Ref<SceneObject> hangarTopBar;
};

/// The pieces of the default main camera, which the engine's drawing and sound and the game's music and
/// voice-over provide. A piece left unset is left out; without `hasEnabledCamera` the "MainCamera" tag
/// alone marks an object as the main camera.
struct MainCameraParts {
  std::function<bool(SceneObject& object)> hasEnabledCamera;
  std::function<void(SceneObject& object, float verticalFieldOfView, Color background)> addCamera;
  std::function<void(SceneObject& object)> addVoiceOverPlayer;
  std::function<void(SceneObject& object)> addMusicPlayer;
  std::function<void(SceneObject& object)> addAudioListener;
  std::function<void(SceneObject& object)> addLensFlareLayer;
  std::function<Component&(SceneObject& object)> addScreenBlur;
};

/// The static index of the live scene objects that other code finds without searching the scene: the
/// battle's ships, beacons and pickable weapons with their views, the on-screen trackers, the battle's
/// users by id, the cameras, the heads-up display, the hangar's ship, and every named interface root with
/// the panels inside it. It also owns the hangar's two pop-up checks and makes the default main camera.
///
/// It holds references only and never destroys what it holds, except the heads-up display view, which
/// Clear destroys. A registered object that has since been destroyed reads as absent. Components are
/// recognised by their class names ("PlayerView", "BeaconView", "PickableWeaponView", "CameraFollower",
/// "PlayerTargetView", "BeaconTargetView", "PlayerControlBoardView", "Interface002Hangar",
/// "WarehouseUtils", "LoadGameSettings"), derived classes included. Main thread only.
namespace Registry {

/// What the registry reads of the game above foundation; the game fills it once at start. An operation
/// that needs a hook that is not set throws std::logic_error.
struct Hooks {
  /// Whether the ship of a "PlayerView" is the local player's (its `player` has `PlayerType` LOCAL).
  std::function<bool(View& playerView)> isLocalPlayer;
  /// The objects of an "Interface002Hangar" component.
  std::function<HangarScreenObjects(Component& hangarScreen)> hangarScreenObjects;
  /// The `ChangeUsernameLink` of a "LoadGameSettings" component.
  std::function<SceneObject*(Component& settingsDialog)> changeUsernameLink;
  /// `SettingChangeUsername` of the session's settings manager; false when unset.
  std::function<bool(GameInstance& instance)> settingChangeUsername;
  /// A panel's anchored 3D position, by which the interface shows (0, 0, 0) and hides it.
  std::function<glm::vec3(SceneObject& panel)> anchoredPosition;
  std::function<void(SceneObject& panel, glm::vec3 position)> setAnchoredPosition;
  MainCameraParts camera;
};
void SetHooks(Hooks hooks);

/// Named "Registry".
Logger& Log();

/// Files an object by its tag: "Player", "Beacon" (with their views), "PickableWeapon", "HangarSpaceship";
/// any other is filed by its name, an interface root together with its panels. Throws DuplicateKeyError
/// for an object or panel already filed, and std::invalid_argument for a ship, beacon or pickable weapon
/// without its view, or an interface root without the panels it must have.
void Add(SceneObject& gameObject);
/// Keeps a "CameraFollower" or a "PlayerControlBoardView", or files the object of a "PlayerTargetView"
/// or "BeaconTargetView"; throws std::invalid_argument for a component of any other class.
void Add(Component& component);
/// Files the user under its `_id`, replacing an earlier one of that id.
void Add(std::shared_ptr<BattleUser> battleUser);
void Add(const std::vector<std::shared_ptr<BattleUser>>& battleUsers);
void Add(std::shared_ptr<NavClearPointProvider> cPP);

/// Every ship and beacon object, in the order added.
const std::vector<Ref<SceneObject>>& PlayersAndBeacons();
const OrderedMap<Ref<SceneObject>, Ref<View>>& Beacons();
const OrderedMap<Ref<SceneObject>, Ref<View>>& PickableWeapons();
/// Ship objects and their "PlayerView"s, in the order added.
const OrderedMap<Ref<SceneObject>, Ref<View>>& Players();
/// The camera pivot inside each ship, at "CameraRig(Clone)/Pivot"; empty when the ship has none.
const OrderedMap<Ref<View>, Ref<SceneObject>>& PlayerCameraRig();
/// Ship views by user id, which the battle and the heads-up display fill themselves.
OrderedMap<std::string, Ref<View>>& IdPlayerViews();
/// The battle's users by id: the very records of the session's battle.
OrderedMap<std::string, std::shared_ptr<BattleUser>>& IdBattleUsers();
Ref<Component> CameraFollower();
Ref<SceneObject> HangarSpaceship();
Ref<View> playerControlBoardView();
std::shared_ptr<NavClearPointProvider> clearPointProvider();
/// The objects of the ship trackers and of the beacon trackers.
const std::vector<Ref<SceneObject>>& PlayerTargetView();
const std::vector<Ref<SceneObject>>& BeaconTargetView();
/// The main camera this registry made; it outlives Clear and scene loads.
Ref<SceneObject> MainCamera();
/// The pop-up panels, in the order registered.
const std::vector<Ref<SceneObject>>& PopupUI();

/// The view of the local player's ship: the last local ship added, kept until it is destroyed or Clear
/// runs. Empty when there is none.
Ref<View> LocalPlayer();
/// The named interface object, or null with a warning when the name is not filed or its object is gone.
SceneObject* GetStaticGameObject(const std::string& name);
/// The engine's main camera (the first enabled camera tagged "MainCamera"), made when there is none.
SceneObject& CreateDefaultCamera();

/// Forgets the battle and the named interface objects at battle join, at the end of the tutorial battle
/// and at every restart; destroys the heads-up display view at once. The main camera and the hangar
/// ship stay.
void Clear();

/// Hides every pop-up and shows the hangar panel.
void DisableAllPopups(GameInstance& instance);
/// True when no pop-up is shown; the confirmation message never counts.
bool CheckAllPopupClosed(GameInstance& instance);

}  // namespace Registry
}  // namespace nimbrel
