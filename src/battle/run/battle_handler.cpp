/*
 * Turns the server's battle messages into changes of the scene, the registry and the screens, and
 * sends the requests that move the set-up on. A join clears the last battle, the environment
 * yields places for beacons and weapons, and ships wait inactive until the start message. That
 * message leads through trackers, map and intro to the battle clock, whose end closes the battle.
 * Loads and waits finish later, so callbacks that use the handler check `alive` first and hold the
 * session weakly. `battleStopped` and `battleTasks` keep one battle's leftovers out of the next.
 */
#include "battle/run/battle_handler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/navigation/nav_builder.h"
#include "ai/navigation/nav_clear_point_provider.h"
#include "ai/navigation/nav_mesh.h"
#include "ai/pilot/ai_player_factory.h"
#include "assets/asset_loader.h"
#include "battle/battle_screen_hooks.h"
#include "battle/beacon.h"
#include "battle/pickable_weapon.h"
#include "battle/player.h"
#include "battle/weapon.h"
#include "battle_view/camera/camera_utils.h"
#include "battle_view/factories/ship_factories.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "client/sign_in/stored_account.h"
#include "foundation/config/weapons.h"
#include "foundation/scene/registry.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/scene_colliders.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"

namespace nimbrel {

namespace {
constexpr const char* kLimits = "Limits";
constexpr const char* kSpawnLimits = "SpawnLimits";
constexpr const char* kSpawnPlaceHolders = "SpawnPlaceHolders";
constexpr const char* kBeaconPlaceHolders = "BeaconPlaceHolders";
constexpr const char* kMapScreen = "MapScreen";
constexpr const char* kHud = "PlayerControlBoard";
constexpr const char* kAvatars = "GoogleAvatars.prefab";
const std::string kPointsPrefix = "Points; \n ;";
// Upper bound for the weapon number in a player message: 6 is accepted and cast to WeaponType, 7
// is refused.
constexpr int kWeaponTypes = 7;

const BattleScreenHooks& Screens() {
  return BattleScreenHooks::Get();
}

PlayerView* ShipView(const Ref<View>& view) {
  // Gives null both for an empty reference and for a view that is not a ship's, so one check
  // covers the two cases.
  return dynamic_cast<PlayerView*>(view.Get());
}

PlayerView* LocalShip() {
  return ShipView(Registry::LocalPlayer());
}

SceneObject* Hud() {
  Ref<View> hud = Registry::playerControlBoardView();
  return hud ? &hud->Object() : nullptr;
}

std::shared_ptr<BattleType> CurrentBattleType(GameInstance& session) {
  const auto& battle = session.Battle();
  // Falls back to a default-built set of rules when there is no battle or it has none, so callers
  // may use the result without a null check.
  return battle && battle->BattleType ? battle->BattleType : std::make_shared<BattleType>();
}

/// The registered object of that name, without the registry's warning when it is missing.
SceneObject* Registered(const char* name) {
  return Registry::GetStaticGameObject(name);
}

template <class Record>
void SendTcp(GameInstance& session, std::shared_ptr<Record> record) {
  session.Send(std::move(record), ProtocolType::Tcp, false);
}

std::string PointText(Vector3 point) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", point.x, point.y, point.z);
  return text;
}
}  // namespace

Logger& BattleHandler::Log() {
  static Logger log = Logger::Get("BattleHandler");
  return log;
}

// Tries the message types one after another and hands the first match to its handler; a message of
// another type is ignored. The handlers get references into the response, so what they need after
// a load or a wait has to be copied.
void BattleHandler::Handle(MessageResponse& res) {
  GameInstance& session = res.GameInstance;
  if (res.As<ResBattleJoinStart>()) {
    HandleResBattleJoinStart(session);
  } else if (res.As<ResBattleJoin>()) {
    // Nothing to do: the composition follows.
  } else if (const auto* environment = res.As<ResBattleAddEnvironment>()) {
    HandleResBattleAddEnvironment(session, *environment);
  } else if (const auto* player = res.As<ResBattleAddPlayer>()) {
    HandleResBattleAddPlayer(session, *player);
  } else if (const auto* start = res.As<ResBattleStart>()) {
    HandleResBattleStart(session, *start);
  } else if (const auto* kill = res.As<ResBattleKillEnemy>()) {
    HandleResBattleKillEnemy(session, *kill);
  } else if (const auto* respawn = res.As<ResBattleRespawnPlayer>()) {
    HandleResBattleRespawnPlayer(session, *respawn);
  } else if (const auto* beacon = res.As<ResBattleAddBeacon>()) {
    HandleResBattleAddBeacon(session, *beacon);
  } else if (const auto* weapon = res.As<ResBattleAddPickableWeapon>()) {
    HandleResBattleAddPickableWeapon(session, *weapon);
  } else if (const auto* shot = res.As<ResBattlePlayerShot>()) {
    HandleResBattlePlayerShot(*shot);
  } else if (const auto* pick = res.As<ResBattlePickWeapon>()) {
    HandleResBattlePickWeapon(*pick);
  }
}

// Callbacks share the `alive` flag and can outlast the handler. It is cleared first, so they
// return before they touch `this`.
BattleHandler::~BattleHandler() {
  *alive = false;
  DropArenaGraph();
}

