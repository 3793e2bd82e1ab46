/*
 * Checks beacons, weapons lying in the arena and the battle scene's controller on small records
 * built by hand. The beacon and weapon tests read back what the objects report of their records,
 * and the controller test plays frames on a manual clock while a hook collects its design events.
 */
#include <memory>
#include <vector>

#include <gmock/gmock.h>

#include "battle/battle_controller.h"
#include "battle/beacon.h"
#include "battle/pickable_weapon.h"
#include "battle_fixture.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

using ::testing::ElementsAre;
using namespace nimbrel::testing;

TEST(Beacon, BelongsToNoTeamWhateverItsRecordSays) {
  for (const int32_t recorded : {-1, 0, 1}) {
    auto record = std::make_shared<BeaconClass>();
    record->TeamID = recorded;
    const Beacon beacon(record, {1, 2, 3});
    EXPECT_EQ(beacon.TeamId(), Beacon::kNoTeam) << recorded;
    EXPECT_EQ(beacon.Position(), Vector3(1, 2, 3));
  }
}

// Listeners hear each call and not just each change, so team 1 set twice is heard twice. The last
// call comes after the listener is removed: it still sets the team but adds nothing to the list.
TEST(Beacon, AnnouncesEveryCaptureEvenByTheSameTeam) {
  Beacon beacon(std::make_shared<BeaconClass>(), Vector3(0));
  std::vector<int32_t> heard;
  const auto id = beacon.AddOnTeamIdChange([&](int32_t team) { heard.push_back(team); });
  beacon.SetTeamId(1);
  beacon.SetTeamId(1);
  beacon.SetTeamId(0);
  beacon.RemoveOnTeamIdChange(id);
  beacon.SetTeamId(1);
  EXPECT_THAT(heard, ElementsAre(1, 1, 0));
  EXPECT_EQ(beacon.TeamId(), 1);
}

TEST(PickableWeapon, LiesWhereItsRecordPlacesIt) {
  auto record = std::make_shared<PickableWeaponClass>();
  record->Position = {4, 5, 6};
  record->type = WeaponType::Laser;
  const PickableWeapon weapon(record);
  EXPECT_EQ(weapon.Position(), Vector3(4, 5, 6));
  EXPECT_EQ(weapon.Config->type, WeaponType::Laser);
  EXPECT_THROW(PickableWeapon(nullptr), std::invalid_argument);
}

TEST(BattleController, AnnouncesTheBattleSceneOnce) {
  std::vector<std::pair<std::string, int32_t>> events;
  BattleHooks hooks;
  hooks.designEvent = [&](const std::string& name, int32_t value) { events.emplace_back(name, value); };
  HooksScope scope(std::move(hooks));
  auto time = std::make_shared<ManualTimeSource>();
  Scene scene(time);
  scene.CreateObject("Battle").AddComponent<BattleController>();
  // Three frames are played, so an event raised per frame would be collected three times instead
  // of once.
  for (int frame = 0; frame < 3; ++frame) {
    time->Advance(1.0 / 60);
    scene.Frame();
  }
  EXPECT_THAT(events, ElementsAre(std::pair<std::string, int32_t>("BattleControllerStart", 0)));
}

}  // namespace
}  // namespace nimbrel
