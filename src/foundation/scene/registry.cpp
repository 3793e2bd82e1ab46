/*
 * Keeps the process-wide directory of ships, beacons, weapons, screens, panels and players that
 * other code looks up. Add sorts an object by its tag, or a component by its class, into the
 * shared State; untagged interface objects go by name into a static table, along with the panels
 * of known screens. Whatever this code cannot do itself it asks through hooks, so SetHooks must
 * run before the operations that require one. Clear empties the battle and interface entries, and
 * pop-up handling works on the list that registration has built.
 */
#include "foundation/scene/registry.h"

#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/scene/scene.h"

namespace nimbrel::Registry {
namespace {

// Classes are recognised by these texts through ComponentType::IsA, so this code needs no header
// of theirs. A renamed class must be renamed here too, or registration refuses it.
constexpr std::string_view kPlayerViewClass = "PlayerView";
constexpr std::string_view kBeaconViewClass = "BeaconView";
constexpr std::string_view kPickableWeaponViewClass = "PickableWeaponView";
constexpr std::string_view kCameraFollowerClass = "CameraFollower";
constexpr std::string_view kPlayerTargetViewClass = "PlayerTargetView";
constexpr std::string_view kBeaconTargetViewClass = "BeaconTargetView";
constexpr std::string_view kControlBoardViewClass = "PlayerControlBoardView";
constexpr std::string_view kHangarScreenClass = "Interface002Hangar";
constexpr std::string_view kWarehouseClass = "WarehouseUtils";
constexpr std::string_view kSettingsDialogClass = "LoadGameSettings";

// The same text as kHangarScreenClass but a different thing: this is the name of the root object,
// that is the class of the component it carries.
constexpr std::string_view kHangarScreenRoot = "Interface002Hangar";
constexpr std::string_view kCameraPivotPath = "CameraRig(Clone)/Pivot";
// Serves both as the tag that is searched for and as the name of a camera made here.
constexpr std::string_view kMainCameraName = "MainCamera";
constexpr float kMainCameraFieldOfView = 40;
constexpr Color kMainCameraBackground{0, 0, 0, 1};

// Compared with the pop-up object's own name, not with the name it is filed under.
constexpr std::string_view kUsernameDialog = "SelectUsernameDialog";
constexpr std::string_view kConfirmationPanel = "ConfirmationMessagePanel";
constexpr std::string_view kHangarPanel = "Interface002HangarPanel";
// 2^31 on every axis: far outside any screen, and exact in a float, so the panel comes back exactly.
constexpr float kHiddenCoordinate = 2147483648.0f;
constexpr glm::vec3 kHidden{kHiddenCoordinate, kHiddenCoordinate, kHiddenCoordinate};
constexpr glm::vec3 kShown{0, 0, 0};
// Below this squared distance from (0, 0, 0) a pop-up counts as shown.
constexpr float kShownSquaredDistance = 1e-10f;

// All that the registry remembers. A Ref does not keep its object alive and tests false once the
// object is gone, so readers must check it. The shared pointers do keep the battle users and the
// clear-point provider alive.
struct State {
  Hooks hooks;
  // Ships and beacons together in the order they were added; pickable weapons are left out.
  std::vector<Ref<SceneObject>> playersAndBeacons;
  OrderedMap<Ref<SceneObject>, Ref<View>> beacons;
  OrderedMap<Ref<SceneObject>, Ref<View>> pickableWeapons;
  OrderedMap<Ref<SceneObject>, Ref<View>> players;
  OrderedMap<Ref<View>, Ref<SceneObject>> playerCameraRig;
  OrderedMap<std::string, Ref<View>> idPlayerViews;
  OrderedMap<std::string, std::shared_ptr<BattleUser>> idBattleUsers;
  Ref<Component> cameraFollower;
  Ref<SceneObject> hangarSpaceship;
  Ref<View> playerControlBoardView;
  std::shared_ptr<NavClearPointProvider> clearPointProvider;
  std::vector<Ref<SceneObject>> playerTargetView;
  std::vector<Ref<SceneObject>> beaconTargetView;
  Ref<SceneObject> mainCamera;
  std::unordered_map<std::string, Ref<SceneObject>> staticGameObjects;
  // The panels that DisableAllPopups moves away and CheckAllPopupClosed inspects.
  std::vector<Ref<SceneObject>> popupUI;
  // A cache filled by LocalPlayer, not by Add.
  Ref<View> localPlayer;
};

// Built on first use, so registration works however early it is called.
State& S() {
  static State state;
  return state;
}

template <class Hook>
const Hook& Require(const Hook& hook, const char* name) {
  // Turns an unset hook into an error that names it. The hook is returned, so a caller can check
  // and call it in one expression.
  if (!hook) throw std::logic_error(std::string("the registry's hook ") + name + " is not set");
  return hook;
}

Component* ComponentOfClass(const SceneObject& object, std::string_view className) {
  for (const auto& component : object.Components()) {
    // Destroyed components may still be listed on the object, so they are passed over.
    if (!component->IsDestroyed() && component->Type().IsA(className)) return component.get();
  }
  return nullptr;
}

// Panels may be inactive when their screen registers, so the search takes them too.
Component* ComponentInTree(SceneObject& root, std::string_view className) {
  Component* found = nullptr;
  root.ForEachInTree(
      [&](SceneObject& object) {
        // The walk cannot be stopped early; this test keeps the first match and ignores later
        // ones.
        if (!found) found = ComponentOfClass(object, className);
      },
      true);
  return found;
}

View& ViewOn(const SceneObject& object, std::string_view className) {
  // The cast of a null pointer is null, so a missing component and one that is not a View end in
  // the same error.
  auto* view = dynamic_cast<View*>(ComponentOfClass(object, className));
  if (!view) {
    throw std::invalid_argument(object.Name() + " is tagged " + object.Tag() + " but carries no " +
                                std::string(className));
  }
  return *view;
}

void AddUnique(OrderedMap<Ref<SceneObject>, Ref<View>>& map, SceneObject& object, View& view) {
  // TryAdd leaves the existing entry as it was, so adding an object twice throws without
  // disturbing the first registration.
  if (!map.TryAdd(Ref<SceneObject>(&object), Ref<View>(&view))) {
    throw DuplicateKeyError(object.Name() + " is already in the registry");
  }
}

// A name taken by a live object stays taken; a name whose object is gone is given to the newcomer, so
// that a screen built anew registers again.
void AddStatic(const std::string& name, SceneObject& object) {
  auto& statics = S().staticGameObjects;
  if (const auto held = statics.find(name); held != statics.end()) {
    if (held->second) throw DuplicateKeyError("An object named " + name + " is already in the registry");
    Log().d("Found a null entry in StaticGameObjects for", name, " will remove it and add new object");
    // The dead entry must go first, because emplace does not overwrite an existing key.
    statics.erase(held);
  }
  statics.emplace(name, Ref<SceneObject>(&object));
}

SceneObject& FirstChild(SceneObject& root) {
  if (root.ChildCount() == 0) throw std::invalid_argument(root.Name() + " has no panel to register");
  return root.Child(0);
}

void AddPopup(SceneObject& panel) {
  S().popupUI.emplace_back(&panel);
}

void RegisterHangarScreen(SceneObject& root) {
  Component* screen = ComponentOfClass(root, kHangarScreenClass);
  if (!screen) throw std::invalid_argument(root.Name() + " carries no " + std::string(kHangarScreenClass));
  const HangarScreenObjects objects = Require(S().hooks.hangarScreenObjects, "hangarScreenObjects")(*screen);
  // Pairs each field with the name used in errors, so that the check and the registration below
  // run over the same list.
  const std::pair<const char*, Ref<SceneObject> HangarScreenObjects::*> fields[] = {
      {"hangarPanel", &HangarScreenObjects::hangarPanel},
      {"toBttle", &HangarScreenObjects::toBttle},
      {"collector1", &HangarScreenObjects::collector1},
      {"collector2", &HangarScreenObjects::collector2},
      {"selectUsernameDialog", &HangarScreenObjects::selectUsernameDialog},
      {"nameField", &HangarScreenObjects::nameField},
      {"selectUsernameErrorMsg", &HangarScreenObjects::selectUsernameErrorMsg},
      {"hangarBottomBar", &HangarScreenObjects::hangarBottomBar},
      {"hangarTopBar", &HangarScreenObjects::hangarTopBar},
  };
  // Checked first, so that a screen missing one of them registers none of them.
  for (const auto& [field, member] : fields) {
    if (!(objects.*member)) throw std::invalid_argument(root.Name() + " has no " + field);
  }
  for (const auto& [field, member] : fields) {
    SceneObject& object = *(objects.*member);
    // Only the username dialog counts as a pop-up here. Every object is filed under its own object
    // name, not under the field name.
    if (member == &HangarScreenObjects::selectUsernameDialog) AddPopup(object);
    AddStatic(object.Name(), object);
  }
}

// Interface roots whose first child is their panel, filed under a name of its own.
struct PanelRoot {
  std::string_view root;
  const char* panel;
  // False keeps the panel out of the pop-up list: it is filed by name, but never moved away and
  // never counted as open.
  bool popup;
};
constexpr PanelRoot kPanelRoots[] = {
    {"Warehouse", "Interface003WarehousePanel", true},
    {"SettingsDialog", "SettingsDialogPanel", true},
    {"ConfirmationMessage", "ConfirmationMessagePanel", true},
    {"PopUpMessage", "PopUpMessagePanel", true},
    {"PopUpTutorial", "PopUpTutorialPanel", false},
};

void RegisterPanels(SceneObject& root) {
  if (root.Name() == kHangarScreenRoot) {
    RegisterHangarScreen(root);
    return;
  }
  // A root with none of these names passes through without registering a panel, and
  // SetStaticGameObjects then files just the root.
  for (const PanelRoot& known : kPanelRoots) {
    if (root.Name() != known.root) continue;
    SceneObject& panel = FirstChild(root);
    if (known.popup) AddPopup(panel);
    AddStatic(known.panel, panel);
    // The warehouse gets two entries: its first child under Interface003WarehousePanel, and the
    // object carrying WarehouseUtils, wherever it sits in the tree, under WarehousePanel.
    if (known.root == "Warehouse") {
      Component* warehouse = ComponentInTree(root, kWarehouseClass);
      if (!warehouse) throw std::invalid_argument("Warehouse carries no " + std::string(kWarehouseClass));
      AddStatic("WarehousePanel", warehouse->Object());
    } else if (known.root == "SettingsDialog") {
      Component* settings = ComponentInTree(root, kSettingsDialogClass);
      if (!settings)
        throw std::invalid_argument("SettingsDialog carries no " + std::string(kSettingsDialogClass));
      SceneObject* link = Require(S().hooks.changeUsernameLink, "changeUsernameLink")(*settings);
      if (!link) throw std::invalid_argument("SettingsDialog has no ChangeUsernameLink");
      AddStatic(link->Name(), *link);
    }
    return;
  }
}

void SetStaticGameObjects(SceneObject& gameObject) {
  const std::string name = gameObject.Name();
  auto& statics = S().staticGameObjects;
  if (const auto held = statics.find(name); held != statics.end()) {
    Log().d("gameobject already exists in the registry: ", name);
    // The first object registered under a name wins while it lives.
    if (held->second) return;
    Log().d("Found a null entry in StaticGameObjects for", name, " will remove it and add new object");
    statics.erase(held);
  }
  // Panels come before the root's own name. If they are refused, the exception leaves the root
  // unfiled.
  RegisterPanels(gameObject);
  AddStatic(name, gameObject);
}

bool SettingChangeUsername(GameInstance& instance) {
  const auto& hook = S().hooks.settingChangeUsername;
  // An unset hook counts as no, and the username dialog is then skipped by both pop-up functions.
  return hook && hook(instance);
}

}  // namespace

void SetHooks(Hooks hooks) {
  S().hooks = std::move(hooks);
}

Logger& Log() {
  static Logger log("Registry");
  return log;
}

void Add(SceneObject& gameObject) {
  Log().d("Trying to add gameobject with name ", gameObject.Name(), " tag: ", gameObject.Tag());
  State& s = S();
  const Ref<SceneObject> object(&gameObject);
  if (gameObject.CompareTag("Player")) {
    // Everything is checked before anything is filed, so that a refused ship leaves no trace.
    View& view = ViewOn(gameObject, kPlayerViewClass);
    // Goes before the other two writes because it is the one that refuses a duplicate.
    AddUnique(s.players, gameObject, view);
    s.playersAndBeacons.push_back(object);
    s.playerCameraRig.Set(Ref<View>(&view), Ref<SceneObject>(gameObject.FindChild(kCameraPivotPath)));
  } else if (gameObject.CompareTag("Beacon")) {
    // The view is looked up while the arguments are evaluated, so a beacon without one throws
    // before anything is filed.
    AddUnique(s.beacons, gameObject, ViewOn(gameObject, kBeaconViewClass));
    s.playersAndBeacons.push_back(object);
  } else if (gameObject.CompareTag("PickableWeapon")) {
    AddUnique(s.pickableWeapons, gameObject, ViewOn(gameObject, kPickableWeaponViewClass));
  } else if (gameObject.CompareTag("HangarSpaceship")) {
    // There is one slot, so a newer hangar ship replaces the older.
    s.hangarSpaceship = object;
  } else {
    SetStaticGameObjects(gameObject);
  }
}

void Add(Component& component) {
  State& s = S();
  const ComponentType& type = component.Type();
  if (type.IsA(kCameraFollowerClass)) {
    s.cameraFollower = Ref<Component>(&component);
  } else if (type.IsA(kPlayerTargetViewClass)) {
    // Target views are kept as their objects, in a list that grows with each call; the camera
    // follower and the control board each have one slot, where the latest wins.
    s.playerTargetView.emplace_back(&component.Object());
  } else if (type.IsA(kBeaconTargetViewClass)) {
    s.beaconTargetView.emplace_back(&component.Object());
  } else if (type.IsA(kControlBoardViewClass)) {
    auto* view = dynamic_cast<View*>(&component);
    if (!view) throw std::invalid_argument(std::string(type.Name()) + " is not a view");
    s.playerControlBoardView = Ref<View>(view);
  } else {
    throw std::invalid_argument("the registry keeps no component of class " + std::string(type.Name()));
  }
}

void Add(std::shared_ptr<BattleUser> battleUser) {
  if (!battleUser) throw std::invalid_argument("a missing battle user cannot be registered");
  // The id is copied out first, since the pointer is moved away in the next statement.
  const std::string id = battleUser->_id;
  S().idBattleUsers.Set(id, std::move(battleUser));
}

void Add(const std::vector<std::shared_ptr<BattleUser>>& battleUsers) {
  for (const auto& battleUser : battleUsers) Add(battleUser);
}

void Add(std::shared_ptr<NavClearPointProvider> cPP) {
  // A null pointer is accepted here and simply removes the provider.
  S().clearPointProvider = std::move(cPP);
}

// This and the other accessors that return references give the live container, not a snapshot.
// Adding to it during a loop can invalidate the loop, so copy it first if the body may register
// objects.
const std::vector<Ref<SceneObject>>& PlayersAndBeacons() {
  return S().playersAndBeacons;
}
const OrderedMap<Ref<SceneObject>, Ref<View>>& Beacons() {
  return S().beacons;
}
const OrderedMap<Ref<SceneObject>, Ref<View>>& PickableWeapons() {
  return S().pickableWeapons;
}
const OrderedMap<Ref<SceneObject>, Ref<View>>& Players() {
  return S().players;
}
const OrderedMap<Ref<View>, Ref<SceneObject>>& PlayerCameraRig() {
  return S().playerCameraRig;
}
// Handed out for writing: callers fill it themselves, as no Add does.
OrderedMap<std::string, Ref<View>>& IdPlayerViews() {
  return S().idPlayerViews;
}
OrderedMap<std::string, std::shared_ptr<BattleUser>>& IdBattleUsers() {
  return S().idBattleUsers;
}
Ref<Component> CameraFollower() {
  return S().cameraFollower;
}
Ref<SceneObject> HangarSpaceship() {
  return S().hangarSpaceship;
}
Ref<View> playerControlBoardView() {
  return S().playerControlBoardView;
}
std::shared_ptr<NavClearPointProvider> clearPointProvider() {
  return S().clearPointProvider;
}
const std::vector<Ref<SceneObject>>& PlayerTargetView() {
  return S().playerTargetView;
}
const std::vector<Ref<SceneObject>>& BeaconTargetView() {
  return S().beaconTargetView;
}
Ref<SceneObject> MainCamera() {
  return S().mainCamera;
}
const std::vector<Ref<SceneObject>>& PopupUI() {
  return S().popupUI;
}

Ref<View> LocalPlayer() {
  State& s = S();
  // The cached ship is used while it lives. Once it is gone the reference tests false and the
  // search runs again; while no ship is local, every call searches.
  if (s.localPlayer) return s.localPlayer;
  // Every local ship in turn: the last one added wins.
  for (const auto& [ship, view] : s.players) {
    if (!view) continue;
    // Required only when a live view is met, so with no ships the hook may still be unset.
    if (Require(s.hooks.isLocalPlayer, "isLocalPlayer")(*view)) s.localPlayer = view;
  }
  return s.localPlayer;
}

// Null has two causes, each with its own warning: the name was never filed, or its object is gone.
// A dead entry stays until AddStatic or SetStaticGameObjects replaces it.
SceneObject* GetStaticGameObject(const std::string& name) {
  const auto& statics = S().staticGameObjects;
  const auto held = statics.find(name);
  if (held == statics.end()) {
    Log().w("Object: " + name + " Not found in the registry");
    return nullptr;
  }
  SceneObject* object = held->second.Get();
  if (!object) Log().w("GetStaticGameObject returning null for ", name);
  return object;
}

SceneObject& CreateDefaultCamera() {
  Scene& scene = Scene::Current();
  const MainCameraParts& parts = S().hooks.camera;
  for (SceneObject* tagged : scene.FindAllWithTag(kMainCameraName)) {
    // Without the hook, the first tagged object is accepted as it is. An existing camera is
    // returned unchanged and none of the parts below are added.
    if (!parts.hasEnabledCamera || parts.hasEnabledCamera(*tagged)) return *tagged;
  }
  SceneObject& camera = scene.CreateObject(std::string(kMainCameraName));
  camera.SetTag(std::string(kMainCameraName));
  // The camera outlives scene changes, which fits with Clear leaving mainCamera alone.
  camera.KeepAcrossLoads();
  // Each part is optional: an unset hook leaves that part out and does not throw.
  if (parts.addCamera) parts.addCamera(camera, kMainCameraFieldOfView, kMainCameraBackground);
  if (parts.addVoiceOverPlayer) parts.addVoiceOverPlayer(camera);
  if (parts.addMusicPlayer) parts.addMusicPlayer(camera);
  if (parts.addAudioListener) parts.addAudioListener(camera);
  if (parts.addLensFlareLayer) parts.addLensFlareLayer(camera);
  // The blur waits, off, for the message box that slows the game.
  if (parts.addScreenBlur) parts.addScreenBlur(camera).SetEnabled(false);
  S().mainCamera = Ref<SceneObject>(&camera);
  return camera;
}

// Hooks, the hangar ship and the main camera survive; everything else in State is emptied. Apart
// from the heads-up display no scene object is destroyed, only forgotten.
void Clear() {
  State& s = S();
  // The heads-up display goes first, while everything it may still look up is registered.
  if (View* hud = s.playerControlBoardView.Get()) hud->GetScene().DestroyNow(*hud);
  s.playerControlBoardView.Reset();
  s.clearPointProvider.reset();
  s.cameraFollower.Reset();
  s.localPlayer.Reset();
  s.beacons.Clear();
  s.pickableWeapons.Clear();
  s.players.Clear();
  s.idPlayerViews.Clear();
  s.idBattleUsers.Clear();
  s.playerCameraRig.Clear();
  s.playersAndBeacons.clear();
  s.popupUI.clear();
  s.playerTargetView.clear();
  s.beaconTargetView.clear();
  s.staticGameObjects.clear();
}

void DisableAllPopups(GameInstance& instance) {
  State& s = S();
  const auto& setPosition = s.hooks.setAnchoredPosition;
  // A copy: showing the hangar panel may run interface code that registers more.
  const std::vector<Ref<SceneObject>> popups = s.popupUI;
  for (const Ref<SceneObject>& held : popups) {
    SceneObject* popup = held.Get();
    if (!popup) continue;
    // The username dialog stays where it is unless the hook reports a username change from the
    // settings.
    if (popup->Name() == kUsernameDialog && !SettingChangeUsername(instance)) continue;
    Require(setPosition, "setAnchoredPosition")(*popup, kHidden);
    // Runs once for each pop-up moved, so with none to move the hangar panel is not touched. The
    // hook can be called directly here because the line above has already checked it.
    if (SceneObject* hangarPanel = GetStaticGameObject(std::string(kHangarPanel)))
      setPosition(*hangarPanel, kShown);
  }
}

// True when no live pop-up sits at the shown position, and so also when none is registered.
bool CheckAllPopupClosed(GameInstance& instance) {
  State& s = S();
  for (const Ref<SceneObject>& held : s.popupUI) {
    SceneObject* popup = held.Get();
    if (!popup) continue;
    if (popup->Name() == kUsernameDialog && !SettingChangeUsername(instance)) continue;
    // The confirmation message never counts as open, although DisableAllPopups does move it away.
    if (popup->Name() == kConfirmationPanel) continue;
    const glm::vec3 offset = Require(s.hooks.anchoredPosition, "anchoredPosition")(*popup) - kShown;
    // Compares squared lengths, which avoids a square root. An offset of (0.000001, 0, 0) gives
    // about 1e-12, below 1e-10, so the pop-up is open; a hidden one gives 3 * 2^62, about 1.4e19,
    // which still fits in a float.
    if (glm::dot(offset, offset) < kShownSquaredDistance) return false;
  }
  return true;
}

}  // namespace nimbrel::Registry