// Releases the default graph by naming the one this handler installed, then gives up its own hold.
// It runs at a join, at the battle's end and on destruction, so it must cope with a graph that was
// already dropped.
void BattleHandler::DropArenaGraph() {
  NavBuilder::ReleaseDefault(arenaGraph);
  arenaGraph.reset();
}

void BattleHandler::HandleResBattleJoinStart(GameInstance& session) {
  // A battle the server left before its clock ran out sends nothing into this one.
  StopBattleTasks();
  // From here until the start message clears the flag, StopBattle returns at once, so a late end
  // of the previous clock cannot close the battle being set up.
  battleStopped = true;
  DropArenaGraph();
  // The registry is emptied before the join request goes out, because the answers to it fill the
  // registry again with the new battle's objects.
  Registry::Clear();
  AssetLoader::ClearPool();
  // Each battle's rows wait only for the players of that battle.
  TotalJoinDelay = 0;
  SendTcp(session, std::make_shared<ReqBattleJoin>());
}

// Loads the arena and then, from the same bundle, its navigation graph. The rest of the set-up
// sits in the inner callback, because free points for beacons and weapons need the graph. The
// bundle name and the id are copied, since the message may be gone when the loads finish.
void BattleHandler::HandleResBattleAddEnvironment(GameInstance& session,
                                                  const ResBattleAddEnvironment& message) {
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  const std::string bundle = message.assetBundle;
  const std::string id = message.id;
  AssetLoader::Create<Template>(
      bundle, message.asset, [this, alive = alive, weak, bundle, id](const Ref<SceneObject>& environment) {
        if (!*alive) return;
        if (!environment) return;
        SceneObject* limits = environment->FindChild(kLimits);
        SceneObject* spawnLimits = environment->FindChild(kSpawnLimits);
        if (spawnLimits) {
          Registry::Add(*spawnLimits);
        } else {
          Log().w("spawnLimits is null");
        }
        // The boxes are registered by name here, and the player and respawn handlers look them up
        // later. A missing one is logged and the loading goes on.
        if (limits) {
          Registry::Add(*limits);
        } else {
          Log().e("The limits for environment is null");
        }
        AssetLoader::Create<TextAsset>(
            bundle, "NavMesh.bytes",
            [this, alive = alive, weak, environment, id](const std::shared_ptr<TextAsset>& graph) {
              if (!*alive) return;
              const std::shared_ptr<GameInstance> session = weak.lock();
              // The result is sent at the end of this callback, so it goes out only when the
              // session, the arena and the graph are all present.
              if (!session || !environment || !graph) return;
              SceneColliders& colliders = environment->GetScene().Service<SceneColliders>();
              // The graph asks the arena's colliders for clear lines; it is replaced by the next battle's.
              std::shared_ptr<const CollisionWorld> world(std::shared_ptr<void>(), &colliders.World());
              // `world` has an empty owner: it points at the colliders' world without keeping it
              // alive. The graph must therefore be dropped before the arena's scene goes.
              auto navMesh = std::make_shared<NavMesh>(NavNodes{}, world);
              navMesh->Deserialze(graph->bytes);
              NavBuilder::SetDefault(navMesh);
              arenaGraph = navMesh;
              // Has to be registered before the next two calls, which take their free points from
              // the registry and fall back to the origin when it holds no provider.
              Registry::Add(std::make_shared<NavClearPointProvider>());
              CreateBeacons(*session, *environment);
              CreatePickableWeapon(*session);
              if (SceneObject* spawnPlaces = environment->FindChild(kSpawnPlaceHolders))
                Registry::Add(*spawnPlaces);
              auto result = std::make_shared<ReqBattleAddEnvironmentResult>();
              result->id = id;
              SendTcp(*session, result);
              // The arena is hidden last, after its placeholders have been read and its result
              // sent, and only when the performance setting switches it off.
              if (!session->GameConfig()->PerfTest->LoadBattleEnvironment) environment->SetActive(false);
            });
      });
}

// Collects places, from the arena's placeholders or from free points, and asks the server to add
// one beacon for each place that has a record. The beacons themselves are built later, when the
// server answers with its own message. Place i is paired with listed record i, so the order of
// both lists matters.
void BattleHandler::CreateBeacons(GameInstance& session, SceneObject& environment) {
  const auto type = CurrentBattleType(session);
  std::vector<std::pair<Vector3, std::string>> places;
  if (type->UseBeaconPlaceholders) {
    if (SceneObject* holders = environment.FindChild(kBeaconPlaceHolders)) {
      holders->ForEachInTree(
          [&](SceneObject& object) {
            // Adds one place per mesh renderer on the object: an object with two renderers gives
            // the same position and name twice, and one with none gives no place.
            for (size_t n = object.GetComponents<MeshRenderer>().size(); n > 0; --n)
              places.emplace_back(object.Position(), object.Name());
          },
          false);
    }
    if (places.size() > type->BeaconCount) places.resize(type->BeaconCount);
  } else {
    const auto provider = Registry::clearPointProvider();
    // Free points are named by letter from 'A', so a count of 3 gives A, B and C.
    for (int i = 0; i < type->BeaconCount; ++i)
      places.emplace_back(provider ? provider->GetSpawnPoint() : Vector3(0.0f),
                          std::string(1, char('A' + i)));
  }
  // One arm of the choice is a temporary, so `listed` is bound to a copy that lives to the end of
  // the method. Without a battle it is empty, and no beacon is requested.
  const auto& listed =
      session.Battle() ? session.Battle()->battleBeacons : std::vector<std::shared_ptr<BeaconClass>>{};
  // Only as many beacons are announced as the battle lists.
  if (places.size() > listed.size()) {
    Log().w("The battle lists ", listed.size(), " beacons for ", places.size(), " places");
    // Keeps listed[i] below within its range: 5 places and 3 records leave 3 requests.
    places.resize(listed.size());
  }
  for (size_t i = 0; i < places.size(); ++i) {
    auto request = std::make_shared<ReqBattleAddBeacon>();
    request->_id = listed[i]->_id;
    request->position = places[i].first;
    request->name = places[i].second;
    SendTcp(session, request);
  }
}

