/*
 * Builds small scenes in memory, hands their objects to the static Registry and checks what it
 * files, refuses, logs and forgets. A fixture installs hooks through which the registry reaches
 * the view, settings, panel position and camera types defined here, and collects log lines and
 * created camera parts for the tests to inspect. A typical test creates objects with the fixture's
 * helpers, passes them to Registry::Add and compares the accessors with the same objects by
 * address. The registry's state is shared by the whole process, so the fixture clears it before
 * and after each test and removes its hooks at the end.
 */
#include "foundation/scene/registry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "platform/scene/scene.h"
#include "platform/scene/template.h"

namespace nimbrel {

// Stand-ins for the session and the pool of free points, which live above foundation.
class GameInstance {
 public:
  // Reaches the registry through the settingChangeUsername hook and decides whether the username
  // dialog takes part in the pop-up checks.
  bool settingChangeUsername = false;
};
// Needs no content, because the tests compare just the shared pointer that the registry hands
// back.
class NavClearPointProvider {};

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stand-ins for the components of the battle, its presentation and the hangar, recognised by class name.
class PlayerView : public View {
 public:
  // Answers the isLocalPlayer hook, so a test chooses the local ship by setting this before it
  // asks for LocalPlayer().
  bool local = false;
  NIMBREL_COMPONENT(PlayerView, View)
};
// Derives from PlayerView so that a lookup by either class finds the same component; a ship with
// this view must be filed like one with the base view.
class AIPlayerView : public PlayerView {
 public:
  NIMBREL_COMPONENT(AIPlayerView, PlayerView)
};
class BeaconView : public View {
 public:
  NIMBREL_COMPONENT(BeaconView, View)
};
class PickableWeaponView : public View {
 public:
  NIMBREL_COMPONENT(PickableWeaponView, View)
};
class CameraFollower : public Component {
 public:
  NIMBREL_COMPONENT(CameraFollower, Component)
};
class PlayerTargetView : public Component {
 public:
  NIMBREL_COMPONENT(PlayerTargetView, Component)
};
class BeaconTargetView : public Component {
 public:
  NIMBREL_COMPONENT(BeaconTargetView, Component)
};
class Interface002Hangar : public Component {
 public:
  // The hangarScreenObjects hook returns a copy of this, so a test can empty or restore a
  // reference between two calls of Registry::Add and the next call sees the change.
  HangarScreenObjects objects;
  NIMBREL_COMPONENT(Interface002Hangar, Component)
};
class WarehouseUtils : public Component {
 public:
  NIMBREL_COMPONENT(WarehouseUtils, Component)
};
class LoadGameSettings : public Component {
 public:
  // The registry obtains this object through the changeUsernameLink hook and files it under the
  // name ChangeUsernameLink.
  Ref<SceneObject> ChangeUsernameLink;
  NIMBREL_COMPONENT(LoadGameSettings, Component)
};

/// What the heads-up display still finds in the registry while it is being destroyed.
struct HudTeardown {
  size_t players = 0;
  size_t battleUsers = 0;
  bool panelFound = false;
  // Tells a callback that never ran from one that ran and found an empty registry, since both
  // would leave the counts at 0.
  bool destroyed = false;
};
class PlayerControlBoardView : public View {
 public:
  // Stays null where a test does not watch the teardown. The target is a local of the test body
  // and the scene lives longer, so a board with this set must be destroyed before the test
  // returns.
  HudTeardown* teardown = nullptr;
  // Runs in the middle of Registry::Clear() and reads the registry from there, so the recorded
  // counts show what was still filed at the moment the view went.
  void OnDestroyed() override {
    if (!teardown) return;
    teardown->destroyed = true;
    teardown->players = Registry::Players().Size();
    teardown->battleUsers = Registry::IdBattleUsers().Size();
    teardown->panelFound = Registry::GetStaticGameObject("PopUpMessagePanel") != nullptr;
  }
  NIMBREL_COMPONENT(PlayerControlBoardView, View)
};

// The component that the camera hooks look for and add; the registry learns of it through
// hasEnabledCamera and addCamera alone.
class StandInCamera : public Component {
 public:
  // Differs from the 40 that the default camera must get, so a hook that dropped its argument
  // would show up as 60.
  float fieldOfView = 60;
  Color background;
  NIMBREL_COMPONENT(StandInCamera, Component)
};
// Serves twice: as the blur that addScreenBlur returns to the registry, and as a component class
// for which Registry::Add has no slot.
class ScreenBlur : public Component {
 public:
  NIMBREL_COMPONENT(ScreenBlur, Component)
};

// The coordinate of a hidden panel on each of the three axes. It equals 2 to the power of 31,
// which a float holds exactly, so the tests can compare positions with ==.
constexpr float kHidden = 2147483648.0f;

// Pairs the name under which the registry files a hangar object with the member that refers to it.
// HangarScreen() builds the children from this table and the hangar test checks the result against
// it, so a new row extends both.
const struct {
  const char* name;
  Ref<SceneObject> HangarScreenObjects::*field;
} kHangarObjects[] = {
    {"Interface002HangarPanel", &HangarScreenObjects::hangarPanel},
    {"ToBattle", &HangarScreenObjects::toBttle},
    {"Collector1", &HangarScreenObjects::collector1},
    {"Collector2", &HangarScreenObjects::collector2},
    {"SelectUsernameDialog", &HangarScreenObjects::selectUsernameDialog},
    {"NameField", &HangarScreenObjects::nameField},
    {"SelectUsernameErrorMsg", &HangarScreenObjects::selectUsernameErrorMsg},
    {"HangarBottomBar", &HangarScreenObjects::hangarBottomBar},
    {"HangarTopBar", &HangarScreenObjects::hangarTopBar},
};

// Owns the scene, the clock and the records that the hooks and the log sink write to. Those
// lambdas capture this, so they must not outlive the fixture.
class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    Logger::SetEngineSink(
        [this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    // Drops whatever an earlier test left in the static registry. The references to the hangar
    // ship and the main camera are not covered, because Clear() keeps those two.
    Registry::Clear();
    Registry::Hooks hooks;
    // The cast to a reference throws std::bad_cast for any view that is not a PlayerView, so ships
    // whose locality is asked for need that class or one derived from it.
    hooks.isLocalPlayer = [](View& view) { return dynamic_cast<PlayerView&>(view).local; };
    hooks.hangarScreenObjects = [](Component& screen) {
      return dynamic_cast<Interface002Hangar&>(screen).objects;
    };
    hooks.changeUsernameLink = [](Component& settings) {
      return dynamic_cast<LoadGameSettings&>(settings).ChangeUsernameLink.Get();
    };
    hooks.settingChangeUsername = [](GameInstance& instance) { return instance.settingChangeUsername; };
    // The local position stands in for a panel's anchored position.
    hooks.anchoredPosition = [](SceneObject& panel) { return panel.LocalPosition(); };
    hooks.setAnchoredPosition = [](SceneObject& panel, glm::vec3 position) {
      panel.SetLocalPosition(position);
    };
    // A missing camera and a disabled one give the same answer, false.
    hooks.camera.hasEnabledCamera = [](SceneObject& object) {
      auto* camera = object.GetComponent<StandInCamera>();
      return camera && camera->IsActiveAndEnabled();
    };
    hooks.camera.addCamera = [this](SceneObject& object, float fieldOfView, Color background) {
      auto& camera = object.AddComponent<StandInCamera>();
      camera.fieldOfView = fieldOfView;
      camera.background = background;
      parts.push_back("camera");
    };
    // This hook and the next three add no component; they just record the call, so that a test can
    // check which parts were asked for and in which order.
    hooks.camera.addVoiceOverPlayer = [this](SceneObject&) { parts.push_back("voice-over"); };
    hooks.camera.addMusicPlayer = [this](SceneObject&) { parts.push_back("music"); };
    hooks.camera.addAudioListener = [this](SceneObject&) { parts.push_back("listener"); };
    hooks.camera.addLensFlareLayer = [this](SceneObject&) { parts.push_back("flares"); };
    // The explicit return type matters: without it the lambda would return a copy of the new
    // component, and the registry could not switch off the one attached to the object.
    hooks.camera.addScreenBlur = [this](SceneObject& object) -> Component& {
      parts.push_back("blur");
      return object.AddComponent<ScreenBlur>();
    };
    Registry::SetHooks(std::move(hooks));
  }
  // The body runs before the members are destroyed, so Clear() still finds a live scene and log
  // lines still have a list to go to. The hooks and the sink are removed here because they point
  // into this fixture, and lines and parts are destroyed before the scene is.
  ~RegistryTest() override {
    Registry::Clear();
    Registry::SetHooks({});
    Logger::SetEngineSink({});
  }

  // Creates a ship with the tag and view that the registry expects, but does not file it; the test
  // calls Registry::Add itself. ViewClass must have the member local, as PlayerView and its
  // descendants do.
  template <class ViewClass = PlayerView>
  SceneObject& Ship(const std::string& name, bool local = false) {
    SceneObject& ship = scene.CreateObject(name);
    ship.SetTag("Player");
    ship.AddComponent<ViewClass>().local = local;
    return ship;
  }
  // Gives an object a tag and no component, which is also how the tests make the incomplete ships
  // and beacons that must be refused.
  SceneObject& Tagged(const std::string& name, const std::string& tag) {
    SceneObject& object = scene.CreateObject(name);
    object.SetTag(tag);
    return object;
  }
  /// An interface root with its panel as first child.
  SceneObject& Root(const std::string& name) {
    SceneObject& root = scene.CreateObject(name);
    // For example, the root PopUpMessage gets the child PopUpMessagePanel. Children added later
    // come after it, so Child(0) remains the panel.
    scene.CreateObject(name + "Panel", &root);
    return root;
  }
  /// The hangar screen with each of its objects as a child named as the hangar template names it.
  Interface002Hangar& HangarScreen() {
    SceneObject& root = scene.CreateObject("Interface002Hangar");
    auto& screen = root.AddComponent<Interface002Hangar>();
    for (size_t i = 0; i < std::size(kHangarObjects); ++i) {
      // The subscript and .field bind tighter than .*, so the row's member pointer is picked first
      // and then applied to screen.objects.
      screen.objects.*kHangarObjects[i].field =
          Ref<SceneObject>(&scene.CreateObject(kHangarObjects[i].name, &root));
    }
    return screen;
  }
  // Matches part anywhere in a line of exactly this level. The lines pile up from the start of the
  // test and are never emptied, so a match proves that the line was logged at some time, not by
  // the latest call.
  bool Logged(LogLevel level, const std::string& part) const {
    for (const auto& [at, line] : lines)
      if (at == level && line.find(part) != std::string::npos) return true;
    return false;
  }
  // Unwraps the references to plain pointers so that the matchers compare objects by identity.
  static std::vector<SceneObject*> Objects(const std::vector<Ref<SceneObject>>& refs) {
    std::vector<SceneObject*> objects;
    for (const auto& ref : refs) objects.push_back(ref.Get());
    return objects;
  }

  // Must stay declared before scene: members are initialised in declaration order and the scene's
  // constructor takes this clock.
  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
  std::vector<std::pair<LogLevel, std::string>> lines;
  // Names of the camera parts in the order in which the hooks were called; it stays empty when no
  // camera is made.
  std::vector<std::string> parts;
  GameInstance instance;
};

TEST_F(RegistryTest, FilesShipsBeaconsAndWeaponsByTagInTheOrderAdded) {
  SceneObject& first = Ship("Spaceship0");
  // The registry looks for the rig among the ship's children and files the rig's own child, the
  // pivot, rather than the rig.
  SceneObject& rig = scene.CreateObject("CameraRig(Clone)", &first);
  SceneObject& pivot = scene.CreateObject("Pivot", &rig);
  SceneObject& beacon = Tagged("Beacon0", "Beacon");
  beacon.AddComponent<BeaconView>();
  SceneObject& second = Ship<AIPlayerView>("Spaceship1");
  SceneObject& weapon = Tagged("Seeker", "PickableWeapon");
  weapon.AddComponent<PickableWeaponView>();
  SceneObject& hangarShip = Tagged("Spaceship2", "HangarSpaceship");
  // Two hangar ships share one slot, so the second must displace the first.
  SceneObject& laterHangarShip = Tagged("Spaceship3", "HangarSpaceship");

  for (SceneObject* object : {&first, &beacon, &second, &weapon, &hangarShip, &laterHangarShip}) {
    Registry::Add(*object);
  }
  EXPECT_TRUE(Logged(LogLevel::DEBUG, "Trying to add gameobject with name Spaceship0 tag: Player"));

  EXPECT_THAT(Objects(Registry::PlayersAndBeacons()), ElementsAre(&first, &beacon, &second));
  // Copies the map into a vector of plain pointers, which keeps its iteration order and lets
  // ElementsAre check that order as well.
  std::vector<std::pair<SceneObject*, View*>> players;
  for (const auto& [ship, view] : Registry::Players()) players.emplace_back(ship.Get(), view.Get());
  EXPECT_THAT(players,
              ElementsAre(std::pair<SceneObject*, View*>(&first, first.GetComponent<PlayerView>()),
                          std::pair<SceneObject*, View*>(&second, second.GetComponent<AIPlayerView>())));
  const Ref<View> firstView(first.GetComponent<PlayerView>());
  // The lookup by the base class finds the AIPlayerView, giving the same key under which that
  // ship's camera pivot is filed.
  const Ref<View> secondView(second.GetComponent<PlayerView>());
  EXPECT_EQ(Registry::PlayerCameraRig().At(firstView).Get(), &pivot);
  EXPECT_EQ(Registry::PlayerCameraRig().At(secondView), nullptr) << "a ship without a rig has an empty pivot";
  EXPECT_EQ(Registry::Beacons().At(Ref<SceneObject>(&beacon)).Get(), beacon.GetComponent<BeaconView>());
  EXPECT_EQ(Registry::PickableWeapons().At(Ref<SceneObject>(&weapon)).Get(), weapon.GetComponent<View>());
  EXPECT_EQ(Registry::HangarSpaceship().Get(), &laterHangarShip);
  EXPECT_EQ(Registry::GetStaticGameObject("Spaceship0"), nullptr) << "tagged objects are not filed by name";
}

// A refused call must leave every collection as it was, so the checks at the end count what the
// single successful Add filed.
TEST_F(RegistryTest, RefusesADuplicateOrViewlessShipWithoutFilingAnything) {
  SceneObject& ship = Ship("Spaceship0");
  Registry::Add(ship);
  EXPECT_THROW(Registry::Add(ship), DuplicateKeyError);

  // Carries the right tag but no view, so there is nothing to pair the ship with.
  SceneObject& bare = Tagged("Spaceship1", "Player");
  EXPECT_THROW(Registry::Add(bare), std::invalid_argument);
  SceneObject& bareBeacon = Tagged("Beacon0", "Beacon");
  EXPECT_THROW(Registry::Add(bareBeacon), std::invalid_argument);

  EXPECT_EQ(Registry::Players().Size(), 1u);
  EXPECT_EQ(Registry::PlayersAndBeacons().size(), 1u);
  EXPECT_EQ(Registry::PlayerCameraRig().Size(), 1u);
  EXPECT_TRUE(Registry::Beacons().Empty());
}

TEST_F(RegistryTest, KeepsTypedSlotsAndTheBattleUsersThemselves) {
  SceneObject& camera = scene.CreateObject("CameraPivot");
  auto& follower = camera.AddComponent<CameraFollower>();
  SceneObject& shipMarker = scene.CreateObject("TrackerShip");
  SceneObject& beaconMarker = scene.CreateObject("TrackerBeacon");
  SceneObject& hud = scene.CreateObject("PlayerControlBoard");
  auto& board = hud.AddComponent<PlayerControlBoardView>();
  Registry::Add(follower);
  Registry::Add(shipMarker.AddComponent<PlayerTargetView>());
  Registry::Add(beaconMarker.AddComponent<BeaconTargetView>());
  Registry::Add(board);
  auto points = std::make_shared<NavClearPointProvider>();
  Registry::Add(points);

  EXPECT_EQ(Registry::CameraFollower().Get(), &follower);
  // The two target lists hold the scene objects that carry the components, whereas the camera
  // follower and the control board are kept as components.
  EXPECT_THAT(Objects(Registry::PlayerTargetView()), ElementsAre(&shipMarker));
  EXPECT_THAT(Objects(Registry::BeaconTargetView()), ElementsAre(&beaconMarker));
  EXPECT_EQ(Registry::playerControlBoardView().Get(), &board);
  EXPECT_EQ(Registry::clearPointProvider(), points);
  // A component of a class without a slot raises instead of being ignored.
  EXPECT_THROW(Registry::Add(hud.AddComponent<ScreenBlur>()), std::invalid_argument);

  auto a = std::make_shared<BattleUser>(), b = std::make_shared<BattleUser>(),
       again = std::make_shared<BattleUser>();
  a->_id = "u1";
  b->_id = "u2";
  again->_id = "u1";
  // Covers both overloads, a list and a single user. Adding u1 and u2 and then another u1 leaves
  // two entries: u1 with the newest user, still in first place, then u2.
  Registry::Add(std::vector<std::shared_ptr<BattleUser>>{a, b});
  Registry::Add(again);
  std::vector<std::pair<std::string, BattleUser*>> users;
  for (const auto& [id, user] : Registry::IdBattleUsers()) users.emplace_back(id, user.get());
  EXPECT_THAT(users, ElementsAre(std::pair<std::string, BattleUser*>("u1", again.get()),
                                 std::pair<std::string, BattleUser*>("u2", b.get())))
      << "a user of the same id replaces the earlier one in its place";
}

TEST_F(RegistryTest, TheFirstLiveObjectOfANameWinsAndADestroyedOneIsReplaced) {
  SceneObject& first = scene.CreateObject("MusicSlider");
  SceneObject& second = scene.CreateObject("MusicSlider");
  Registry::Add(first);
  Registry::Add(second);
  EXPECT_EQ(Registry::GetStaticGameObject("MusicSlider"), &first);
  EXPECT_TRUE(Logged(LogLevel::DEBUG, "gameobject already exists in the registry: MusicSlider"));

  // The entry stays in the registry but its object is gone. A lookup then returns null with a
  // different warning from the one for a name that was never filed, as SFXSlider shows below.
  scene.DestroyNow(first);
  EXPECT_EQ(Registry::GetStaticGameObject("MusicSlider"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::WARN, "GetStaticGameObject returning null for MusicSlider"));
  // The same call that was passed over above now succeeds, because the dead entry is removed
  // before the name is filed again.
  Registry::Add(second);
  EXPECT_TRUE(
      Logged(LogLevel::DEBUG, "Found a null entry in StaticGameObjects forMusicSlider will remove it"));
  EXPECT_EQ(Registry::GetStaticGameObject("MusicSlider"), &second);

  EXPECT_EQ(Registry::GetStaticGameObject("SFXSlider"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::WARN, "Object: SFXSlider Not found in the registry"));
}

TEST_F(RegistryTest, MessageRootsFileTheirFirstChildAsTheirPanel) {
  const struct {
    const char* root;
    const char* panel;
    bool popup;
  } cases[] = {
      {"ConfirmationMessage", "ConfirmationMessagePanel", true},
      {"PopUpMessage", "PopUpMessagePanel", true},
      {"PopUpTutorial", "PopUpTutorialPanel", false},
  };
  for (const auto& c : cases) {
    // Starts each case empty, so PopupUI() holds at most the panel of the current root.
    Registry::Clear();
    SceneObject& root = scene.CreateObject(c.root);
    // The child is called Frame, yet it must be found as, say, PopUpMessagePanel: the filed name
    // follows from the root and not from the child.
    SceneObject& panel = scene.CreateObject("Frame", &root);
    scene.CreateObject("Second", &root);
    Registry::Add(root);
    EXPECT_EQ(Registry::GetStaticGameObject(c.panel), &panel) << c.root;
    EXPECT_EQ(Registry::GetStaticGameObject(c.root), &root) << c.root;
    // The tutorial's panel can be found by name but is not listed as a pop-up, so closing pop-ups
    // does not concern it.
    EXPECT_EQ(Objects(Registry::PopupUI()),
              c.popup ? std::vector<SceneObject*>{&panel} : std::vector<SceneObject*>{})
        << c.root;
  }
  SceneObject& empty = scene.CreateObject("PopUpMessage");
  Registry::Clear();
  EXPECT_THROW(Registry::Add(empty), std::invalid_argument) << "a message root without its panel";
}

TEST_F(RegistryTest, WarehouseAndSettingsFileThePanelsTheirComponentsName) {
  SceneObject& warehouse = Root("Warehouse");
  SceneObject& tabs = scene.CreateObject("Tabs", &warehouse);
  SceneObject& holder = scene.CreateObject("Carousel", &tabs);
  // Placed two levels below the root and under an inactive parent, so the search for this
  // component must go deeper than the direct children and include hidden ones.
  holder.AddComponent<WarehouseUtils>();
  tabs.SetActive(false);  // found while hidden too
  SceneObject& settings = Root("SettingsDialog");
  SceneObject& layout = scene.CreateObject("SettingsDialogVerticalLayout", &settings);
  SceneObject& link = scene.CreateObject("ChangeUsernameLink", &layout);
  layout.AddComponent<LoadGameSettings>().ChangeUsernameLink = Ref<SceneObject>(&link);

  Registry::Add(warehouse);
  Registry::Add(settings);
  EXPECT_EQ(Registry::GetStaticGameObject("Interface003WarehousePanel"), &warehouse.Child(0));
  // Root() also named the first child WarehousePanel, but that name belongs to the object with
  // WarehouseUtils. The first child is filed as Interface003WarehousePanel instead.
  EXPECT_EQ(Registry::GetStaticGameObject("WarehousePanel"), &holder);
  EXPECT_EQ(Registry::GetStaticGameObject("Warehouse"), &warehouse);
  EXPECT_EQ(Registry::GetStaticGameObject("SettingsDialogPanel"), &settings.Child(0));
  EXPECT_EQ(Registry::GetStaticGameObject("ChangeUsernameLink"), &link);
  EXPECT_EQ(Registry::GetStaticGameObject("SettingsDialog"), &settings);
  EXPECT_THAT(Objects(Registry::PopupUI()), ElementsAre(&warehouse.Child(0), &settings.Child(0)));
}

TEST_F(RegistryTest, HangarScreenFilesItsObjectsUnderTheirNamesAndItsDialogAsAPopup) {
  Interface002Hangar& screen = HangarScreen();
  SceneObject& root = screen.Object();
  HangarScreenObjects& objects = screen.objects;
  const Ref<SceneObject> topBar = objects.hangarTopBar;
  // Empties the last row of the table while the rest stay valid. Filing one by one in table order
  // would already have stored Interface002HangarPanel before reaching the gap, which the next
  // checks would reveal.
  objects.hangarTopBar.Reset();
  EXPECT_THROW(Registry::Add(root), std::invalid_argument);
  EXPECT_EQ(Registry::GetStaticGameObject("Interface002HangarPanel"), nullptr) << "all or nothing";
  EXPECT_THAT(Registry::PopupUI(), IsEmpty());

  objects.hangarTopBar = topBar;
  // Succeeds for the same root, which also shows that the refused call left no name behind to
  // collide with.
  Registry::Add(root);
  for (const auto& object : kHangarObjects) {
    EXPECT_EQ(Registry::GetStaticGameObject(object.name), (objects.*object.field).Get()) << object.name;
  }
  EXPECT_EQ(Registry::GetStaticGameObject("Interface002Hangar"), &root);
  EXPECT_THAT(Objects(Registry::PopupUI()), ElementsAre(objects.selectUsernameDialog.Get()));
}

// Panels are stricter than plain names: a second live object of a plain name is logged and
// skipped, while a panel whose name is taken by a live object raises DuplicateKeyError.
TEST_F(RegistryTest, APanelNameHeldByALiveObjectRaisesButADestroyedOneIsTakenOver) {
  SceneObject& squatter = scene.CreateObject("ConfirmationMessagePanel");
  Registry::Add(squatter);
  SceneObject& root = Root("ConfirmationMessage");
  EXPECT_THROW(Registry::Add(root), DuplicateKeyError);
  EXPECT_EQ(Registry::GetStaticGameObject("ConfirmationMessagePanel"), &squatter);

  // The screen is built anew: its old panel is gone, the new one takes the name.
  scene.DestroyNow(squatter);
  Registry::Add(root);
  EXPECT_EQ(Registry::GetStaticGameObject("ConfirmationMessagePanel"), &root.Child(0));
  EXPECT_EQ(Registry::GetStaticGameObject("ConfirmationMessage"), &root);
}

TEST_F(RegistryTest, LocalPlayerIsTheLastLocalShipAddedUntilItGoes) {
  EXPECT_FALSE(Registry::LocalPlayer());
  SceneObject& first = Ship("Spaceship0", true);
  SceneObject& remote = Ship("Spaceship1");
  SceneObject& second = Ship("Spaceship2", true);
  for (SceneObject* ship : {&first, &remote, &second}) Registry::Add(*ship);
  // This read makes the choice: of the local ships filed so far, Spaceship0 and Spaceship2, the
  // later one is taken and remembered.
  EXPECT_EQ(Registry::LocalPlayer().Get(), second.GetComponent<View>());

  SceneObject& third = Ship("Spaceship3", true);
  Registry::Add(third);
  EXPECT_EQ(Registry::LocalPlayer().Get(), second.GetComponent<View>()) << "kept while it lives";

  // With the remembered ship gone the next read searches again and finds two live local ships,
  // Spaceship0 and Spaceship3; the later one wins once more.
  scene.DestroyNow(second);
  EXPECT_EQ(Registry::LocalPlayer().Get(), third.GetComponent<View>());

  Registry::Clear();
  EXPECT_FALSE(Registry::LocalPlayer());
}

TEST_F(RegistryTest, PopupChecksLeaveOutTheConfirmationAndTheUnopenedUsernameDialog) {
  Interface002Hangar& screen = HangarScreen();
  SceneObject& usernameRoot = screen.Object();
  SceneObject& hangarPanel = *screen.objects.hangarPanel;
  SceneObject& dialog = *screen.objects.selectUsernameDialog;
  SceneObject& confirmation = Root("ConfirmationMessage");
  SceneObject& message = Root("PopUpMessage");
  Registry::Add(usernameRoot);
  Registry::Add(confirmation);
  Registry::Add(message);
  SceneObject& confirmationPanel = confirmation.Child(0);
  SceneObject& messagePanel = message.Child(0);

  // Every panel starts shown, at (0, 0, 0).
  EXPECT_FALSE(Registry::CheckAllPopupClosed(instance));
  messagePanel.SetLocalPosition({kHidden, kHidden, kHidden});
  EXPECT_TRUE(Registry::CheckAllPopupClosed(instance))
      << "the confirmation is shown, and the username dialog counts only once opened from the settings";
  instance.settingChangeUsername = true;
  EXPECT_FALSE(Registry::CheckAllPopupClosed(instance));
  // Shown means close to the origin and not exactly equal to it, so an offset of a millionth still
  // counts as open.
  dialog.SetLocalPosition({0.000001f, 0, 0});
  EXPECT_FALSE(Registry::CheckAllPopupClosed(instance)) << "within a hair of (0, 0, 0) is shown";

  instance.settingChangeUsername = false;
  dialog.SetLocalPosition({0, 0, 0});
  messagePanel.SetLocalPosition({0, 0, 0});
  // Moves the hangar panel off its place, so that its return to (0, 0, 0) below can be put down to
  // DisableAllPopups.
  hangarPanel.SetLocalPosition({0, 500, 0});
  Registry::DisableAllPopups(instance);
  EXPECT_EQ(dialog.LocalPosition(), glm::vec3(0)) << "left alone while the setting is off";
  // The confirmation is hidden along with the other pop-ups although CheckAllPopupClosed leaves it
  // out.
  EXPECT_EQ(confirmationPanel.LocalPosition(), glm::vec3(kHidden));
  EXPECT_EQ(messagePanel.LocalPosition(), glm::vec3(kHidden));
  EXPECT_EQ(hangarPanel.LocalPosition(), glm::vec3(0));
  instance.settingChangeUsername = true;
  // The dialog stayed at the origin during the first call, so turning the setting on makes it
  // count as open at once.
  EXPECT_FALSE(Registry::CheckAllPopupClosed(instance));
  Registry::DisableAllPopups(instance);
  EXPECT_EQ(dialog.LocalPosition(), glm::vec3(kHidden));
  EXPECT_TRUE(Registry::CheckAllPopupClosed(instance));
}

TEST_F(RegistryTest, DisableAllPopupsTouchesTheHangarPanelOnlyWhenItHidesSomething) {
  // Filed directly under its plain name, without a hangar screen, so the registry knows the panel
  // but has no pop-up.
  SceneObject& hangarPanel = scene.CreateObject("Interface002HangarPanel");
  hangarPanel.SetLocalPosition({0, 500, 0});
  Registry::Add(hangarPanel);
  Registry::DisableAllPopups(instance);
  EXPECT_EQ(hangarPanel.LocalPosition(), glm::vec3(0, 500, 0)) << "no pop-up, nothing shown";

  Registry::Clear();
  SceneObject& message = Root("PopUpMessage");
  Registry::Add(message);
  Registry::DisableAllPopups(instance);
  EXPECT_EQ(message.Child(0).LocalPosition(), glm::vec3(kHidden)) << "hidden without a hangar panel to show";
  EXPECT_TRUE(Logged(LogLevel::WARN, "Object: Interface002HangarPanel Not found in the registry"));

  // The panel goes with its root, leaving a dead reference in the pop-up list that both calls
  // below must tolerate.
  scene.DestroyNow(message);
  Registry::DisableAllPopups(instance);  // a pop-up gone with its scene is passed over
  EXPECT_TRUE(Registry::CheckAllPopupClosed(instance));
}

TEST_F(RegistryTest, CreateDefaultCameraMakesOneCameraThatOutlivesRestarts) {
  SceneObject& camera = Registry::CreateDefaultCamera();
  EXPECT_EQ(camera.Name(), "MainCamera");
  EXPECT_EQ(camera.Tag(), "MainCamera");
  EXPECT_TRUE(camera.IsKeptAcrossLoads());
  // The order counts as well as the set: the camera comes first and the blur last.
  EXPECT_THAT(parts, ElementsAre("camera", "voice-over", "music", "listener", "flares", "blur"));
  EXPECT_EQ(camera.GetComponent<StandInCamera>()->fieldOfView, 40);
  EXPECT_EQ(camera.GetComponent<StandInCamera>()->background, Color(0, 0, 0, 1));
  // The hook adds the blur enabled, so it was the registry that turned it off through the returned
  // reference.
  EXPECT_FALSE(camera.GetComponent<ScreenBlur>()->IsEnabled());
  EXPECT_EQ(Registry::MainCamera().Get(), &camera);
  EXPECT_EQ(&Registry::CreateDefaultCamera(), &camera);
  EXPECT_EQ(parts.size(), 6u) << "the second call makes nothing";

  // A restart: a new scene is loaded and the registry cleared.
  scene.LoadScene(SceneData::Parse(R"({"name": "Splash", "objects": []})"));
  // The scene runs on this manual clock, so no time passes between frames unless the test advances
  // it.
  time->Advance(1.0 / 60);
  scene.Frame();
  Registry::Clear();
  EXPECT_EQ(&Registry::CreateDefaultCamera(), &camera);
  EXPECT_EQ(Registry::MainCamera().Get(), &camera);
  EXPECT_EQ(parts.size(), 6u);
}

TEST_F(RegistryTest, CreateDefaultCameraTakesTheScenesOwnEnabledCamera) {
  // Created before the enabled camera, so a search that settled for the first object with the tag
  // would return the wrong one.
  SceneObject& disabled = Tagged("Camera0", "MainCamera");
  disabled.AddComponent<StandInCamera>().SetEnabled(false);
  SceneObject& own = Tagged("Camera1", "MainCamera");
  own.AddComponent<StandInCamera>();
  EXPECT_EQ(&Registry::CreateDefaultCamera(), &own);
  EXPECT_THAT(parts, IsEmpty());
  EXPECT_FALSE(Registry::MainCamera()) << "a camera the registry did not make is not its main camera";

  // Leaves just the disabled camera, so the registry must now build one of its own, and that one
  // does become its main camera.
  scene.DestroyNow(own);
  SceneObject& made = Registry::CreateDefaultCamera();
  EXPECT_NE(&made, &disabled) << "a disabled camera is no main camera";
  EXPECT_EQ(Registry::MainCamera().Get(), &made);
}

// Fills every collection and slot first, since a check for emptiness after Clear() proves nothing
// about one that was empty before.
TEST_F(RegistryTest, ClearDestroysTheHudFirstThenForgetsAllButTheCameraAndTheHangarShip) {
  HudTeardown teardown;
  SceneObject& hud = scene.CreateObject("PlayerControlBoard");
  auto& board = hud.AddComponent<PlayerControlBoardView>();
  board.teardown = &teardown;
  Registry::Add(board);
  SceneObject& ship = Ship("Spaceship0", true);
  Registry::Add(ship);
  SceneObject& beacon = Tagged("Beacon0", "Beacon");
  beacon.AddComponent<BeaconView>();
  Registry::Add(beacon);
  SceneObject& weapon = Tagged("Laser", "PickableWeapon");
  weapon.AddComponent<PickableWeaponView>();
  Registry::Add(weapon);
  // Views by user id are written straight into the map, as filing a ship does not supply a user
  // id.
  Registry::IdPlayerViews().Set("u1", Ref<View>(ship.GetComponent<View>()));
  auto user = std::make_shared<BattleUser>();
  user->_id = "u1";
  Registry::Add(user);
  Registry::Add(scene.CreateObject("Tracker").AddComponent<PlayerTargetView>());
  Registry::Add(scene.CreateObject("BeaconTracker").AddComponent<BeaconTargetView>());
  Registry::Add(scene.CreateObject("CameraPivot").AddComponent<CameraFollower>());
  Registry::Add(std::make_shared<NavClearPointProvider>());
  Registry::Add(Root("PopUpMessage"));
  SceneObject& hangarShip = Tagged("Spaceship1", "HangarSpaceship");
  Registry::Add(hangarShip);
  SceneObject& camera = Registry::CreateDefaultCamera();
  // Does more than check: the read makes the registry remember the local player, so that Clear()
  // has a remembered view to forget.
  ASSERT_TRUE(Registry::LocalPlayer());

  Registry::Clear();
  EXPECT_TRUE(teardown.destroyed);
  // One ship and one user were filed, so 1 means that the view was destroyed before the battle's
  // collections were emptied.
  EXPECT_EQ(teardown.players, 1u) << "the heads-up display goes while the battle is still registered";
  EXPECT_EQ(teardown.battleUsers, 1u);
  EXPECT_TRUE(teardown.panelFound);
  EXPECT_TRUE(board.IsDestroyed()) << "at once";
  EXPECT_FALSE(hud.IsDestroyed()) << "only the view goes, not its object";

  EXPECT_FALSE(Registry::playerControlBoardView());
  EXPECT_FALSE(Registry::clearPointProvider());
  EXPECT_FALSE(Registry::CameraFollower());
  EXPECT_FALSE(Registry::LocalPlayer());
  EXPECT_TRUE(Registry::Beacons().Empty());
  EXPECT_TRUE(Registry::PickableWeapons().Empty());
  EXPECT_TRUE(Registry::Players().Empty());
  EXPECT_TRUE(Registry::IdPlayerViews().Empty());
  EXPECT_TRUE(Registry::IdBattleUsers().Empty());
  EXPECT_TRUE(Registry::PlayerCameraRig().Empty());
  EXPECT_THAT(Registry::PlayersAndBeacons(), IsEmpty());
  EXPECT_THAT(Registry::PopupUI(), IsEmpty());
  EXPECT_THAT(Registry::PlayerTargetView(), IsEmpty());
  EXPECT_THAT(Registry::BeaconTargetView(), IsEmpty());
  // The message root itself is still alive in the scene, so null here means that its entry was
  // dropped and not that the object died.
  EXPECT_EQ(Registry::GetStaticGameObject("PopUpMessage"), nullptr) << "named objects are forgotten too";
  EXPECT_EQ(Registry::HangarSpaceship().Get(), &hangarShip);
  EXPECT_EQ(Registry::MainCamera().Get(), &camera);
}

// Hooks are looked for when an operation needs them and not when objects are filed: both calls of
// Add succeed without any, and the later queries raise std::logic_error.
TEST_F(RegistryTest, HooksThatAnOperationNeedsMustBeSet) {
  Registry::SetHooks({});
  SceneObject& ship = Ship("Spaceship0", true);
  Registry::Add(ship);
  EXPECT_THROW(Registry::LocalPlayer(), std::logic_error);
  Registry::Add(Root("PopUpMessage"));
  EXPECT_THROW(Registry::DisableAllPopups(instance), std::logic_error);
  // Making a camera tolerates absent hooks, unlike the two calls above; the result is an object
  // without the parts that the hooks would have added.
  SceneObject& camera = Registry::CreateDefaultCamera();
  EXPECT_EQ(&Registry::CreateDefaultCamera(), &camera) << "without the camera's parts the tag alone marks it";
}

}  // namespace
}  // namespace nimbrel
