/*
 * Builds an arena without graphics from its bundle and fights a timed battle of AI pilots in it.
 * The arena's tree is cut down to placements and colliders, put into a scene and joined by its
 * stored navigation graph. Each frame moves the clock and scene, then the living pilots, and at
 * intervals settles captures and pick-ups, while kills and shots arrive through callbacks; all are
 * summed in one set of figures. The registry, default graph, hooks and random generator are shared
 * beyond the battle object, so one battle should be gone before the next is built.
 */
#include "pilot_battle.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "ai/navigation/nav_builder.h"
#include "ai/navigation/nav_clear_point_provider.h"
#include "ai/pilot/pilot_hooks.h"
#include "battle/weapon.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/bundles/bundle_archive.h"
#include "platform/components/colliders.h"
#include "platform/components/scene_colliders.h"
#include "platform/core/random.h"
#include "platform/scene/component_types.h"
#include "platform/scene/template.h"

namespace nimbrel::testing {

namespace {

using Json = nlohmann::json;

constexpr float kMaxRespawnYaw = 60;
// In the ship's own space, so the muzzle turns with the ship.
const Vector3 kMuzzle(0, 0, 1.5f);

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no bundle at " + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Lower(std::string text) {
  // The cast matters because tolower is undefined for a negative char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// The arena without what only draws: its objects keep their placements and colliders.
void KeepColliders(Json& object) {
  // The wanted components are gathered in a new array, which then replaces the old one even when
  // it is empty. Everything else on the object, such as its name and placement, stays.
  Json kept = Json::array();
  for (const Json& component : object.value("components", Json::array())) {
    const std::string type = component.value("type", "");
    if (type == "BoxCollider" || type == "SphereCollider" || type == "CapsuleCollider")
      kept.push_back(component);
  }
  object["components"] = kept;
  // The check comes first because indexing a missing key on a mutable object would add a null
  // entry.
  if (object.contains("children"))
    for (Json& child : object["children"]) KeepColliders(child);
}

}  // namespace

// Every failure throws with the arena's name or path in the message, so a caller that gets a
// bundle has both the template text and the graph.
ArenaBundle ArenaBundle::Load(const std::string& name) {
  std::string error;
  const auto archive =
      BundleArchive::Open(ReadFile(std::string(NIMBREL_CONTENT) + "/" + Lower(name) + ".bundle"), &error);
  if (!archive) throw std::runtime_error("the bundle of " + name + " cannot be read: " + error);
  const std::string base = "Assets/Prefabs/" + name + "/";
  const auto arena = archive->Read(base + name + ".prefab");
  const auto navMesh = archive->Read(base + "NavMesh.bytes");
  if (!arena || !navMesh) throw std::runtime_error("the bundle of " + name + " lacks its arena or graph");
  return {std::string(arena->begin(), arena->end()), *navMesh};
}

ArenaScene::ArenaScene(const std::string& name) {
  // These are the same three types that KeepColliders lets through, and they are registered before
  // the template that names them is instantiated. A collider type added to one list belongs in the
  // other.
  ComponentTypes::Register<BoxCollider>();
  ComponentTypes::Register<SphereCollider>();
  ComponentTypes::Register<CapsuleCollider>();
  const ArenaBundle bundle = ArenaBundle::Load(name);
  Json tree = Json::parse(bundle.arenaTemplate);
  KeepColliders(tree);
  arena = &Template::Parse(tree.dump(), name).Instantiate(scene);
  // An arena without one of these children leaves its limits at zero or its list of places empty.
  // The scale is the full size and not the half: 240 wide about a centre of 0 reaches from -120 to
  // 120.
  if (SceneObject* limits = arena->FindChild("Limits")) {
    limitsPosition = limits->Position();
    limitsScale = limits->LocalScale();
  }
  if (SceneObject* places = arena->FindChild("BeaconPlaceHolders"))
    for (SceneObject* place : places->Children()) beaconPlaces.emplace_back(place->Name(), place->Position());
  if (SceneObject* places = arena->FindChild("SpawnPlaceHolders"))
    for (SceneObject* place : places->Children()) spawnPlaces.push_back(place->Position());
  // The graph asks the scene's own colliders; the scene outlives it.
  const CollisionWorld& world = scene.Service<SceneColliders>().World();
  // A shared pointer built on an empty owner points at the world without owning it, so the mesh
  // must not be used after the scene is gone.
  mesh = std::make_shared<NavMesh>(NavNodes{},
                                   std::shared_ptr<const CollisionWorld>(std::shared_ptr<void>(), &world));
  mesh->Deserialze(bundle.navMesh);
  NavBuilder::SetDefault(mesh);
}

// The registry and the default graph let go of what belongs to this arena before its members are
// destroyed. The mesh goes while the scene, whose collision world it points into, still exists.
ArenaScene::~ArenaScene() {
  Registry::Clear();
  NavBuilder::SetDefault(nullptr);
  mesh.reset();
}

void ArenaScene::Step() {
  // Time moves first, so the frame runs at the new time.
  time->Advance(kFrame);
  scene.Frame();
}

// The arena is built from the settings member, not from the moved-from parameter. That relies on
// settings being declared before arena in the class.
PilotBattle::PilotBattle(BattleSettings chosen) : settings(std::move(chosen)), arena(settings.arena) {
  // Seeded before any ship is placed, since PlaceShip draws its yaw from this same generator.
  Random::Shared().Seed(settings.seed);
  ComponentTypes::Register<BeaconView>();
  ComponentTypes::Register<PickableWeaponView>();
  ComponentTypes::Register<AIPlayerView>();
  // Must be registered before weapons and ships are added, because both ask the registry for their
  // spawn points.
  Registry::Add(std::make_shared<NavClearPointProvider>());
  PilotHooks hooks;
  // A view of another kind fails the cast and counts as not picked up.
  hooks.weaponPickedUp = [](View& view) {
    auto* weapon = dynamic_cast<PickableWeaponView*>(&view);
    return weapon && weapon->pickedUP;
  };
  PilotHooks::Set(std::move(hooks));
  arena.Step();
  AddBeacons();
  AddPickableWeapons();
  for (int team = 0; team < 2; ++team)
    for (int i = 0; i < settings.shipsPerTeam; ++i) AddShip(team, i);
}

// The death handlers hold a pointer to this battle, so they are dropped before the members they
// write to are destroyed.
PilotBattle::~PilotBattle() {
  PilotHooks::Set({});
  subscriptions.clear();
}

void PilotBattle::AddBeacons() {
  for (const auto& [name, place] : arena.beaconPlaces) {
    auto record = std::make_shared<BeaconClass>();
    record->name = name;
    auto beacon = std::make_shared<Beacon>(record, place);
    SceneObject& object = arena.scene.CreateObject("Beacon" + name);
    object.SetTag("Beacon");
    object.SetPosition(place);
    object.AddComponent<BeaconView>().Init(beacon);
    Registry::Add(object);
    beacons.emplace_back(&object, beacon);
  }
}

void PilotBattle::AddPickableWeapons() {
  const auto pool = Registry::clearPointProvider();
  const WeaponType kinds[] = {WeaponType::Laser, WeaponType::PlasmaGun, WeaponType::SoloGun,
                              WeaponType::PlasmaBeam};
  for (int i = 0; i < settings.pickableWeapons; ++i) {
    auto record = std::make_shared<PickableWeaponClass>();
    // The kinds go round in turn: four weapons give one of each, and a fifth would be a Laser
    // again.
    record->type = kinds[i % 4];
    record->Position = pool->GetSpawnPoint();
    auto model = std::make_shared<PickableWeapon>(record);
    SceneObject& object = arena.scene.CreateObject("Weapon" + std::to_string(i));
    object.SetTag("PickableWeapon");
    object.SetPosition(record->Position);
    auto& view = object.AddComponent<PickableWeaponView>();
    view.Init(model);
    Registry::Add(object);
    weapons.emplace_back(&object, &view);
  }
}

void PilotBattle::AddShip(int team, int index) {
  PlayerTemplate from;
  from.UserId = "T" + std::to_string(team) + "S" + std::to_string(index);
  from.Name = from.UserId;
  from.TeamId = team;
  from.PlayerType = PlayerTypeEnum::AI;
  from.IsAI = true;
  from.AILevel = settings.levels[team];
  from.Boundary = BoundaryClass(arena.limitsPosition, arena.limitsScale);
  auto player = Player::Create(from);
  SceneObject& object = arena.scene.CreateObject(from.Name);
  object.SetTag("Player");
  object.SetLayer(8);
  arena.scene.CreateObject("Spawn1", &object).SetLocalPosition(kMuzzle);
  auto& view = object.AddComponent<AIPlayerView>();
  view.SetStationary(true);  // the battle steps it, so that a pilot's fault fails the battle
  Registry::Add(object);
  // Deaths report the shooter by user id, so this map is what credits a kill to a team, for
  // example T1S3 to team 1.
  teamOf[from.UserId] = team;
  Ship ship{Ref<SceneObject>(&object), player, Ref<AIPlayerView>(&view)};
  // Placed before the view is initialised, so the player already has its position and heading by
  // then.
  PlaceShip(ship);
  view.Init(player, ConfigProvider::GetGameConfig()->AIConfig);
  subscriptions.push_back(
      player->OnPlayerDied.Subscribe([this](const std::string& shooter, const std::string&) {
        // A shooter id that belongs to no ship is left uncounted.
        const auto found = teamOf.find(shooter);
        if (found != teamOf.end()) ++figures.teams[found->second].kills;
      }));
  player->AddOnShoot([this, team](const std::shared_ptr<Shot>&) { ++figures.teams[team].shots; });
  ships.push_back(ship);
}

// Serves both the first start and each respawn. The ship faces the arena's centre, and the
// player's heading is then turned by up to 60 degrees either way, so a yaw of 100 ends between 40
// and 160. The random turn goes to the player's rotation alone.
void PilotBattle::PlaceShip(Ship& ship) {
  Random& random = Random::Shared();
  const Vector3 position = Registry::clearPointProvider()->GetSpawnPoint();
  ship.object->SetPosition(position);
  ship.object->LookAt(Vector3(0));
  Vector3 rotation = ship.object->EulerAngles();
  rotation.y += random.Range(-kMaxRespawnYaw, kMaxRespawnYaw);
  ship.player->SyncPosition(position);
  ship.player->SyncRotation(rotation);
  ship.player->Equip(nullptr);
}

std::vector<AIPlayerView*> PilotBattle::Pilots() const {
  std::vector<AIPlayerView*> views;
  for (const Ship& ship : ships)
    if (ship.view) views.push_back(ship.view.Get());
  return views;
}

void PilotBattle::Step() {
  arena.Step();
  const float now = arena.Now();
  for (Ship& ship : ships) {
    if (!ship.view) continue;
    if (ship.player->Destroyed()) {
      // A negative time means that no respawn is planned. The deadline is set once, on the first
      // frame the ship is seen destroyed, and put back to -1 afterwards so that the next death
      // sets a new one: seen at 30 seconds, back at 50.
      if (ship.respawnAt < 0) ship.respawnAt = now + kRespawnTime;
      if (now >= ship.respawnAt) {
        PlaceShip(ship);
        ship.player->Respawn();
        ship.respawnAt = -1;
      }
      // Frames spent destroyed are left out of livingFrames, so they do not dilute the stuck
      // share.
      continue;
    }
    ship.view->UpdateTime(now);
    ++livingFrames;
    if (ship.view->AIControl()->memory().IsStuckInWall) {
      ++stuckFrames;
      // Testing for equality records one place per unbroken run, at its 180th frame or 3 seconds
      // in, however long the run goes on.
      if (++ship.stuckRun == kLongStuckFrames) figures.longStucks.push_back(ship.object->Position());
    } else {
      ship.stuckRun = 0;
    }
  }
  if (now >= nextCheck) {
    // Counted from now, so checks come about every sixth frame. The first step also checks, as
    // nextCheck starts at 0.
    nextCheck = now + kCheckInterval;
    ApplyRules();
  }
}

void PilotBattle::ApplyRules() {
  const float now = arena.Now();
  for (auto& [object, beacon] : beacons) {
    // Holds the last team found in reach, with -1 for none. Once a second team turns up the beacon
    // stays contested for this check, whatever ships follow.
    int present = -1;
    bool contested = false;
    for (const Ship& ship : ships) {
      if (!ship.object) continue;
      const Vector3 d = ship.object->Position() - object->Position();
      if (glm::dot(d, d) > beacon->Config->SqrDistanceToCheck) continue;
      const int team = ship.player->TeamId();
      if (present >= 0 && present != team) contested = true;
      present = team;
    }
    // An empty or contested beacon keeps its holder, and a team staying at its own beacon scores
    // no further capture.
    if (present >= 0 && !contested && beacon->TeamId() != present) {
      beacon->SetTeamId(present);
      ++figures.teams[present].captures;
    }
  }
  for (auto& [object, view] : weapons) {
    if (view->pickedUP) {
      if (now >= view->backAt) view->pickedUP = false;
      // A weapon that has just come back waits for the next check before it can be taken.
      continue;
    }
    // The cast holds because AddPickableWeapons gives each of these views a PickableWeapon.
    const auto model = std::static_pointer_cast<PickableWeapon>(view->Model());
    for (const Ship& ship : ships) {
      if (!ship.object) continue;
      const Vector3 d = ship.object->Position() - object->Position();
      if (ship.player->Destroyed() || glm::dot(d, d) > model->Config->SqrDistanceToCheck) continue;
      ship.player->Equip(model->Config->type);
      view->pickedUP = true;
      view->backAt = now + model->Config->ReSpawningTime;
      ++figures.teams[ship.player->TeamId()].pickups;
      // One ship takes the weapon. When several are in reach at the same check, the earliest in
      // the list gets it, and team 0's ships were added first.
      break;
    }
  }
}

BattleFigures PilotBattle::Run() {
  // The fraction is dropped, so 90 seconds make 5400 frames.
  const long long frames = static_cast<long long>(settings.seconds / ArenaScene::kFrame);
  for (long long frame = 0; frame < frames; ++frame) Step();
  // With no living frames, as in a battle without ships, the share is 0 instead of a division by
  // zero.
  figures.stuckShare =
      livingFrames ? static_cast<double>(stuckFrames) / static_cast<double>(livingFrames) : 0;
  // Summed afresh over the ships that still exist, whereas kills, captures, pick-ups and shots
  // keep adding up if the battle is run again.
  figures.explored = 0;
  for (AIPlayerView* view : Pilots()) figures.explored += view->AIControl()->memory().GetExploredCount();
  return figures;
}

}  // namespace nimbrel::testing
