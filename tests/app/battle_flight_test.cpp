// The whole game in this process against its local server over loopback sockets, on a stepped clock:
// the player's ship is flown by key presses through the real scene, as a player at the keyboard would
// fly it, and each report of the battle is seen coming back from the server in its scores.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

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
#include "client/sign_in/stored_account.h"
#include "foundation/scene/registry.h"
#include "manual_clock.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/window/window.h"
#include "relayed_game.h"
#include "server/account_store.h"
#include "server/local_server.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

constexpr int kMinute = 60 * Engine::kFramesPerSecond;

/// The game with its server, and a player at the keys.
class Flight : public RelayedGame {
 public:
  // A longer battle and a short wait to respawn, so that a pilot who dies late still comes back
  // before the end, however the enemies happen to fly.
  explicit Flight(const std::filesystem::path& folder)
      : RelayedGame(folder, [](GameConfigClass& rules) {
          rules.ClassicBattle->ReSpawnTime = 5;
          rules.ClassicBattle->BattleTime = 7 * 60;
        }) {}

  /// Frames until the condition holds, steering with `pilot` before each; false after `frames`.
  bool Until(const std::function<bool()>& done, int frames, const std::function<void()>& pilot = {}) {
    return RelayedGame::Until(done, frames, pilot, std::chrono::microseconds(100));
  }
  /// While bundles download, the game's clock keeps close to the machine's, as the loading screen's
  /// patience is counted in game time.
  bool Loading(const std::function<bool()>& done, int frames) {
    return RelayedGame::Until(done, frames, {}, std::chrono::microseconds(4000));
  }

  void Hold(Key key, bool down) {
    if (Input::Current().GetKey(key) != down) GetEngine().GetWindow().Supply(KeyEvent{key, down, false});
  }
  void ReleaseAll() {
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space}) Hold(key, false);
  }

  /// Turns the ship until the point lies under the cross-hair, in the middle of the battle camera's
  /// view; fires while it does when `fire` is set.
  void SteerTowards(glm::vec3 point, bool fire) {
    SceneObject* eye = Registry::MainCamera().Get();
    if (!eye) return;
    const glm::vec3 toward = glm::inverse(eye->Rotation()) * (point - eye->Position());
    const float length = glm::length(toward);
    if (length < 1e-3f) return;
    const glm::vec3 aim = toward / length;
    constexpr float kSlack = 0.02f;
    // The trigger is held while the ship sweeps across the sight, as a player would hold it.
    const bool inSight = aim.z > 0.97f;
    const bool behind = aim.z < 0;
    Hold(Key::Right, aim.x > kSlack || (behind && aim.x >= 0));
    Hold(Key::Left, aim.x < -kSlack || (behind && aim.x < 0));
    Hold(Key::Up, aim.y > kSlack);
    Hold(Key::Down, aim.y < -kSlack);
    Hold(Key::Space, fire && inSight);
  }

  SceneObject* Ship() const {
    const Ref<View> local = Registry::LocalPlayer();
    return local ? &local->Object() : nullptr;
  }
  std::shared_ptr<Player> Pilot() const {
    const Ref<View> local = Registry::LocalPlayer();
    auto* view = local ? dynamic_cast<PlayerView*>(local.Get()) : nullptr;
    return view ? view->player : nullptr;
  }
  /// The local pilot's record as the server last sent the battle's scores.
  const BattleUser* Record() const {
    const GameInstance* session = Instance::Get();
    const auto pilot = Pilot();
    if (!session || !session->Battle() || !pilot) return nullptr;
    return session->Battle()->GetBattleUserByID(pilot->UserId()).get();
  }

  /// The nearest registered object of the list that `wanted` accepts.
  template <class List, class Wanted>
  SceneObject* Nearest(const List& list, Wanted wanted) const {
    SceneObject* ship = Ship();
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& [object, view] : list) {
      if (!object || !view || !ship || !wanted(*view)) continue;
      const float distance = glm::distance(object->Position(), ship->Position());
      if (distance < bestDistance) best = object.Get(), bestDistance = distance;
    }
    return best;
  }
  SceneObject* NearestEnemy() const {
    const auto pilot = Pilot();
    return Nearest(Registry::Players(), [&](View& view) {
      const auto* ship = dynamic_cast<PlayerView*>(&view);
      return pilot && ship && ship->player && !ship->player->Destroyed() &&
             ship->player->TeamId() != pilot->TeamId();
    });
  }

  /// Closes on the enemy until the sight locks on a target; then the sticks are let go, since steering
  /// pulls the cross-hair off the target, and the trigger is held. Too close, the ship's own body is in
  /// the way of the sight, so it breaks off and comes round again.
  void Attack(SceneObject& enemy, bool locked) {
    SceneObject* ship = Ship();
    if (!ship) return;
    if (locked) {
      for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) Hold(key, false);
      Hold(Key::Space, true);
      return;
    }
    constexpr float kTooClose = 10;
    const glm::vec3 from = ship->Position();
    if (glm::distance(enemy.Position(), from) < kTooClose) {
      SteerTowards(from + (from - enemy.Position()), false);
    } else {
      SteerTowards(enemy.Position(), true);
    }
  }
};

TEST(BattleFlight, AShipFlownByKeysLocksOnCapturesPicksUpDiesWatchesAndComesBack) {
  TempFolder folder;
  Flight flight(folder.path);
  ASSERT_TRUE(flight.Start());
  Scene& scene = flight.GetScene();

  ASSERT_TRUE(flight.Loading([&] { return FindButton(scene, "ToBattle") != nullptr; }, 5 * kMinute));
  flight.Click(*FindButton(scene, "ToBattle"));
  ASSERT_TRUE(flight.Loading(
      [&] {
        const auto pilot = flight.Pilot();
        const auto* view = flight.Ship() ? flight.Ship()->GetComponent<PlayerView>() : nullptr;
        return pilot && view && !view->isStationary && !pilot->Destroyed();
      },
      5 * kMinute));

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
    if (SceneObject* enemy = flight.NearestEnemy())
      flight.Attack(*enemy, board->CurrentLockedTarget().Get() != nullptr);
  };
  const auto done = [&] { return locked && captured() && picked && died() && spectated && respawned; };
  flight.Until(done, 7 * kMinute, fly);
  EXPECT_TRUE(locked);
  EXPECT_TRUE(captured());
  EXPECT_TRUE(picked);
  EXPECT_TRUE(died());
  EXPECT_TRUE(spectated);
  EXPECT_TRUE(respawned);
}

}  // namespace
}  // namespace nimbrel
