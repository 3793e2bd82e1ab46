// A ship shot down in the whole game against its local server: its beam and its muzzle flashes, which
// hang under the ship, must neither stay drawn at the wreck nor go dark for the shots that later take
// the same pieces from their pools; and the ship comes back, with or without its display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/player.h"
#include "battle/weapon.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/line_renderer.h"
#include "platform/components/mesh_renderer.h"
#include "platform/scene/game_time.h"
#include "relayed_game.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

constexpr int kSecond = RelayedGame::kSecond;

/// A veteran's battle with a short wait to respawn, and whatever else the test changes.
class Wreck : public RelayedGame {
 public:
  explicit Wreck(const std::filesystem::path& folder, const std::function<void(GameConfigClass&)>& more = {})
      : RelayedGame(folder, [more](GameConfigClass& rules) {
          rules.ClassicBattle->ReSpawnTime = 2;
          rules.ClassicBattle->BattleTime = 10 * 60;
          if (more) more(rules);
        }) {}

  /// In the battle, flying, armed with the weapon of that digit key as the player picks it.
  bool FlyingWith(Key digit, WeaponType weapon) {
    if (!WholeGame::Click("ToBattle") || !Loading([&] { return Flying(); })) return false;
    Hold(digit, true);
    Step();
    Hold(digit, false);
    return Pilot()->Weapon()->Config()->Name == weapon;
  }

  /// Brings the local ship down with one lethal hit from an enemy at its side, as a real kill does:
  /// the model's death, the kill report and the server's order to respawn.
  void ShootDown() {
    const auto pilot = Pilot();
    std::shared_ptr<Player> enemy;
    for (const auto& [object, view] : Registry::Players()) {
      const auto* ship = dynamic_cast<PlayerView*>(view.Get());
      if (ship && ship->player && ship->player->TeamId() != pilot->TeamId()) enemy = ship->player;
    }
    ASSERT_NE(enemy, nullptr);
    auto deadly = std::make_shared<WeaponClass>(*enemy->Weapon()->Config());
    deadly->Shot = std::make_shared<ShotClass>(*deadly->Shot);
    deadly->Shot->Damage = 1e6f;
    PlayerTemplate from;
    from.Config = enemy->Config();
    from.weapon = std::make_shared<Weapon>(deadly);
    from.UserId = enemy->UserId();
    from.Name = enemy->Name();
    from.TeamId = enemy->TeamId();
    from.Position = pilot->Position();
    const auto killer = Player::Create(from);
    killer->Shoot(GameTime::Now(), pilot->Position(), pilot->Position(), pilot);
    ASSERT_TRUE(pilot->Destroyed());
  }

  /// The active pieces of that name that hang under the local ship.
  std::vector<SceneObject*> UnderShip(const std::string& piece) {
    std::vector<SceneObject*> found;
    if (SceneObject* ship = Ship())
      ship->ForEachInTree(
          [&](SceneObject& object) {
            if (object.Name() == piece) found.push_back(&object);
          },
          false);
    return found;
  }

  /// Where pictures for a person to look at go: NIMBREL_SHOTS_DIR, or nowhere.
  void Picture(const char* name) {
    if (const char* folder = std::getenv("NIMBREL_SHOTS_DIR")) {
      EXPECT_TRUE(Capture(std::filesystem::path(folder) / name)) << name;
    }
  }
};

bool Drawn(const SceneObject& beam) {
  const auto* line = beam.GetComponent<LineRenderer>();
  return beam.IsActiveInHierarchy() && line && line->PositionCount() > 0;
}

bool Lit(SceneObject& piece) {
  bool lit = true;
  piece.ForEachInTree([&](SceneObject& object) {
    for (const MeshRenderer* renderer : object.GetComponents<MeshRenderer>())
      lit = lit && renderer->IsEnabled();
  });
  return lit;
}

