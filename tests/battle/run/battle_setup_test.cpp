/*
 * Drives BattleHandler's setting up of a battle against small bundles made in the test, plus the
 * nav graph of a real arena, and judges it by the records the client sends back. The fixture
 * serves the bundles, routes outgoing records into a recorder and fills the battle's beacon and
 * weapon lists. One helper sends an arena and waits for its answer; another starts a battle and
 * counts the clocks it starts. Registry, route table, nav default and screen hooks are
 * process-wide, so the fixture and its helpers put them back after use.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/navigation/nav_builder.h"
#include "battle/battle_screen_hooks.h"
#include "battle/run/battle_handler.h"
#include "bundle_fixture.h"
#include "client/routing/message_local_handler.h"
#include "client/routing/message_local_router.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/bundles/bundle_archive.h"
#include "platform/components/mesh_renderer.h"
#include "platform/scene/component_types.h"

namespace nimbrel::testing {
namespace {

// An arena offset from the origin, whose beacon places are the active, drawn objects under its
// "BeaconPlaceHolders": "Hidden" is inactive and "Bare" draws nothing.
constexpr const char* kArena = R"({"name": "Arena", "position": [10, 0, 0], "children": [
    {"name": "Limits", "position": [0, 5, 0], "scale": [100, 20, 40]},
    {"name": "SpawnLimits", "scale": [80, 10, 30]},
    {"name": "SpawnPlaceHolders"},
    {"name": "BeaconPlaceHolders", "position": [0, 0, 1], "children": [
      {"name": "North", "position": [0, 0, 20], "components": [{"type": "MeshRenderer"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]},
      {"name": "Bare", "position": [5, 5, 5]},
      {"name": "South", "position": [0, 0, -20], "components": [{"type": "MeshRenderer"}],
       "children": [{"name": "Deep", "position": [0, 3, 0], "components": [{"type": "MeshRenderer"}]}]}]}]})";

// Has the tracker's name and its three children but no component, so the template loads while the
// view class is still to be found by name.
constexpr const char* kBeaconTarget = R"({"name": "BeaconTarget", "children": [
    {"name": "TrackerEnemy"}, {"name": "TrackerFriend"}, {"name": "TrackerNon"}]})";

/// A stand-in for the beacon's view, which the registry recognises by its class name.
class BeaconView : public View {
 public:
  NIMBREL_COMPONENT(BeaconView, View)
};

/// The graph of an arena of the game, so that there are free points to hand out.
std::string ArenaGraph() {
  // An unopened archive or a missing entry gives an empty string, which the fixture's constructor
  // reports as a failed expectation.
  const auto archive =
      BundleArchive::Open(ReadFile(std::string(NIMBREL_CONTENT_DIR) + "/environmentasteroids.bundle"));
  if (!archive) return {};
  const auto bytes = archive->Read("Assets/Prefabs/EnvironmentAsteroids/NavMesh.bytes");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

/// Every record the client sends, in order.
class Sent : public MessageLocalHandler {
 public:
  void Handle(MessageLocalRequest& req) override { records.push_back(req.Message); }
  std::vector<std::shared_ptr<MessageBase>> records;
};

// The members' initialisers run before the constructor's body, so config, battle and sent already
// exist when the body fills them in; only the session is made there.
class BattleSetUp : public BundleTest {
 protected:
  BattleSetUp() {
    // The arena's JSON names this component by type, and the beacon places are chosen by it, so it
    // is registered before an arena is loaded.
    ComponentTypes::Register<MeshRenderer>();
    const std::string graph = ArenaGraph();
    EXPECT_FALSE(graph.empty()) << "the game's arena has a graph";
    // The HUD's bundle as the content server may have it, listed by none of the tests' manifests yet.
    Serve("hud-without-trackers", MakeBundle({{"Assets/Prefabs/PlayerControlBoard/Other.prefab", "{}"}}));
    // Serving a bundle only makes it available: the tracker tests pass its entry to Publish
    // themselves.
    Serve("hud", MakeBundle({{"Assets/Prefabs/PlayerControlBoard/BeaconTarget.prefab", kBeaconTarget}}));
    ServeAndPublish({{"arena", MakeBundle({{"Assets/Prefabs/Arena/Arena.prefab", kArena},
                                           {"Assets/Prefabs/Arena/NavMesh.bytes", graph}})}});
    // The table is global and its lambda holds its own share of the recorder, so the recorder
    // lives until the destructor sets an empty table.
    MessageLocalRouter::SetRouteTable(
        [sent = sent](MessageLocalRouter& router) { router.AddRoute({}, sent); });
    session = std::make_shared<GameInstance>(config, std::make_shared<UserConfigClass>());
    battle->BattleType = std::make_shared<BattleType>();
    // Five beacons with ids 11 to 15 are on offer, and the cases take them from the front: three
    // places use 11, 12 and 13.
    for (uint16_t id : {11, 12, 13, 14, 15}) {
      battle->battleBeacons.push_back(std::make_shared<BeaconClass>());
      battle->battleBeacons.back()->_id = id;
    }
    for (const auto& [id, type] : {std::pair{21, WeaponType::Laser}, std::pair{22, WeaponType::Seeker}}) {
      battle->pickableWeapons.push_back(std::make_shared<PickableWeaponClass>());
      battle->pickableWeapons.back()->_id = static_cast<uint16_t>(id);
      battle->pickableWeapons.back()->type = type;
    }
    battle->BattleType->PickableWeaponCount = 2;
    session->UpdateBattleClass(battle);
    Registry::Clear();
  }
  // The session goes first, while the registry and the route table it may still use are in place;
  // then the global state is emptied for the next test.
  ~BattleSetUp() override {
    session.reset();
    Registry::Clear();
    NavBuilder::SetDefault(nullptr);
    MessageLocalRouter::SetRouteTable({});
  }

  /// Sends the arena and waits for the client's answer; the arena it made.
  SceneObject* AddEnvironment(BattleHandler& handler) {
    // The bundle and asset are both "Arena", which answers to the served
    // Assets/Prefabs/Arena/Arena.prefab.
    auto environment = std::make_shared<ResBattleAddEnvironment>();
    environment->assetBundle = "Arena";
    environment->asset = "Arena";
    environment->id = "BattleEnvironment";
    MessageResponse response(*session, environment);
    handler.Handle(response);
    EXPECT_TRUE(RunUntil([&] { return Last<ReqBattleAddEnvironmentResult>() != nullptr; }));
    // Limits is a direct child of the arena's root, so its parent is the arena itself. If the
    // limits were not registered the result is null, which the caller has to check.
    return Registry::GetStaticGameObject("Limits") ? Registry::GetStaticGameObject("Limits")->Parent()
                                                   : nullptr;
  }
  template <class Record>
  const Record* Last() const {
    // Looks at the newest record only: it gives null when that one is of another type, even if an
    // earlier one matches. AddEnvironment therefore stops waiting just when the answer is the
    // latest thing sent.
    return sent->records.empty() ? nullptr : dynamic_cast<const Record*>(sent->records.back().get());
  }
  template <class Record>
  std::vector<const Record*> All() const {
    // The pointers are borrowed from the recorder and dangle once its records are cleared, so use
    // them before the next case begins.
    std::vector<const Record*> found;
    for (const auto& record : sent->records)
      if (const auto* one = dynamic_cast<const Record*>(record.get())) found.push_back(one);
    return found;
  }

  /// Starts the battle with one beacon, whose tracker the battle makes first; the clocks it started.
  int StartWithABeaconTracker(const std::vector<std::string>& manifest) {
    // Player targets are off and beacon targets on, so the one beacon below is what needs a
    // tracker; with the intro off, no intro stands between the trackers and the clock.
    config->Settings->DisplayPlayerTarget = false;
    config->Settings->DisplayBeaconsTarget = true;
    config->BattleIntro->Enabled = false;
    ConfigProvider::SetCurrentSession(session->ConfigSource());
    int clocks = 0;
    BattleScreenHooks screens;
    // Counts the start of the clock instead of running it, and does not call Done, so the battle's
    // time does not run out here.
    screens.startTimer = [&clocks](SceneObject&, int, BattleScreenHooks::Done) { ++clocks; };
    BattleScreenHooks::Set(screens);
    Registry::Add(scene.CreateObject("PlayerControlBoard"));
    // The Beacon tag and a view of class BeaconView are what make this plain object a beacon in
    // the registry.
    SceneObject& beacon = scene.CreateObject("Beacon0");
    beacon.SetTag("Beacon");
    beacon.AddComponent<BeaconView>();
    Registry::Add(beacon);
    Publish(manifest);
    BattleHandler handler(config);
    auto start = std::make_shared<ResBattleStart>();
    start->battleTime = 60;
    MessageResponse response(*session, start);
    handler.Handle(response);
    // The outcome of the wait is not checked here: if the battle stays stuck on its tracker, the
    // wait runs out and the caller sees 0 instead of 1.
    RunUntil([&] { return clocks > 0; });
    // The hook refers to the local count, so it is removed before this function returns.
    BattleScreenHooks::Set({});
    ConfigProvider::SetCurrentSession({});
    return clocks;
  }

  std::shared_ptr<GameConfigClass> config = std::make_shared<GameConfigClass>();
  std::shared_ptr<BattleConfig> battle = std::make_shared<BattleConfig>();
  std::shared_ptr<GameInstance> session;
  std::shared_ptr<Sent> sent = std::make_shared<Sent>();
};

// The first case asks for five beacons but has three usable places, so three are announced; the
// second has the same places and is cut to two by BeaconCount. The third ignores the places and
// takes five free points, named by letter.
TEST_F(BattleSetUp, TheArenaAnnouncesItsBeaconPlacesAndWeaponPlacesThenAnswers) {
  const struct {
    bool placeholders;
    uint16_t beacons;
    std::vector<std::string> names;
  } cases[] = {
      {true, 5, {"North", "South", "Deep"}},
      {true, 2, {"North", "South"}},
      {false, 5, {"A", "B", "C", "D", "E"}},
  };
  // World positions: arena (10, 0, 0) plus holder (0, 0, 1) plus the place's own. North is (10, 0,
  // 1 + 20) = (10, 0, 21), South (10, 0, 1 - 20) = (10, 0, -19), and Deep lies 3 above its parent
  // South.
  const std::vector<Vector3> placeholderPlaces = {{10, 0, 21}, {10, 0, -19}, {10, 3, -19}};
  for (const auto& c : cases) {
    sent->records.clear();
    battle->BattleType->UseBeaconPlaceholders = c.placeholders;
    battle->BattleType->BeaconCount = c.beacons;
    // Tied to the same flag, so the cases cover both a shown arena and one that is loaded but
    // inactive.
    config->PerfTest->LoadBattleEnvironment = c.placeholders;
    BattleHandler handler(config);
    // A join comes before each arena, as in a battle. The records are cleared after it too, so
    // that the counts below see just what the arena caused.
    MessageResponse join(*session, std::make_shared<ResBattleJoinStart>());
    handler.Handle(join);
    sent->records.clear();

    SceneObject* arena = AddEnvironment(handler);
    ASSERT_NE(arena, nullptr) << "the arena's limits are registered";
    EXPECT_NE(Registry::GetStaticGameObject("SpawnLimits"), nullptr);
    EXPECT_NE(Registry::GetStaticGameObject("SpawnPlaceHolders"), nullptr);
    EXPECT_EQ(arena->IsActiveSelf(), c.placeholders) << "an arena that is not to be shown is put away";

    const auto beacons = All<ReqBattleAddBeacon>();
    // Asserted, not expected, because the loop below indexes names, places and battle beacons by
    // the same number.
    ASSERT_EQ(beacons.size(), c.names.size()) << c.placeholders << c.beacons;
    for (size_t i = 0; i < beacons.size(); ++i) {
      EXPECT_EQ(beacons[i]->name, c.names[i]);
      EXPECT_EQ(beacons[i]->_id, battle->battleBeacons[i]->_id);
      if (c.placeholders) {
        EXPECT_EQ(beacons[i]->position, placeholderPlaces[i]) << c.names[i];
      }
    }
    const auto weapons = All<ReqBattleAddPickableWeapon>();
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0]->_id, 21);
    EXPECT_EQ(weapons[0]->type, WeaponType::Laser);
    EXPECT_EQ(weapons[1]->_id, 22);
    EXPECT_EQ(weapons[1]->type, WeaponType::Seeker);
    // Every free point is handed out once, and none lies at the origin while the graph has points left.
    std::vector<Vector3> freePoints;
    // Beacons on placeholders have fixed places, so only the weapons are compared there. In the
    // last case 5 beacons and 2 weapons share the free points, and all seven must differ.
    if (!c.placeholders) {
      for (const auto* beacon : beacons) freePoints.push_back(beacon->position);
    }
    for (const auto* weapon : weapons) freePoints.push_back(weapon->position);
    for (size_t i = 0; i < freePoints.size(); ++i) {
      EXPECT_NE(freePoints[i], Vector3(0)) << i;
      for (size_t j = 0; j < i; ++j) EXPECT_NE(freePoints[i], freePoints[j]) << i << " " << j;
    }
    // The beacons first, then the weapons, and the answer last.
    ASSERT_EQ(sent->records.size(), beacons.size() + weapons.size() + 1);
    EXPECT_NE(dynamic_cast<const ReqBattleAddBeacon*>(sent->records.front().get()), nullptr);
    EXPECT_EQ(Last<ReqBattleAddEnvironmentResult>()->id, "BattleEnvironment");
    EXPECT_EQ(Last<ReqBattleAddEnvironmentResult>()->resultCode, 0);
    // Takes the arena away so that the next case looks up the limits of its own arena.
    arena->GetScene().Destroy(*arena);
  }
}

// The battle's start waits for every tracker: one that cannot be made must not leave it waiting.
TEST_F(BattleSetUp, TheBattleStartsWhenATrackersBundleOrTemplateIsMissing) {
  // Both calls run in one fixture, so the second also shows that a failed tracker does not hold up
  // a later start.
  EXPECT_EQ(StartWithABeaconTracker({}), 1) << "the manifest lists no HUD";
  EXPECT_EQ(StartWithABeaconTracker(
                {Entry("playercontrolboard", "hud-without-trackers", served.at("hud-without-trackers"))}),
            1)
      << "the HUD has no tracker";
  EXPECT_TRUE(Logged("The tracker of a beacon cannot be made"));
}

TEST_F(BattleSetUp, TheBattleStartsWhenATrackersViewClassIsMissing) {
  // Guards the premise: if the view class were registered in this program, the start below would
  // pass without testing the missing one.
  ASSERT_EQ(ComponentTypes::Find("BeaconTargetView"), nullptr);
  EXPECT_EQ(StartWithABeaconTracker({Entry("playercontrolboard", "hud", served.at("hud"))}), 1);
  EXPECT_EQ(scene.Find("BeaconTarget(Clone)"), nullptr) << "what came of the tracker went";
}

}  // namespace
}  // namespace nimbrel::testing
