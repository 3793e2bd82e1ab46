/*
 * Builds the battle's scene objects from bundle templates and passes each finished one to the
 * caller's callback as the last step. SpaceShip loads a hull and then its two parts; LocalPlayer
 * adds the view, the controller and the combat model to such a ship. The board, tracker, beacon
 * and weapon factories load one template each, add a view class by its registered name and file
 * the result in the registry. AddView and FactoryHooks stand in for direct use of those view
 * classes. LoadSkybox differs in that it loads a material and sets it on the current scene.
 */
#include "battle_view/factories/ship_factories.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "assets/asset_loader.h"
#include "battle/beacon.h"
#include "battle/pickable_weapon.h"
#include "battle/player.h"
#include "battle_view/factories/factory_hooks.h"
#include "battle_view/input/input_controller.h"
#include "battle_view/input/replay_input_controller.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/skybox.h"
#include "platform/core/random.h"
#include "platform/core/rotation.h"
#include "platform/render/material.h"
#include "platform/scene/component_types.h"
#include "platform/scene/scene.h"

namespace nimbrel::AssetLoader {

namespace {
constexpr const char* kShipsBundle = "Spaceships.prefab";
constexpr const char* kCameraRig = "CameraRig.prefab";
constexpr const char* kSmokesContainer = "SmokesContainer.prefab";
constexpr const char* kSmokesContainerName = "SmokesContainer";
constexpr const char* kHudBundle = "PlayerControlBoard.prefab";
constexpr const char* kSkyboxesBundle = "Skyboxes.mat";
constexpr int kSkyboxCount = 19;

/// The first run of decimal digits in the name, or nothing.
std::optional<size_t> ShipIndex(const std::string& name) {
  // "SpaceShip12" gives 12 and "Ship3_v2" gives 3, since reading stops at the first character
  // after the run; "Ship" gives nothing.
  size_t at = 0;
  while (at < name.size() && !std::isdigit(static_cast<unsigned char>(name[at]))) ++at;
  if (at == name.size()) return std::nullopt;
  size_t index = 0;
  for (; at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])); ++at) {
    index = index * 10 + static_cast<size_t>(name[at] - '0');
    // Testing after each digit keeps the index from overflowing however long the run is: it was at
    // most 1,000,000 before the step, so it is at most 10,000,009 here. A larger number counts as
    // no index.
    if (index > 1'000'000) return std::nullopt;
  }
  return index;
}

/// Adds the view class that the game registered under that name.
View* AddView(SceneObject& object, const char* className) {
  // Null comes back in two cases: the name is not registered, which is logged, or the registered
  // class is not a View. In the second case the component has already been added to the object.
  if (const ComponentType* type = ComponentTypes::Find(className))
    return dynamic_cast<View*>(&object.AddComponent(*type));
  Log().w("No view class ", className);
  return nullptr;
}

/// A tracker that cannot be made: the battle's start waits for every tracker, so this one is logged
/// and reported made, empty, and whatever half of it arrived goes.
void WithoutTracker(const Ref<SceneObject>& marker, const std::string& tracked, const Made& done) {
  Log().w("The tracker of ", tracked, " cannot be made; the battle goes on without it");
  if (marker) marker->GetScene().Destroy(*marker);
  // The caller receives an empty Ref here, so it must test what it is given before using it.
  if (done) done({});
}

// Tolerates a part that did not load, so callers can pass on whatever they received. A null name
// leaves the part with the name it came with.
void Attach(SceneObject& ship, const Ref<SceneObject>& part, const char* name) {
  if (!part) return;
  if (!ship.IsDestroyed()) part->SetParent(&ship, true);
  if (name) part->SetName(name);
}
}  // namespace

bool Replaying() {
  const GameInstance* session = Instance::Get();
  return session && !session->SessionId().empty();
}

std::shared_ptr<IPlayerController> AddReplayController(SceneObject& ship, const std::string& userId) {
  auto& replay = ship.AddComponent<ReplayInputController>();
  replay.Init(userId);
  // The returned pointer shares the ownership the component already has; building a new shared_ptr
  // from its address would give it a second owner and a double delete.
  return std::dynamic_pointer_cast<ReplayInputController>(replay.shared_from_this());
}