// Works as CreateBeacons does, with the count cut to the listed records: 4 wanted and 2 listed
// send 2 requests. The type in the request comes from the record and the position from the
// free-point provider.
void BattleHandler::CreatePickableWeapon(GameInstance& session) {
  const auto type = CurrentBattleType(session);
  const auto& listed = session.Battle() ? session.Battle()->pickableWeapons
                                        : std::vector<std::shared_ptr<PickableWeaponClass>>{};
  size_t count = type->PickableWeaponCount;
  if (count > listed.size()) {
    Log().w("The battle lists ", listed.size(), " pickable weapons for ", count, " places");
    count = listed.size();
  }
  const auto provider = Registry::clearPointProvider();
  for (size_t i = 0; i < count; ++i) {
    auto request = std::make_shared<ReqBattleAddPickableWeapon>();
    request->_id = listed[i]->_id;
    request->type = listed[i]->type;
    // There are no placeholders for weapons, so they always take free points.
    request->position = provider ? provider->GetSpawnPoint() : Vector3(0.0f);
    SendTcp(session, request);
  }
}

void BattleHandler::HandleResBattleAddBeacon(GameInstance& session, const ResBattleAddBeacon& message) {
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  AssetLoader::Beacon(
      message.position,
      [this, alive = alive, weak](const Ref<SceneObject>& object) {
        if (!*alive) return;
        // The loader hands over the object, while the capture hook needs its view, so the view is
        // found in the registry under that object. If it is not registered there, captures of this
        // beacon are not reported.
        const auto* view = Registry::Beacons().Find(object);
        if (!view || !*view || !Screens().onControlBeacon) return;
        Screens().onControlBeacon(**view,
                                  [this, alive = alive, weak](const std::string& userId, uint16_t beaconId) {
                                    if (!*alive) return;
                                    ReportCapture(weak, userId, beaconId);
                                  });
      },
      message._id, message.name);
}

void BattleHandler::HandleResBattleAddPickableWeapon(GameInstance& session,
                                                     const ResBattleAddPickableWeapon& message) {
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  AssetLoader::PickableWeapon(
      message.position,
      [weak](const Ref<SceneObject>& object) {
        const auto* view = Registry::PickableWeapons().Find(object);
        if (!view || !*view || !Screens().onPickingUp) return;
        Screens().onPickingUp(
            **view, [weak](const std::string& userId, const std::shared_ptr<PickableWeapon>& weapon) {
              const auto session = weak.lock();
              if (!session || !weapon) return;
              auto report = std::make_shared<ReqBattlePickWeapon>();
              report->userId = userId;
              report->type = weapon->Config->type;
              SendTcp(*session, report);
            });
      },
      message._id, message.type);
}

// Checks the message, fills a template from it and fetches the avatar picture; AddMapPlayer then
// builds the ship. A player with an unknown ship or weapon is logged and dropped before anything
// is loaded, and no result is sent for it.
void BattleHandler::HandleResBattleAddPlayer(GameInstance& session, const ResBattleAddPlayer& message) {
  SceneObject* limits = Registered(kLimits);
  if (!limits || !Registered(kSpawnLimits)) Log().d("The limits or spawnLimits for environment is null");
  const auto current = session.GameConfig();
  // The size check stands first, so the element after it is read only with a valid index; a null
  // entry in the list is refused as well.
  if (message.selectedSpaceship >= current->SpaceshipsContainer.size() ||
      !current->SpaceshipsContainer[message.selectedSpaceship] || message.selectedWeapon >= kWeaponTypes) {
    Log().e("Player ", message._id, " has an unknown spaceship or weapon and is not added");
    return;
  }
  // A new template starts with this user's own selected ship and weapon. The ship is overwritten
  // here, and the weapon is replaced by Equip once the ship is built.
  auto playerTemplate = std::make_shared<PlayerTemplate>();
  playerTemplate->UserId = message._id;
  playerTemplate->Name = message.playerName;
  playerTemplate->TeamId = message.teamId;
  playerTemplate->Position = message.position;
  playerTemplate->Rotation = message.rotation;
  playerTemplate->Config = current->SpaceshipsContainer[message.selectedSpaceship];
  playerTemplate->AILevel = message.aiLevel;
  // Without "Limits" a ship keeps the default box.
  if (limits) playerTemplate->Boundary = BoundaryClass(limits->Position(), limits->LocalScale());
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  // The picture may arrive after `message` is gone, so the callback works on its own copy and
  // shares the template.
  auto copy = std::make_shared<ResBattleAddPlayer>(message);
  auto withAvatar = [this, alive = alive, weak, copy,
                     playerTemplate](const std::shared_ptr<Texture>& picture) {
    if (!*alive) return;
    const auto session = weak.lock();
    if (!session) return;
    AddMapPlayer(*session, *copy, *playerTemplate, picture);
    if (Screens().hideLoading) Screens().hideLoading(*session);
  };
  // The avatar only decorates the map's row: without its bundle the player still joins, and is answered.
  std::shared_ptr<Bundle> avatars;
  try {
    avatars = AssetLoader::Bundles().Get(kAvatars);
  } catch (const std::exception& error) {
    Log().w("Player ", message._id, " joins without an avatar: ", error.what());
    withAvatar(nullptr);
    return;
  }
  // The index is the file name: avatar 3 is read from "3.png".
  avatars->LoadAsync<Texture>(std::to_string(message.AvatarIndex) + ".png", withAvatar);
}