TEST(BattleWreck, ABeamHeldThroughTheShipsDeathEndsWithIt) {
  TempFolder folder;
  Wreck game(folder.path);
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.FlyingWith(Key::Digit2, WeaponType::PlasmaBeam));
  const auto firing = [&] { game.Hold(Key::Space, true); };
  ASSERT_TRUE(game.Until(
      [&] {
        const auto beams = game.UnderShip("PlasmaBeam(Clone)");
        return !beams.empty() && Drawn(*beams.front());
      },
      5 * kSecond, firing))
      << "the held trigger draws the beam";
  game.Picture("beam-before-death.png");

  // The player keeps the trigger held after the ship has gone.
  game.ShootDown();
  const auto pilot = game.Pilot();
  const auto beamLeft = [&] {
    for (SceneObject* beam : game.UnderShip("PlasmaBeam(Clone)"))
      if (Drawn(*beam)) return true;
    return false;
  };
  EXPECT_TRUE(game.Until([&] { return !beamLeft(); }, 2, firing)) << "the beam ends in the next frame";
  game.Frames(10);
  EXPECT_TRUE(pilot->Destroyed());
  EXPECT_FALSE(beamLeft()) << "and stays ended while the wreck waits";
  game.Picture("wreck-without-beam.png");
}

TEST(BattleWreck, AFlashCutShortByTheShipsDeathLightsUpAgainForALaterShot) {
  TempFolder folder;
  Wreck game(folder.path);
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.FlyingWith(Key::Digit0, WeaponType::Vulcan));
  const auto firing = [&] { game.Hold(Key::Space, true); };
  Ref<SceneObject> flash;
  ASSERT_TRUE(game.Until(
      [&] {
        const auto flashes = game.UnderShip("VulcanMuzzle(Clone)");
        if (!flashes.empty()) flash = Ref<SceneObject>(flashes.front());
        return flash.IsAlive();
      },
      5 * kSecond, firing));
  ASSERT_TRUE(Lit(*flash));
  game.ShootDown();
  game.ReleaseAll();
  EXPECT_FALSE(Lit(*flash)) << "the flash goes dark with the wreck it hangs under";
  ASSERT_TRUE(game.Until([&] { return !flash->IsActiveSelf(); }, kSecond)) << "its short life ends";
  EXPECT_TRUE(Lit(*flash)) << "back in its pool, it is as it was made";

  // Back in the battle, the ship fires until the pool hands that very flash out again.
  const auto pilot = game.Pilot();
  ASSERT_TRUE(game.Loading([&] { return game.Flying(); }, 30 * kSecond)) << "the ship respawns";
  ASSERT_TRUE(game.Until([&] { return flash->IsActiveInHierarchy(); }, 30 * kSecond, firing));
  EXPECT_TRUE(Lit(*flash)) << "a later shot shows it";
  game.Picture("later-shot-flash.png");
  EXPECT_FALSE(pilot->Destroyed());
}

// A battle may be flown without the heads-up display, whose respawn countdown then cannot run.
TEST(BattleWreck, WithoutTheDisplayTheShipStillComesBackAfterItsWait) {
  TempFolder folder;
  Wreck game(folder.path, [](GameConfigClass& rules) {
    rules.PerfTest->LoadBattleControlBoard = false;
    rules.BattleIntro->Enabled = false;
  });
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.WholeGame::Click("ToBattle"));
  ASSERT_TRUE(game.Loading([&] { return game.Flying(); }));
  const SceneObject* hud = Registry::GetStaticGameObject("PlayerControlBoard");
  ASSERT_TRUE(hud && !hud->IsActiveInHierarchy()) << "the display is off";
  game.ShootDown();
  const float died = GameTime::Now();
  ASSERT_TRUE(game.Until([&] { return !game.Pilot()->Destroyed(); }, 30 * kSecond)) << "the ship comes back";
  EXPECT_GE(GameTime::Now() - died, 2.0f) << "after the respawn wait";
}

}  // namespace
}  // namespace nimbrel