void SpaceShip(const std::string& name, bool /*enableCamera*/, Made done) {
  const std::optional<size_t> index = ShipIndex(name);
  const auto config = ConfigProvider::GetGameConfig();
  if (!index || *index >= config->SpaceshipsContainer.size())
    throw std::invalid_argument("no configured spaceship for " + name);
  // A null entry inside the configured range is accepted: the ship is still built, and a warning
  // is logged when its camera rig arrives.
  const bool configured = config->SpaceshipsContainer[*index] != nullptr;
  Create<Template>(
      kShipsBundle, name, [name, configured, done = std::move(done)](const Ref<SceneObject>& ship) {
        if (!ship) return;
        // The ship goes to the caller only with its camera rig and smoke container under it: the registry
        // finds the camera mount when the ship is filed, and the view its smoke container at Init.
        auto outstanding = std::make_shared<int>(2);
        // Both parts report here, in whichever order they arrive. The lambda is copied into two
        // callbacks, so the count is shared through a pointer: it goes from 2 to 1 to 0, and the
        // second report hands the ship over. A part that arrives null still reports, so it cannot
        // hold the ship back; a ship destroyed in the meantime is not handed over.
        auto finish = [ship, outstanding, done] {
          if (--*outstanding > 0) return;
          if (ship && done) done(ship);
        };
        Create<Template>(kShipsBundle, kCameraRig,
                         [ship, name, configured, finish](const Ref<SceneObject>& rig) {
                           if (ship) Attach(*ship, rig, nullptr);
                           if (!configured) Log().w("Failed to find config for spaceship ", name);
                           finish();
                         });
        Create<Template>(kShipsBundle, kSmokesContainer, [ship, finish](const Ref<SceneObject>& container) {
          if (ship) Attach(*ship, container, kSmokesContainerName);
          finish();
        });
      });
}

void LocalPlayer(PlayerTemplate playerTemplate, int spaceShipIndex, Made done, InputMethodEnum inputMethod) {
  const Vector3 position = playerTemplate.Position;
  const glm::quat rotation = EulerToRotation(playerTemplate.Rotation);
  // Runs once the ship has its view and controller. The order matters: the controller goes into
  // the template, the template makes the model, and the model is what PlayerView::Init needs. The
  // lambda is mutable because it fills in its own copy of the template.
  auto finalStep = [playerTemplate, done = std::move(done)](const Ref<SceneObject>& ship) mutable {
    auto* input = ship->GetComponent<InputController>();
    if (input)
      playerTemplate.PlayerController = std::dynamic_pointer_cast<InputController>(input->shared_from_this());
    // Looked up second, so a replay controller wins if the ship carries both kinds.
    if (auto* replay = ship->GetComponent<ReplayInputController>())
      playerTemplate.PlayerController =
          std::dynamic_pointer_cast<ReplayInputController>(replay->shared_from_this());
    const std::shared_ptr<Player> model = Player::Create(playerTemplate);
    ship->GetComponent<PlayerView>()->Init(model);
    if (done) done(ship);
  };
  SpaceShip("SpaceShip" + std::to_string(spaceShipIndex), false,
            [position, rotation, inputMethod, finalStep,
             userId = playerTemplate.UserId](const Ref<SceneObject>& ship) mutable {
              ship->SetPositionAndRotation(position, rotation);
              ship->AddComponent<PlayerView>();
              if (Replaying()) {
                AddReplayController(*ship, userId);
              } else {
                ship->AddComponent<InputController>().Init(inputMethod);
              }
              // The ship is filed with its view and controller on it, but before finalStep gives
              // the view its model. Code that reaches the view through the registry must therefore
              // allow for one without a player, as the camera code does.
              Registry::Add(*ship);
              finalStep(ship);
            });
  // Not tied to the ship's callback: the pool is warmed as soon as SpaceShip returns, whether or
  // not the ship has been made by then.
  if (const auto& warm = FactoryHooks::Get().warmShotPool) warm();
}

void PlayerControlBoard(Made done) {
  Create<Template>(kHudBundle, std::nullopt, [done = std::move(done)](const Ref<SceneObject>& hud) {
    // Without a board the callback is not called at all, unlike the trackers, which report an
    // empty result.
    if (!hud) return;
    AddView(*hud, "PlayerControlBoardView");
    hud->SetName("PlayerControlBoard");
    Registry::Add(*hud);
    // The container is filed on its own so that it can be found without the board. With no hook,
    // or a null result from it, the board is still delivered.
    if (const auto& container = FactoryHooks::Get().beaconContainer) {
      if (SceneObject* beacons = container(*hud)) Registry::Add(*beacons);
    }
    if (done) done(hud);
  });
}

// The player must not be null, as its name is read whether or not the marker can be made. A player
// named Kestrel gets a marker named "Kestrel_BattleTarget".
void PlayerTargetView(SceneObject* /*trackedObject*/, std::shared_ptr<Player> player, Made done) {
  Create<Template>(kHudBundle, "BattleTarget.prefab",
                   [player = std::move(player), done = std::move(done)](const Ref<SceneObject>& marker) {
                     View* view = marker ? AddView(*marker, "PlayerTargetView") : nullptr;
                     if (!view) return WithoutTracker(marker, player->Name(), done);
                     view->Init(player);
                     marker->SetName(player->Name() + "_BattleTarget");
                     Log().d("Created player target for ", marker->Name());
                     Registry::Add(*view);
                     if (done) done(marker);
                   });
}

