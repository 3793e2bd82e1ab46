// The whole game in this process against its local server over loopback sockets, on a stepped clock:
// the player's ship is flown by key presses and a pad's stick through the real scene, as a player would
// fly it, and each report of the battle is seen coming back from the server in its scores.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/client_wiring.h"
#include "battle/beacon.h"
#include "battle/pickable_weapon.h"
#include "battle/player.h"
#include "battle/shot.h"
#include "battle/weapon.h"
#include "battle_view/beacons/beacon_view.h"
#include "battle_view/beacons/pickable_weapon_view.h"
#include "battle_view/hud/player_control_board_view.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/scene/registry.h"
#include "temp_folder.h"
#include "whole_game.h"

namespace nimbrel {
namespace {

constexpr int kMinute = WholeGame::kMinute;

/// The game with its server, a veteran pilot at the keys, and the pilot's record in the scores.
class Flight : public WholeGame {
 public:
  explicit Flight(const std::filesystem::path& folder) : WholeGame(Veteran(folder), Rules()) {}

  /// The local pilot's record as the server last sent the battle's scores.
  const BattleUser* Record() const {
    const GameInstance* session = Instance::Get();
    const auto pilot = Pilot();
    if (!session || !session->Battle() || !pilot) return nullptr;
    return session->Battle()->GetBattleUserByID(pilot->UserId()).get();
  }

 private:
  static const std::filesystem::path& Veteran(const std::filesystem::path& folder) {
    StoreVeteranPilot(folder);
    return folder;
  }
  // A longer battle and a short wait to respawn, so that a pilot who dies late still comes back
  // before the end, however the enemies happen to fly.
  static std::shared_ptr<GameConfigClass> Rules() {
    auto rules = std::make_shared<GameConfigClass>();
    rules->ClassicBattle->ReSpawnTime = 5;
    rules->ClassicBattle->BattleTime = 7 * 60;
    // Ships that fall to a few seconds of steady aim, so that a kill does not wait on a long duel.
    constexpr int32_t kFrailHull = 8;
    for (const auto& ship : rules->SpaceshipsContainer) ship->Health = ship->MaxHealth = kFrailHull;
    // AI pilots who hunt ships rather than the weapons and beacons lying about: left to the defaults,
    // they were seen to hover round a weapon for half the battle and leave the pilot alone for all of it.
    constexpr float kNeverWorthTheDetour = 1e9f;
    rules->AIConfig->PickTarget->SqrDistancePickableWeaponAddFactor = kNeverWorthTheDetour;
    rules->AIConfig->PickTarget->SqrDistanceBeaconAddFactor = kNeverWorthTheDetour;
    return rules;
  }
};

TEST(BattleFlight, AShipFlownByKeysAndStickLocksOnKillsCapturesPicksUpDiesWatchesAndComesBack) {
  TempFolder folder;
  Flight flight(folder.path);
  ASSERT_TRUE(flight.Start());
  Scene& scene = flight.GetScene();

  ASSERT_TRUE(flight.Click("ToBattle"));
  ASSERT_TRUE(flight.Loading([&] { return flight.Flying(); }));

  // A second of fire takes a piece of every pool; from then on firing makes nothing new.
  const auto pilot = flight.Pilot();
  int fired = 0;
  pilot->AddOnShoot([&](const std::shared_ptr<Shot>&) { ++fired; }, &fired);
  const auto firing = [&] { flight.Hold(Key::Space, true); };
  const auto never = [] { return false; };
  flight.Until(never, Engine::kFramesPerSecond, firing);
  const size_t warm = scene.ObjectCount();
  const int firedWarming = fired;
  flight.Until(never, Engine::kFramesPerSecond, firing);
  EXPECT_GT(fired, firedWarming);
  EXPECT_LE(scene.ObjectCount(), warm);
  flight.ReleaseAll();

  auto* board = dynamic_cast<PlayerControlBoardView*>(Registry::playerControlBoardView().Get());
  ASSERT_NE(board, nullptr);
  // What the pilot has done, each as the server answered it, and what the player saw.
  bool locked = false, spectated = false, respawned = false;
  const auto count = [&](uint16_t BattleUser::*field) -> int {
    const BattleUser* record = flight.Record();
    return record ? record->*field : 0;
  };
  const auto captured = [&] { return count(&BattleUser::ControllingBeaconsCount) > 0; };
  const auto died = [&] { return count(&BattleUser::RevivesCount) > 0; };
  const auto killed = [&] { return count(&BattleUser::KillingEnemiesCount) > 0; };
  const std::shared_ptr<Weapon> armedWith = pilot->Weapon();
  bool picked = false;
  const auto watch = [&] {
    locked = locked || board->CurrentLockedTarget();
    picked = picked || (!pilot->Destroyed() && pilot->Weapon() != armedWith && !died());
    if (pilot->Destroyed()) {
      for (const auto& [object, view] : Registry::Players()) {
        const auto* other = dynamic_cast<PlayerView*>(view.Get());
        spectated = spectated || (other && other->player != pilot && other->player->IsCameraFollowing());
      }
    }
    respawned = respawned || (died() && !pilot->Destroyed());
  };
  const auto fly = [&] {
    watch();
    if (pilot->Destroyed()) return flight.ReleaseAll();
    // The heavy plasma beam kills soonest; every life starts with the pilot's own weapon again.
    const auto heavy = [](WeaponType type) { return type == WeaponType::PlasmaBeamHeavy; };
    if (!picked || !heavy(pilot->Weapon()->Config()->Name)) {
      if (SceneObject* weapon = flight.Nearest(Registry::PickableWeapons(), [&](View& view) {
            const auto* lying = dynamic_cast<PickableWeaponView*>(&view);
            return lying && !lying->pickedUP && lying->weapon &&
                   (!picked || heavy(lying->weapon->Config->type));
          }))
        return flight.SteerTowards(weapon->Position(), false);
    }
    if (!captured()) {
      if (SceneObject* beacon = flight.Nearest(Registry::Beacons(), [&](View& view) {
            const auto* standing = dynamic_cast<BeaconView*>(&view);
            return standing && standing->beacon && standing->beacon->TeamId() != pilot->TeamId();
          }))
        return flight.SteerTowards(beacon->Position(), false);
    }
    // Once it has its kill the pilot holds its fire and keeps closing on the enemy, who may then
    // bring it down: a pilot who shoots them all first might not die before the battle ends.
    if (SceneObject* enemy = flight.NearestEnemy())
      flight.Attack(*enemy, board->CurrentLockedTarget().Get() != nullptr, killed());
  };
  const auto done = [&] {
    return locked && killed() && captured() && picked && died() && spectated && respawned;
  };
  flight.Until(done, 7 * kMinute, fly);
  EXPECT_TRUE(locked);
  EXPECT_TRUE(killed());
  EXPECT_TRUE(captured());
  EXPECT_TRUE(picked);
  EXPECT_TRUE(died());
  EXPECT_TRUE(spectated);
  EXPECT_TRUE(respawned);
}

}  // namespace
}  // namespace nimbrel