// Builds the local ship or an AI ship, registers it by user id, equips it and books its row on the
// map. Both kinds are left stationary and inactive until the battle starts. The local branch also
// loads the control board before the row is booked.
void BattleHandler::AddMapPlayer(GameInstance& session, const ResBattleAddPlayer& message,
                                 PlayerTemplate& playerTemplate, const std::shared_ptr<Texture>& picture) {
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  const std::string id = message._id;
  const auto weapon = static_cast<WeaponType>(message.selectedWeapon);
  // Runs once the row's wait is over. The ship may be gone by then, in which case the avatar is
  // skipped, but the result is still sent while the session lives.
  auto reply = [weak, id](const Ref<SceneObject>& ship, std::shared_ptr<Texture> used) {
    if (ship) {
      if (auto* view = ship->GetComponent<PlayerView>()) view->SetAvatar(std::move(used));
    }
    const auto session = weak.lock();
    if (!session) return;
    auto result = std::make_shared<ReqBattleAddPlayerResult>();
    result->_id = id;
    SendTcp(*session, result);
  };
  // The local player is recognised by the account stored on this device; other ids are built as AI
  // ships, whatever the message's isAI says.
  if (id == StoredAccount::OfThisDevice().Id()) {
    AssetLoader::LocalPlayer(
        playerTemplate, message.selectedSpaceship,
        [this, alive = alive, weak, weapon, picture, reply, name = message.playerName,
         team = message.teamId](const Ref<SceneObject>& ship) {
          if (!*alive) return;
          Log().d("Adding model for local player");
          auto* view = ship->GetComponent<PlayerView>();
          // Has to precede PlayerBindings, which looks the ship's view up by user id to forward
          // control input.
          Registry::IdPlayerViews().Set(view->player->UserId(), Ref<View>(view));
          view->SetStationary(true);
          view->player->Equip(weapon);
          AssetLoader::PlayerControlBoard(
              [this, alive = alive, weak, ship, picture, reply, name, team](const Ref<SceneObject>& hud) {
                if (!*alive) return;
                const auto session = weak.lock();
                auto* shipView = ship ? ship->GetComponent<PlayerView>() : nullptr;
                // If the session, the ship or the board is missing, the chain stops here: no row
                // is booked and no result is sent for the local player.
                if (!session || !shipView || !hud) return;
                View* hudView = hud->GetComponent<View>();
                if (hudView) {
                  Registry::Add(*hudView);
                  if (Screens().initHud) Screens().initHud(*hudView, shipView->player);
                }
                PlayerBindings(*session, shipView->player);
                ship->SetActive(false);
                Log().d("Set local player to active false");
                if (const auto& games = session->GooglePlay()) {
                  Log().d("Trying to get player avatar");
                  // This picture replaces the bundled one. Without an image the avatar is null,
                  // and the row is still booked and the server answered.
                  games->GetPlayerAvatar([this, alive = alive, ship, reply, name,
                                          team](const std::shared_ptr<const Image>& image) {
                    if (!*alive) return;
                    Log().d("Got player avatar");
                    std::shared_ptr<Texture> avatar = image ? Texture::Create(*image) : nullptr;
                    AddPlayerToMap(name, team, avatar, 0, [ship, reply, avatar] { reply(ship, avatar); });
                  });
                } else {
                  // The local player's own delay is 0, but the row still waits for the delays
                  // added up before it.
                  AddPlayerToMap(name, team, picture, 0, [ship, reply, picture] { reply(ship, picture); });
                }
              });
        },
        // The controls stay those the session began with, whatever configuration came later.
        config->Settings->InputMethod);
    return;
  }
  playerTemplate.IsAI = message.isAI != 0;
  playerTemplate.PlayerType = PlayerTypeEnum::AI;
  const float joinDelay = message.JoinDelay;
  AssetLoader::AIPlayer(playerTemplate, message.selectedSpaceship, session.GameConfig()->AIConfig, false,
                        [this, alive = alive, weak, weapon, picture, reply, joinDelay,
                         name = message.playerName, team = message.teamId](const Ref<SceneObject>& ship) {
                          if (!*alive) return;
                          auto* view = ship->GetComponent<PlayerView>();
                          Registry::IdPlayerViews().Set(view->player->UserId(), Ref<View>(view));
                          view->player->Equip(weapon);
                          view->SetStationary(true);
                          // `done` is bound to the row, so the server gets this ship's result
                          // after the join delay rather than when the model is loaded.
                          AddPlayerToMap(name, team, picture, joinDelay,
                                         [ship, reply, picture] { reply(ship, picture); });
                          ship->SetActive(false);
                          if (const auto session = weak.lock()) PlayerBindings(*session, view->player);
                        });
}