void BeaconTargetView(SceneObject* trackedObject, std::shared_ptr<nimbrel::Beacon> beacon, Made done) {
  // Held as a Ref because the object can be destroyed while the template loads; the hook then
  // receives null for it.
  Ref<SceneObject> tracked(trackedObject);
  Create<Template>(
      kHudBundle, "BeaconTarget.prefab",
      [tracked, beacon = std::move(beacon), done = std::move(done)](const Ref<SceneObject>& marker) {
        View* view = marker ? AddView(*marker, "BeaconTargetView") : nullptr;
        if (!view)
          return WithoutTracker(marker, beacon ? "beacon " + std::to_string(beacon->Id()) : "a beacon", done);
        // Only the hook can pass on the tracked object; the plain Init gets the beacon alone.
        if (const auto& init = FactoryHooks::Get().initBeaconTargetView) {
          init(*view, beacon, tracked.Get());
        } else {
          view->Init(beacon);
        }
        marker->SetName(std::to_string(beacon->Id()) + "_BeaconTarget");
        Log().d("Created Beacon target for ", beacon->Id());
        Registry::Add(*view);
        if (done) done(marker);
      });
}

void Beacon(Vector3 position, Made done, uint16_t id, const std::string& name) {
  Create<Template>("Beacon.prefab", std::nullopt,
                   [position, done = std::move(done), id, name](const Ref<SceneObject>& object) {
                     if (!object) return;
                     if (id == BeaconClass::kUnsetId) Log().w("Beacon Id must be set from server");
                     object->SetPosition(position);
                     object->SetName(name);
                     // The settings are made here from the id and name given; the other fields
                     // keep the defaults of BeaconClass.
                     auto config = std::make_shared<BeaconClass>();
                     config->_id = id;
                     config->name = name;
                     auto model = std::make_shared<nimbrel::Beacon>(config, position);
                     // The view gets its model before the object is filed, so whoever finds the
                     // beacon in the registry finds it ready. If the view class is missing, the
                     // object is filed and delivered without a view.
                     if (View* view = AddView(*object, "BeaconView")) view->Init(model);
                     Registry::Add(*object);
                     if (done) done(object);
                   });
}

void PickableWeapon(Vector3 position, Made done, uint16_t id, WeaponType type) {
  // The type's name is also the name of the template in the bundle, so a type without one is
  // refused before any loading starts.
  const std::string name(WeaponTypeName(type));
  if (name.empty()) throw std::invalid_argument("no such weapon type");
  Create<Template>("PickableWeapon.prefab", name,
                   [position, done = std::move(done), id, type, name](const Ref<SceneObject>& object) {
                     if (!object) return;
                     if (id == PickableWeaponClass::kUnsetId)
                       Log().w("PickableWeapon Id must be set from server");
                     object->SetPosition(position);
                     object->SetName(name);
                     object->SetTag("PickableWeapon");
                     auto config = std::make_shared<PickableWeaponClass>();
                     config->_id = id;
                     // The position is kept in the settings as well as on the object, so the model
                     // knows it without the scene.
                     config->Position = position;
                     config->type = type;
                     auto model = std::make_shared<nimbrel::PickableWeapon>(config);
                     if (View* view = AddView(*object, "PickableWeaponView")) view->Init(model);
                     Registry::Add(*object);
                     if (done) done(object);
                   });
}

void LoadSkybox(std::optional<std::string> assetBundle, std::optional<std::string> name,
                std::function<void(std::shared_ptr<Material>)> done) {
  if (!assetBundle) {
    // The upper bound is exclusive, hence the added one. Numbers are padded to two digits: 7 gives
    // "MSS_01_07" and 12 gives "MSS_01_12". A name passed without a bundle is overwritten by the
    // drawn one.
    const int n = Random::Shared().Range(1, kSkyboxCount + 1);
    name = std::string("MSS_01_") + (n < 10 ? "0" : "") + std::to_string(n);
    Log().d("Randomly loading skybox ", *name);
    assetBundle = kSkyboxesBundle;
  }
  Create<Material>(
      *assetBundle, name,
      [bundleName = *assetBundle, name, done = std::move(done)](const std::shared_ptr<Material>& material) {
        // The sky shown is a copy of its own. The bundle lets go of the one it was copied from,
        // or every sky ever shown would stay in memory: a sky drawn again is read again.
        const std::shared_ptr<Bundle> bundle = Bundles().Get(bundleName);
        // The key is built from the bundle's completed form of the same name that was passed to
        // Create; with another name the entry just loaded would stay cached.
        bundle->UnLoad(Bundle::CacheKey(bundle->CompleteName(name)));
        if (!material) return;
        // The sky goes to the scene that is current when the load ends, which can differ from the
        // one at the time of the call.
        Skybox::ForScene(Scene::Current()).material = material;
        if (done) done(material);
      });
}

}  // namespace nimbrel::AssetLoader
