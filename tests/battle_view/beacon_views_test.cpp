/*
 * Checks that beacons are captured, contested and retaken by the ships around them, and that a
 * weapon lying in the arena is picked up and comes back. Ships are found through the registry, so
 * a test places them with AddShip and then drives the view by calling UpdateTime with times of its
 * own. Outcomes are read from the events the views raise, from the model and from the scene
 * objects shown or hidden. The last test loads the beacon from the built content instead and
 * checks how the registry files it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "battle/beacon.h"
#include "battle/pickable_weapon.h"
#include "battle_view/beacons/beacon_view.h"
#include "battle_view/beacons/pickable_weapon_view.h"
#include "battle_view/factories/ship_factories.h"
#include "battle_view_fixture.h"
#include "foundation/scene/registry.h"
#include "platform/components/particle_system_component.h"

namespace nimbrel::testing {
namespace {

struct Capture {
  std::string user;
  uint16_t beacon;
};

class BeaconViewsTest : public BattleViewTest {
 protected:
  /// A beacon with one coloured particle system under it, and the captures it reports.
  BeaconView& MakeBeacon(Vector3 at, std::vector<Capture>& captures) {
    SceneObject& object = scene.CreateObject("Beacon");
    object.SetPosition(at);
    scene.CreateObject("Glow", &object).AddComponent<ParticleSystemComponent>();
    auto& view = object.AddComponent<BeaconView>();
    auto record = std::make_shared<BeaconClass>();
    // An id that differs from the default makes a reported capture traceable to this record.
    record->_id = 7;
    view.Init(std::make_shared<Beacon>(record, at));
    // The listener holds a reference to the caller's vector, which must stay alive for as long as
    // the view may report.
    view.OnControlBeacon.Add([&captures](const std::string& user, uint16_t id) {
      captures.push_back({user, id});
    });
    return view;
  }
  static Color Shown(BeaconView& view) {
    return view.Object().FindChild("Glow")->GetComponent<ParticleSystemComponent>()->settings.startColor;
  }
  // The time of the last check, shared by the beacons of one test. It goes up by 0.2 a check,
  // which is enough for the view to look again.
  float check = 0;
  /// Runs one capture check, a check interval after the last.
  void Check(BeaconView& view) { view.UpdateTime(check += 0.2f); }
};

// Reach is 5, with the edge left out: a ship at 5 is ignored and one at 4.9 captures. In the first
// case the named captor is the farther ship, at 2 against 1, so order decides and not distance.
TEST_F(BeaconViewsTest, OneTeamInReachTakesTheBeaconAndTwoTeamsMakeItNeutral) {
  const struct {
    const char* what;
    std::vector<std::pair<int32_t, Vector3>> ships;  // team and place, in the order they joined
    int32_t team;
    const char* captor;
  } cases[] = {
      {"two of one team: the later in the registry's order is named",
       {{0, {1, 0, 0}}, {0, {0, 2, 0}}},
       0,
       "ship1"},
      {"two teams: neutral and no capture", {{0, {1, 0, 0}}, {1, {0, 1, 0}}}, Beacon::kNoTeam, nullptr},
      {"exactly at the reach is out of it", {{1, {5, 0, 0}}}, Beacon::kNoTeam, nullptr},
      {"an enemy alone takes it", {{1, {0, 0, 4.9f}}, {0, {30, 0, 0}}}, 1, "ship0"},
  };
  for (const auto& c : cases) {
    // Ships left from the case before would be counted around the new beacon, which stands in the
    // same place.
    Registry::Clear();
    std::vector<Capture> captures;
    BeaconView& view = MakeBeacon(Vector3(100), captures);
    int n = 0;
    for (const auto& [team, offset] : c.ships)
      AddShip("ship" + std::to_string(n++), team, Vector3(100) + offset);
    Check(view);
    EXPECT_EQ(view.beacon->TeamId(), c.team) << c.what;
    // Stops the test on a wrong count, since the first capture is read next.
    ASSERT_EQ(captures.size(), c.captor ? 1u : 0u) << c.what;
    if (c.captor) {
      EXPECT_EQ(captures[0].user, c.captor) << c.what;
      EXPECT_EQ(captures[0].beacon, 7) << c.what;
    }
  }
}

TEST_F(BeaconViewsTest, AContestedBeaconShowsTheEnemyColourAndIsRetakenWhenOneTeamLeaves) {
  std::vector<Capture> captures;
  BeaconView& view = MakeBeacon(Vector3(0), captures);
  const auto friendly = AddShip("friend", 0, Vector3(1, 0, 0));
  Check(view);
  EXPECT_EQ(Shown(view).b, 1.0f) << "the first team's beacon is painted in the friendly colour";
  EXPECT_EQ(Shown(view).r, 0.0f);
  const auto enemy = AddShip("enemy", 1, Vector3(0, 1, 0));
  Check(view);
  EXPECT_EQ(view.beacon->TeamId(), Beacon::kNoTeam);
  EXPECT_EQ(Shown(view).r, 1.0f) << "a contested beacon shows the enemy colour";
  EXPECT_EQ(Shown(view).b, 0.0f);
  // This leaves the stored check time alone, so the next Check still comes a full 0.2 after the
  // last one that counted.
  view.UpdateTime(check + 0.05f);
  EXPECT_EQ(captures.size(), 1u) << "nothing is checked before the interval has passed";

  // The enemy leaves; a dead ship left lying in reach would still count, so it is moved away.
  std::prev(Registry::Players().end())->first->SetPosition(Vector3(50));
  friendly->Destroy();
  Check(view);
  EXPECT_EQ(view.beacon->TeamId(), 0) << "a destroyed ship still counts for its team";
  // Passing through neutral makes the return a new capture, reported again for the same pilot.
  ASSERT_EQ(captures.size(), 2u);
  EXPECT_EQ(captures[1].user, "friend");
}

TEST_F(BeaconViewsTest, EveryShipInReachPicksTheWeaponUpUntilItComesBack) {
  PublishBundles(
      {{"PickableWeapon.prefab", {{"WeaponPickedUpEffect.prefab", Plain("WeaponPickedUpEffect")}}}});
  SceneObject& object = scene.CreateObject("Weapon");
  SceneObject& art = scene.CreateObject("ArtHolder", &object);
  auto& view = object.AddComponent<PickableWeaponView>();
  auto record = std::make_shared<PickableWeaponClass>();
  view.Init(std::make_shared<PickableWeapon>(record));
  AddShip("a", 0, Vector3(1, 0, 0));
  AddShip("b", 1, Vector3(0, 0, 2));

  // Both ships are already in reach here, so the missing listener is what keeps the weapon in
  // place.
  view.UpdateTime(1);
  EXPECT_FALSE(view.pickedUP) << "nobody can take a weapon that nobody listens for";
  std::vector<std::string> takers;
  view.OnPickingUp.Add(
      [&](const std::string& user, const std::shared_ptr<PickableWeapon>&) { takers.push_back(user); });
  view.UpdateTime(2);
  // One update names both ships, whatever their team, in the order they were registered.
  EXPECT_EQ(takers, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(view.pickedUP);
  EXPECT_FALSE(art.IsActiveSelf());
  // The effect's bundle comes over loopback, so it appears some time after the pickup and has to
  // be waited for.
  ASSERT_TRUE(RunUntil([&] { return scene.FindAllNamed("WeaponPickedUpEffect(Clone)", false).size() == 1; }));

  view.UpdateTime(2 + record->ReSpawningTime - 0.05f);
  EXPECT_TRUE(view.pickedUP) << "not back before the respawn time";
  view.UpdateTime(2 + record->ReSpawningTime + 0.5f);
  EXPECT_FALSE(view.pickedUP);
  EXPECT_TRUE(art.IsActiveSelf());
  EXPECT_TRUE(scene.FindAllNamed("WeaponPickedUpEffect(Clone)", false).empty())
      << "the effect hides at the respawn";
  // Both ships are still in reach, yet the update that brings the weapon back does not hand it out
  // again.
  EXPECT_EQ(takers.size(), 2u);
}

// The battle hears of captures, and the display tracks beacons, only for beacons the registry holds.
TEST_F(BattleViewTest, TheGamesOwnBeaconIsFiledAsABeacon) {
  std::ifstream in(std::string(NIMBREL_CONTENT_DIR) + "/beacon.bundle", std::ios::binary);
  ASSERT_TRUE(in) << "the content build writes the beacon's bundle";
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Serve("beacon.bundle", bytes);
  server.Start();
  Publish({Entry("beacon", "beacon.bundle", bytes)});
  Ref<SceneObject> made;
  AssetLoader::Beacon(
      Vector3(0, 30, -80), [&](Ref<SceneObject> beacon) { made = beacon; }, 3, "C");
  // The callback fills the reference once the bundle has loaded, and the registry lookup needs it.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(made); }));
  const Ref<View>* view = Registry::Beacons().Find(made);
  ASSERT_NE(view, nullptr);
  EXPECT_NE(dynamic_cast<BeaconView*>(view->Get()), nullptr);
}

}  // namespace
}  // namespace nimbrel::testing