// Adds the player's delay to the battle's running sum and books the row after that whole sum.
// Delays of 2.9 and then 3 give sums of 2 and 5, so the second row waits 5 seconds from its own
// call. A delay of NaN or infinity leaves the sum unchanged.
void BattleHandler::AddPlayerToMap(const std::string& name, int32_t teamId, std::shared_ptr<Texture> picture,
                                   float joinDelay, std::function<void()> done) {
  // Whole seconds, as the server means them; a delay that is no number, or one the sum cannot hold,
  // would make the conversion undefined, so it adds nothing or stops at the sum's limit.
  const double whole = std::isfinite(joinDelay) ? std::trunc(static_cast<double>(joinDelay)) : 0.0;
  TotalJoinDelay = static_cast<int32_t>(
      std::clamp(TotalJoinDelay + whole, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
  Instance* host = Instance::GetInstance();
  // Without a host nothing can wait: the row is left out, but `done` still runs so that the server
  // gets its answer.
  if (!host) {
    if (done) done();
    return;
  }
  StartBattleTask(AddToMapAfter(static_cast<float>(TotalJoinDelay), interface005Map, name, teamId,
                                std::move(picture), std::move(done)));
}

// The arguments are taken by value because the coroutine goes on after the caller has returned.
// `mapScreen` is a shared cache of the map object, looked up after the wait when the reference is
// empty, so the rows of one battle need not search again. `done` runs even when there is no map to
// add to.
Task BattleHandler::AddToMapAfter(float delay, std::shared_ptr<Ref<SceneObject>> mapScreen, std::string name,
                                  int32_t teamId, std::shared_ptr<Texture> picture,
                                  std::function<void()> done) {
  co_await Seconds(delay);
  if (!*mapScreen) *mapScreen = Ref<SceneObject>(Registered(kMapScreen));
  if (*mapScreen && Screens().addMapPlayer) Screens().addMapPlayer(**mapScreen, name, teamId, picture);
  if (done) done();
}

// Wakes the ships and beacons and then runs the opening as a chain of callbacks: beacon trackers,
// player trackers, map hidden, intro, battle. Each link starts the next, so a link that does not
// call back holds up the start. The battle time is copied out of the message for the last link.
void BattleHandler::HandleResBattleStart(GameInstance& session, const ResBattleStart& message) {
  session.SetIsBattleEnded(false);
  // Arms StopBattle for this battle; while the flag is set, the clock's end would be ignored.
  battleStopped = false;
  // Every ship and beacon comes into the battle, whether or not its tracker is shown.
  for (const auto& [object, view] : Registry::Players())
    if (object) object->SetActive(true);
  for (const auto& [object, view] : Registry::Beacons())
    if (object) object->SetActive(true);
  const auto config = session.GameConfig();
  if (Screens().warmPools) Screens().warmPools(*config);
  Log().d("DebugStuckBattleMap Finished warm calls");
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  const uint16_t battleTime = message.battleTime;
  CreateBeaconsTargets([this, alive = alive, weak, battleTime] {
    if (!*alive) return;
    Log().d("DebugStuckBattleMap Finished CreateBeaconsTargets");
    CreatePlayersTargets([this, alive = alive, weak, battleTime] {
      if (!*alive) return;
      Log().d("DebugStuckBattleMap Finished CreatePlayersTargets");
      if (SceneObject* map = Registered(kMapScreen); map && Screens().hideMap) {
        Log().d("Hiding map");
        Screens().hideMap(*map);
      }
      const auto session = weak.lock();
      if (!session) return;
      StartBattleIntroAnimation(*session, [this, alive = alive, weak, battleTime] {
        if (!*alive) return;
        const auto session = weak.lock();
        if (!session) return;
        session->DesignEvent("BattleCameraAnimationEnd");
        StartBattle(*session, battleTime);
      });
    });
  });
}

namespace {
/// Runs `done` once every object of the list has had its tracker made.
template <class Objects, class Make>
void CreateTargets(bool enabled, const char* kind, const Objects& objects, Make make,
                   const std::function<void()>& done) {
  if (!enabled) {
    if (done) done();
    return;
  }
  // The views are copied out of the registry first, so that the loop below does not depend on the
  // registry staying unchanged while trackers are made.
  std::vector<std::pair<Ref<SceneObject>, Ref<View>>> entries;
  for (const auto& [key, view] : objects)
    if (view) entries.emplace_back(Ref<SceneObject>(&view->Object()), view);
  Logger log = Logger::Get("BattleHandler");
  log.d("DebugStuckBattleMap There are ", kind, "Count: ", entries.size());
  // With no tracker to make no callback would count down to zero, so `done` has to be run here.
  if (entries.empty()) {
    if (done) done();
    return;
  }
  // The counter holds the full number before the first tracker is requested. A maker that calls
  // back at once then takes 3 to 2, and `done` waits for the last one.
  auto outstanding = std::make_shared<size_t>(entries.size());
  for (const auto& [object, view] : entries) {
    object->SetActive(true);
    log.d("DebugStuckBattleMap about to call AssetLoader.",
          kind == std::string("beacons") ? "Beacon" : "Player", "TargetView");
    // One flag per tracker: a maker that calls back and then throws reaches `made` twice, and the
    // second call must not lower the count.
    auto counted = std::make_shared<bool>(false);
    auto made = [outstanding, done, kind, counted](const Ref<SceneObject>&) {
      if (std::exchange(*counted, true)) return;
      Logger::Get("BattleHandler")
          .d("DebugStuckBattleMap ", kind == std::string("beacons") ? "Beacon" : "Player",
             "TargetView created, ", kind, "Count: ", *outstanding);
      if (--*outstanding == 0 && done) done();
    };
    // The battle starts once every tracker is counted off, those that cannot be made too, each once.
    try {
      make(*object, *view, made);
    } catch (const std::exception& error) {
      log.w("The tracker of ", object->Name(), " cannot be made: ", error.what());
      made({});
    }
  }
}
}  // namespace

void BattleHandler::CreateBeaconsTargets(const std::function<void()>& done) {
  CreateTargets(
      ConfigProvider::GetGameConfig()->Settings->DisplayBeaconsTarget, "beacons", Registry::Beacons(),
      [](SceneObject& object, View& view, AssetLoader::Made made) {
        AssetLoader::BeaconTargetView(&object, std::dynamic_pointer_cast<Beacon>(view.Model()),
                                      std::move(made));
      },
      done);
}

// The cast to PlayerView is by reference and throws for another kind of view; CreateTargets
// catches that and counts the tracker as done, so the battle still starts.
void BattleHandler::CreatePlayersTargets(const std::function<void()>& done) {
  CreateTargets(
      ConfigProvider::GetGameConfig()->Settings->DisplayPlayerTarget, "player", Registry::IdPlayerViews(),
      [](SceneObject& object, View& view, AssetLoader::Made made) {
        AssetLoader::PlayerTargetView(&object, dynamic_cast<PlayerView&>(view).player, std::move(made));
      },
      done);
}

// Plays the intro with the trackers and the board hidden, or goes straight on when it is switched
// off, has no hook or finds no camera. Whichever way it goes, `done` must run, because the battle
// starts from it. When the intro does play, this method does not attach the camera to the ship
// itself.
void BattleHandler::StartBattleIntroAnimation(GameInstance& session, const std::function<void()>& done) {
  const auto config = session.GameConfig();
  PlayerView* local = LocalShip();
  Ref<SceneObject> camera = Registry::MainCamera();
  auto attachCamera = [local = Ref<PlayerView>(local), camera] {
    if (local && camera) CameraUtils::AddCameraToPlayer(camera.Get(), local->Object(), false);
  };
  if (!config->BattleIntro->Enabled || !Screens().playIntro || !camera) {
    attachCamera();
    done();
    return;
  }
  // The same list is used to hide the trackers and to show them again; the references are checked,
  // since a tracker may be destroyed during the intro.
  std::vector<Ref<SceneObject>> trackers = Registry::PlayerTargetView();
  for (const auto& tracker : trackers)
    if (tracker) tracker->SetActive(false);
  Ref<SceneObject> hud(Hud());
  if (hud) hud->SetActive(false);
  auto shown = [trackers, hud, done] {
    if (hud) hud->SetActive(true);
    for (const auto& tracker : trackers)
      if (tracker) tracker->SetActive(true);
    done();
  };
  // A false return means that the hook will not call `shown`, so it is called here. That keeps it
  // to one run and brings the hidden board and trackers back.
  if (!Instance::GetInstance() || !Screens().playIntro(*camera, *config, shown)) {
    attachCamera();
    shown();
  }
}

// Starts the clock, frees the ships and then prepares the control board. The clock comes before
// the early return for a battle without a board, so such a battle still ends.
void BattleHandler::StartBattle(GameInstance& session, uint16_t battleTime) {
  const auto config = session.GameConfig();
  if (session.pauseDetect)
    session.pauseDetect->Enable(true, static_cast<float>(config->PauseDetect->BattleSeconds));
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  auto ended = [this, alive = alive, weak] {
    if (*alive) StopBattle(weak);
  };
  SceneObject* board = Registered(kHud);
  // Just one of the two clocks is started; both would run `ended`. The board's timer is preferred,
  // and the host's task takes over when the board or the timer hook is missing.
  if (board && Screens().startTimer) {
    Screens().startTimer(*board, battleTime, ended);
  } else if (Instance::GetInstance()) {
    StartBattleTask(BattleClock(battleTime, ended));
  }
  for (const auto& [object, view] : Registry::Players())
    if (auto* ship = ShipView(view)) ship->SetStationary(false);
  // With the board switched off, the ships are already moving and the clock is running; what
  // follows serves the display, apart from the update of the session's battle.
  if (!config->PerfTest->LoadBattleControlBoard) return;
  if (board && Screens().updatePlayers) Screens().updatePlayers(*board, session.Battle());
  session.UpdateBattleClass(session.Battle());
  Ref<View> hudView = Registry::playerControlBoardView();
  if (hudView && Screens().setHudInput) Screens().setHudInput(*hudView, true);
  const auto& tutorial = config->TutorialConfig;
  const int32_t battles = session.UserConfig()->CountBattles;
  // The limits count battles from 0: with a limit of 3, help shows while CountBattles is 0, 1 or
  // 2. Button and panel have separate switches and limits.
  if (board && Screens().showHelp)
    Screens().showHelp(*board, tutorial->EnableHelpBtn && battles < tutorial->HelpBtnShowTimes,
                       tutorial->EnableHelpPnl && battles < tutorial->HelpPnlShowTimes);
  if (config->Connection->SelfTest && hudView && Screens().changeCamera)
    Screens().changeCamera(*hudView, true);
}

Task BattleHandler::BattleClock(float seconds, std::function<void()> ended) {
  co_await Seconds(seconds);
  ended();
}

// The first kill earns the base points and each further kill of the streak adds the extra. With a
// base of 100 and an extra of 50, a count of 3 shows 100 + 50 * 2 = 200 and the text
// "3;killstreak".
void BattleHandler::HandleResBattleKillEnemy(GameInstance& session, const ResBattleKillEnemy& message) {
  const auto type = CurrentBattleType(session);
  const int32_t count = message.killcount;
  const int32_t points = type->KillingEnemyPoints + type->KillStreaksExtraPoints * (count - 1);
  ShowPointsMessage(points, count >= 2 ? std::to_string(count) + ";killstreak" : "Destroying Enemy", "+");
}

// Changes the display only and sends nothing. Without a board or a hook the message is dropped.
// The sign travels apart from the number, so callers choose how a loss is shown.
void BattleHandler::ShowPointsMessage(int32_t points, const std::string& text, const std::string& sign) {
  SceneObject* board = Registered(kHud);
  if (!board || !Screens().showPointsText) return;
  Screens().showPointsText(*board, points, kPointsPrefix + text, sign,
                           config->ClassicBattle->ShowPointsDuration);
}

// Shows a hit on the board and leaves the health alone, which Player::WasShot has settled for
// shots fired here. An unknown target is logged, and a hit on another ship has no effect on the
// display.
void BattleHandler::HandleResBattlePlayerShot(const ResBattlePlayerShot& message) {
  const Ref<View>* view = Registry::IdPlayerViews().Find(message.targetId);
  PlayerView* target = view ? ShipView(*view) : nullptr;
  if (!target) {
    Log().w("Player must be listed in Registry.id_PlayerViews Dictionary");
    return;
  }
  // The local ship is told from the others by who flies it.
  if (target->player->PlayerType != PlayerTypeEnum::LOCAL) return;
  if (SceneObject* board = Registered(kHud); board && Screens().onPlayerHit) Screens().onPlayerHit(*board);
}

// Picks the point once, when the message arrives, and brings the ship back there after the delay.
// The local ship counts down on the board if it is active, while other ships wait in a task on the
// host. Without a provider the point is the origin.
void BattleHandler::HandleResBattleRespawnPlayer(GameInstance& session,
                                                 const ResBattleRespawnPlayer& message) {
  if (!Registered(kLimits) || !Registered(kSpawnLimits))
    Log().d("The limits or spawnLimits for environment is null");
  const auto provider = Registry::clearPointProvider();
  const Vector3 point = provider ? provider->GetSpawnPoint() : Vector3(0.0f);
  Log().d("clear point from NavMeshUtil.GetClearPoint: ", PointText(point));
  const float delay = message.RespawnDelay;
  for (const auto& [id, view] : Registry::IdPlayerViews()) {
    PlayerView* ship = ShipView(view);
    if (!ship || ship->player->UserId() != message._id) continue;
    // The wait can outlast the view, so the callbacks hold a Ref and do nothing once it is empty.
    Ref<PlayerView> target(ship);
    if (ship->player->PlayerType == PlayerTypeEnum::LOCAL) {
      session.DesignEvent("BattleRespawned");
      SceneObject* board = Registered(kHud);
      auto respawn = [target, point] {
        if (target) target->Respawn(point, false);
      };
      // A display switched off for the battle cannot count down: the ship then waits on the host.
      if (board && board->IsActiveInHierarchy() && Screens().startRespawnTimer) {
        Screens().startRespawnTimer(*board, message.RespawnDelay, respawn);
      } else if (Instance::GetInstance()) {
        // Despite its name the task serves the local ship too, since it does no more than wait and
        // call Respawn.
        StartBattleTask(RespawnAIPlayer(delay, target, point));
      }
    } else if (Instance::GetInstance()) {
      StartBattleTask(RespawnAIPlayer(delay, target, point));
    }
  }
}

// Runs a task on the host and remembers its handle, so that the end of the battle or the next join
// can stop it. Finished handles are removed first, which keeps the list from growing with every
// respawn. Without a host the task is dropped and does not run.
void BattleHandler::StartBattleTask(Task task) {
  Instance* host = Instance::GetInstance();
  if (!host) return;
  std::erase_if(battleTasks, [](const TaskHandle& handle) { return !handle.IsRunning(); });
  battleTasks.push_back(host->StartTask(std::move(task)));
}

void BattleHandler::StopBattleTasks() {
  // The list is taken whole before any is stopped: the clock's own wait may be the one running this,
  // and it ends once its body returns.
  const std::vector<TaskHandle> running = std::exchange(battleTasks, {});
  Instance* host = Instance::GetInstance();
  if (!host) return;
  for (const TaskHandle& handle : running) host->StopTask(handle);
}

Task BattleHandler::RespawnAIPlayer(float delay, Ref<PlayerView> view, Vector3 point) {
  co_await Seconds(delay);
  if (view) view->Respawn(point, false);
}

// The server's answer to a pick-up, for whichever ship the user id names. An id that is not
// registered is ignored, and a type missing from the weapons table leaves the old weapon in place.
void BattleHandler::HandleResBattlePickWeapon(const ResBattlePickWeapon& message) {
  const Ref<View>* view = Registry::IdPlayerViews().Find(message.userId);
  if (PlayerView* ship = view ? ShipView(*view) : nullptr) ship->player->Equip(message.type);
}

// Connects a ship's combat events to the server and the display. It is called for the local ship
// and for AI ships, so shots and deaths are reported for both. Hits and control input go by UDP,
// deaths by TCP. The ship's view must already be registered by id, or its control input is not
// sent.
void BattleHandler::PlayerBindings(GameInstance& session, const std::shared_ptr<Player>& player) {
  std::weak_ptr<GameInstance> weak = session.weak_from_this();
  player->WasShoot.Add(
      [weak](const std::string& shooter, const std::string& target, float health) {
        const auto session = weak.lock();
        if (!session) return;
        auto report = std::make_shared<ReqBattlePlayerShot>();
        report->userId = shooter;
        report->targetId = target;
        report->health = health;
        session->Send(report, ProtocolType::Udp, false);
      },
      this);
  player->OnPlayerDied.Add(
      [this, alive = alive, weak](const std::string& killer, const std::string& destroyed) {
        if (!*alive) return;
        const auto session = weak.lock();
        if (!session) return;
        auto report = std::make_shared<ReqBattleKillEnemy>();
        report->userId = killer;
        report->targetId = destroyed;
        SendTcp(*session, report);
        // The report above covers any bound ship; from here on only the local player's part
        // matters. Without a local ship there is nothing to show.
        PlayerView* local = LocalShip();
        if (!local) return;
        if (killer == local->player->UserId()) session->DesignEvent("BattleKilledEnemy");
        if (destroyed == local->player->UserId())
          ShowPointsMessage(CurrentBattleType(*session)->ReSpawnLosePoints, "Your Spaceship Was Destroyed",
                            "-");
      },
      this);
  player->OnPlayerRespawned.Add(
      [weak](Player&) {
        const auto session = weak.lock();
        SceneObject* board = Registered(kHud);
        if (session && board && Screens().updatePlayers) Screens().updatePlayers(*board, session->Battle());
      },
      this);
  if (!session.GameConfig()->Team->SendLocationInformation) return;
  const Ref<View>* view = Registry::IdPlayerViews().Find(player->UserId());
  if (PlayerView* ship = view ? ShipView(*view) : nullptr) {
    ship->RecordControlInput.Add(
        [weak](const ReqBattlePlayerControl& record) {
          const auto session = weak.lock();
          if (session)
            session->Send(std::make_shared<ReqBattlePlayerControl>(record), ProtocolType::Udp, true);
        },
        this);
  }
}

// Reports the capture whoever made it, then shows points and sends the design event if it was the
// local player. `weak` is locked first, and without a session nothing happens.
void BattleHandler::ReportCapture(const std::weak_ptr<GameInstance>& weak, const std::string& userId,
                                  uint16_t beaconId) {
  const auto session = weak.lock();
  if (!session) return;
  auto report = std::make_shared<ReqBattleControlBeacon>();
  report->userId = userId;
  report->beaconId = beaconId;
  SendTcp(*session, report);
  PlayerView* local = LocalShip();
  if (local && userId == local->player->UserId()) {
    session->DesignEvent("BattleControlledBeacon");
    ShowPointsMessage(CurrentBattleType(*session)->ControlBeaconPoints, "Control Beacon", "+");
  }
}

// Closes the battle once: ships destroyed, beacons and the local ship hidden, board torn down,
// then the server told and the camera released. The flag at the top turns a second call into a
// no-op until the next start message.
void BattleHandler::StopBattle(const std::weak_ptr<GameInstance>& weak) {
  if (battleStopped) return;
  battleStopped = true;
  // Taken first: `weak` may live in the battle clock's callback, which stopping the battle destroys.
  const auto session = weak.lock();
  // Player::Destroy marks the ship without raising OnPlayerDied, so ending the battle reports no
  // kills.
  for (const auto& [id, view] : Registry::IdPlayerViews())
    if (PlayerView* ship = ShipView(view)) ship->player->Destroy();
  // The pilots are grounded now; their searches still queued go with the graph.
  DropArenaGraph();
  for (const auto& [object, view] : Registry::Beacons())
    if (object) object->SetActive(false);
  PlayerView* local = LocalShip();
  if (local) local->Object().SetActive(false);
  if (session) session->SetIsBattleEnded(true);
  if (Ref<View> hudView = Registry::playerControlBoardView()) {
    if (Screens().setHudInput) Screens().setHudInput(*hudView, false);
    if (Screens().destroyHud) Screens().destroyHud(*hudView);
  }
  // The clean-up on this device is done by now; what follows needs the session and is skipped
  // without it.
  if (!session) return;
  SendTcp(*session, std::make_shared<ReqBattleEnd>());
  // The rank stays 0 when the local ship, the battle or the user's record in it is missing.
  int32_t rank = 0;
  if (local && session->Battle())
    if (const auto user = session->Battle()->GetBattleUserByID(local->player->UserId())) rank = user->Rank;
  session->DesignEvent("BattleCompleted", rank);
  // Stops respawns and rows still waiting, so that none of them brings a ship back after the end.
  StopBattleTasks();
  if (Ref<SceneObject> camera = Registry::MainCamera()) CameraUtils::CameraToScene(*camera);
}

}  // namespace nimbrel
