/*
 * Plays the life of a ship: creation, shooting, being hit, death, respawn, change of weapon and
 * change of controller. Most tests build a shooter and a target with the fixture's helpers, fire
 * one shot between them and compare the health and the events that listeners wrote down in order.
 * Battle rules, explosions and waits reach the ship through process-wide hooks, so a HooksScope is
 * installed before the first shot and takes them away when the test ends.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "battle/battle_hooks.h"
#include "battle/player.h"
#include "battle/shot.h"
#include "battle/weapon.h"
#include "battle_fixture.h"
#include "foundation/config/game_config.h"
#include "foundation/config/weapons.h"
#include "foundation/log/logger.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

using ::testing::ElementsAre;
using namespace nimbrel::testing;

// Small against the usual health of 50, which one hit brings to 47, yet enough to finish a ship
// that has 3 or less.
constexpr float kDamage = 3;

// Fires one shot of `kDamage` from `shooter` at `target`, at a time when the weapon is ready.
std::shared_ptr<Shot> Fire(Player& shooter, const std::shared_ptr<Player>& target, float time = 1) {
  // The shot ends at the target's position, or 50 along z when there is no target, and it starts
  // where the shooter stands. The result is null when the weapon is not ready, so callers assert
  // on it before they trust the outcome.
  return shooter.Shoot(time, shooter.Position(), target ? target->Position() : Vector3(0, 0, 50), target);
}

TEST(Ship, IsMadeFromItsTemplate) {
  PlayerTemplate from;
  from.Config = ShipStats(30, 50);
  from.Config->RotationSpeedPerFrame = 1.25f;
  from.UserId = "u1";
  from.TeamId = 1;
  from.IsAI = true;
  from.AILevel = 0.5f;
  from.PlayerType = PlayerTypeEnum::AI;
  from.Position = {1, 2, 3};
  const auto ship = Player::Create(from);
  EXPECT_EQ(ship->Health(), 30);
  EXPECT_FALSE(ship->Destroyed());
  EXPECT_EQ(ship->RotationSpeed(), 1.25f);
  EXPECT_EQ(ship->Position(), Vector3(1, 2, 3));
  EXPECT_EQ(ship->PlayerType, PlayerTypeEnum::AI);
  // The template names no weapon here, yet the ship comes with one that already points back to its
  // owner.
  EXPECT_EQ(ship->Weapon()->GetPlayer(), ship);
  EXPECT_EQ(ship->SpeedBoost().Speed(), 0);
  // A template holds the user's selected weapon, with full capacity.
  const auto selected = ConfigProvider::GetGameConfig()->WeaponsContainer.at(
      static_cast<size_t>(ConfigProvider::GetUserConfig()->SelectedWeaponIndex));
  EXPECT_EQ(ship->Weapon()->Config(), selected);
  EXPECT_EQ(ship->Weapon()->GetFireCapacity(0), selected->FireMaxCapacity);
}

// Without a current battle, team mates are spared just as with friendly fire off, and enemies are
// hurt in either case. The count of heard hits shows that a refused hit is not announced either:
// health stays at 50 and the listener stays silent.
TEST(Ship, TeamMatesHurtEachOtherOnlyWhereTheBattleAllowsIt) {
  const struct {
    const char* battle;
    bool hasBattle;
    bool allowed;
    int32_t targetTeam;
    float health;
    int heard;
  } cases[] = {
      {"no battle, team mate", false, false, 0, 50, 0},
      {"no battle, enemy", false, false, 1, 50 - kDamage, 1},
      {"friendly fire off, team mate", true, false, 0, 50, 0},
      {"friendly fire on, team mate", true, true, 0, 50 - kDamage, 1},
      {"friendly fire off, enemy", true, false, 1, 50 - kDamage, 1},
  };
  for (const auto& c : cases) {
    BattleHooks hooks;
    // When the row has no battle the hook stays empty, which is how the ship finds no current
    // battle type.
    if (c.hasBattle) hooks.currentBattleType = BattleWithFriendlyFire(c.allowed);
    HooksScope scope(std::move(hooks));
    const auto shooter =
        MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
    const auto target = MakeShip("b", c.targetTeam, Vector3(0, 0, 10));
    int heard = 0;
    target->WasShoot.Add([&](const std::string&, const std::string&, float) { ++heard; });
    ASSERT_TRUE(Fire(*shooter, target)) << c.battle;
    EXPECT_EQ(target->Health(), c.health) << c.battle;
    EXPECT_EQ(heard, c.heard) << c.battle;
  }
}

// The target stands at 100.5 and the weapon reaches 100. The hit event is still raised, and it
// carries the unchanged health of 50.
TEST(Ship, AShotFromOutOfRangeIsHeardButDoesNoHarm) {
  HooksScope scope;
  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage, 100));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 100.5f));
  std::vector<float> heard;
  target->WasShoot.Add(
      [&](const std::string&, const std::string&, float health) { heard.push_back(health); });
  ASSERT_TRUE(Fire(*shooter, target));
  EXPECT_THAT(heard, ElementsAre(50));
  EXPECT_EQ(target->Health(), 50);
}

// Listeners of the hit get the plain difference, while the ship itself never shows less than zero:
// 2 health less 3 damage is heard as -1, but Health() reads 0 afterwards. The row with 3 health
// shows that exactly 0 is already death.
TEST(Ship, DiesAtNoHealthLeftAndTellsInOrder) {
  const struct {
    int32_t health;
    float heardHealth;
  } cases[] = {{3, 0}, {2, -1}};
  for (const auto& c : cases) {
    HooksScope scope;
    const auto shooter =
        MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
    const auto target = MakeShip("b", 1, Vector3(0, 0, 10), ShipStats(c.health, 50));
    std::vector<std::string> heard;
    target->WasShoot.Add([&](const std::string& from, const std::string& to, float health) {
      heard.push_back("shot " + from + ">" + to + " " + std::to_string(static_cast<int>(health)));
    });
    target->OnDestroy.Add([&](Model&) { heard.push_back("destroyed"); });
    // The word "wrecked" is added only if the ship already counts as destroyed when this listener
    // runs, so the expected text checks the state at that moment as well as the order of events.
    target->OnPlayerDied.Add([&](const std::string& from, const std::string& to) {
      heard.push_back("died " + from + ">" + to + (target->Destroyed() ? " wrecked" : ""));
    });
    target->OnChangeCamera.Add([&] { heard.push_back("camera"); });
    ASSERT_TRUE(Fire(*shooter, target));
    const std::string shot = "shot a>b " + std::to_string(static_cast<int>(c.heardHealth));
    // Without an explosion pool or a host the camera changes at once.
    EXPECT_THAT(heard, ElementsAre(shot, "destroyed", "died a>b wrecked", "camera")) << c.health;
    EXPECT_EQ(target->Health(), 0);
    EXPECT_TRUE(target->Destroyed());
  }
}

// The hit would bring 3 health to 0, but death is decided only after the WasShoot listeners have
// run, from the health they leave behind. A health of 1 set by the listener therefore stands, and
// the ship is not destroyed.
TEST(Ship, AListenerThatHealsTheShipKeepsItAlive) {
  HooksScope scope;
  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 10), ShipStats(3, 50));
  target->WasShoot.Add([&](const std::string&, const std::string&, float) { target->SetHealth(1); });
  ASSERT_TRUE(Fire(*shooter, target));
  EXPECT_FALSE(target->Destroyed());
  EXPECT_EQ(target->Health(), 1);
}

// Death asks the pool for an explosion, its arrival starts a wait on the host, and the end of that
// wait changes the camera and gives the explosion back. Each stage is a stored callback, so the
// test can look at the state between two stages.
TEST(Ship, TheCameraLeavesTheWreckOnceTheExplosionHasBurned) {
  // The explosion pool and the host's wait are played by hand, like frames passing.
  Scene scene(std::make_shared<ManualTimeSource>());
  std::vector<std::pair<Vector3, std::function<void(Ref<SceneObject>)>>> explosions;
  std::vector<std::pair<float, std::function<void()>>> waits;
  std::vector<Ref<SceneObject>> returned;
  BattleHooks hooks;
  hooks.explode = [&](Vector3 where, std::function<void(Ref<SceneObject>)> placed) {
    explosions.emplace_back(where, placed);
  };
  hooks.waitOnHost = [&](float seconds, std::function<void()> done) {
    waits.emplace_back(seconds, done);
    // True tells the ship that a host has taken over the wait. With false it would change the
    // camera at once, as the next test shows.
    return true;
  };
  hooks.returnExplosion = [&](Ref<SceneObject> explosion) { returned.push_back(explosion); };
  HooksScope scope(std::move(hooks));
  const auto settings = ConfigProvider::GetGameConfig()->ExplosionConfig;
  ASSERT_TRUE(settings);
  // The settings object is shared through the config provider, so its value is remembered here to
  // be put back after the shot.
  const float configuredWait = settings->Wait;
  settings->Wait = 0.75f;

  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 10), ShipStats(1, 50));
  int cameraChanges = 0;
  target->OnChangeCamera.Add([&] { ++cameraChanges; });
  ASSERT_TRUE(Fire(*shooter, target));
  // The old wait comes back before the explosion is placed. A ship that read the setting only at
  // placement would then ask for the configured wait and not for the 0.75 in force when it died.
  settings->Wait = configuredWait;
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0].first, Vector3(0, 0, 10));
  // The wait starts only when the pool hands over an explosion, so nothing is queued while the
  // request is still open.
  EXPECT_TRUE(waits.empty());
  SceneObject& explosion = scene.CreateObject("Explosion");
  explosions[0].second(Ref<SceneObject>(&explosion));
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].first, 0.75f);  // the settings of the moment of death
  EXPECT_EQ(cameraChanges, 0);
  waits[0].second();
  EXPECT_EQ(cameraChanges, 1);
  ASSERT_EQ(returned.size(), 1u);
  EXPECT_EQ(returned[0].Get(), &explosion);
}

TEST(Ship, WithoutAHostTheCameraChangesAtOnceAndTheExplosionStays) {
  Scene scene(std::make_shared<ManualTimeSource>());
  SceneObject& explosion = scene.CreateObject("Explosion");
  int returned = 0;
  BattleHooks hooks;
  hooks.explode = [&](Vector3, std::function<void(Ref<SceneObject>)> placed) {
    placed(Ref<SceneObject>(&explosion));
  };
  // False means that no host took the wait, and the callback is dropped without being run. The
  // camera change must then come from the ship itself, and the explosion is not given back to the
  // pool.
  hooks.waitOnHost = [](float, std::function<void()>) { return false; };
  hooks.returnExplosion = [&](Ref<SceneObject>) { ++returned; };
  HooksScope scope(std::move(hooks));
  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 10), ShipStats(1, 50));
  int cameraChanges = 0;
  target->OnChangeCamera.Add([&] { ++cameraChanges; });
  ASSERT_TRUE(Fire(*shooter, target));
  EXPECT_EQ(cameraChanges, 1);
  EXPECT_EQ(returned, 0);
}

TEST(Ship, ALateExplosionOfAShipThatIsGoneTouchesNothing) {
  std::function<void(Ref<SceneObject>)> placed;
  BattleHooks hooks;
  hooks.explode = [&](Vector3, std::function<void(Ref<SceneObject>)> then) { placed = then; };
  HooksScope scope(std::move(hooks));
  auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
  auto target = MakeShip("b", 1, Vector3(0, 0, 10), ShipStats(1, 50));
  ASSERT_TRUE(Fire(*shooter, target));
  // Drops the test's reference to the ship while the pool's callback is still stored. The callback
  // must therefore not count on the ship being there, and it also gets no explosion. There is
  // nothing to compare afterwards: the test passes if the call returns normally.
  target.reset();
  ASSERT_TRUE(placed);
  placed(nullptr);
}

// The ship starts with 30 of 50, so the 50 after the respawn shows that health is filled to the
// maximum and not to the starting value. The weapon must be the same object as before, not an
// equal one.
TEST(Ship, RespawnsAtFullHealthWithWhatItHad) {
  HooksScope scope;
  const auto ship = MakeShip("b", 1, Vector3(0), ShipStats(30, 50));
  EXPECT_EQ(ship->Health(), 30);
  const auto weapon = ship->Weapon();
  ship->Destroy();
  EXPECT_TRUE(ship->Destroyed());
  Player* respawned = nullptr;
  ship->OnPlayerRespawned.Add([&](Player& player) { respawned = &player; });
  ship->Respawn();
  EXPECT_EQ(respawned, ship.get());
  EXPECT_FALSE(ship->Destroyed());
  EXPECT_EQ(ship->Health(), 50);
  EXPECT_EQ(ship->Weapon(), weapon);
}

// A shot at nobody keeps the aimed point as its hit point and carries no damage, although the
// weapon's stats say 3. The second attempt comes 0.01 s after the first, returns null and does not
// reach the listeners.
TEST(Ship, ShootsAtNobodyOrNotAtAllWhenTheWeaponIsNotReady) {
  HooksScope scope;
  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
  std::vector<std::shared_ptr<Shot>> shots;
  shooter->AddOnShoot([&](const std::shared_ptr<Shot>& shot) { shots.push_back(shot); });
  const auto first = Fire(*shooter, nullptr, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ShotPlayer(), nullptr);
  EXPECT_EQ(first->HitPoint(), Vector3(0, 0, 50));
  EXPECT_EQ(first->GetDamage(), 0);
  EXPECT_EQ(Fire(*shooter, nullptr, 1.01f), nullptr);  // 0.2 s must pass between shots
  EXPECT_THAT(shots, ElementsAre(first));
}

TEST(Ship, TheTargetTakesTheShotBeforeAnyoneHearsOfIt) {
  HooksScope scope;
  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, kDamage));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 10));
  std::vector<std::string> heard;
  target->WasShoot.Add([&](const std::string&, const std::string&, float) { heard.push_back("hit"); });
  shooter->AddOnShoot(
      [&](const std::shared_ptr<Shot>& shot) { heard.push_back("shot at " + shot->ShotPlayer()->UserId()); });
  // The aimed point differs from where the target stands, so the hit point checked below tells
  // which of the two the shot took.
  const auto shot = shooter->Shoot(1, Vector3(0), Vector3(5, 5, 5), target);
  ASSERT_TRUE(shot);
  EXPECT_THAT(heard, ElementsAre("hit", "shot at b"));
  EXPECT_EQ(shot->HitPoint(), Vector3(0, 0, 10));  // a shot at a ship ends at that ship
}

TEST(Ship, EquipsEveryWeaponOfTheTableAndNothingElse) {
  HooksScope scope;
  std::vector<std::string> warnings;
  // The sink writes to a local vector, so it has to be taken out again before the test returns.
  Logger::SetEngineSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::WARN) warnings.push_back(line);
  });
  const auto ship = MakeShip("a", 0, Vector3(0));
  for (const auto& [type, row] : Weapons::Template()) {
    // A shot is asked of the old weapon before each change, so the capacity read at the same time
    // 1 shows that the new weapon starts full whatever the old one has spent.
    ship->Weapon()->GetShot(1);
    EXPECT_TRUE(ship->Equip(type));
    EXPECT_EQ(ship->Weapon()->Config(), row);
    EXPECT_EQ(ship->Weapon()->GetFireCapacity(1), row->FireMaxCapacity);
    EXPECT_EQ(ship->Weapon()->GetPlayer(), ship);
  }
  const auto kept = ship->Weapon();
  // Neither value has a row in the table. Equip must return false, leave the very same weapon in
  // place and log a warning that names the value.
  for (const int value : {7, 8}) {
    EXPECT_FALSE(ship->Equip(static_cast<WeaponType>(value)));
    EXPECT_EQ(ship->Weapon(), kept);
    ASSERT_FALSE(warnings.empty());
    EXPECT_THAT(warnings.back(), ::testing::HasSubstr("Trying to Equip with a weapon that doesn't exsit " +
                                                      std::to_string(value)));
  }
  Logger::SetEngineSink({});
  // A null weapon does not disarm the ship: it falls back to the weapon selected in the user's
  // config.
  ship->Equip(std::shared_ptr<Weapon>());
  EXPECT_EQ(ship->Weapon()->Config(),
            ConfigProvider::GetGameConfig()->WeaponsContainer.at(
                static_cast<size_t>(ConfigProvider::GetUserConfig()->SelectedWeaponIndex)));
}

TEST(Ship, ItsSpeedBoostFollowsANewController) {
  HooksScope scope;
  const auto ship = MakeShip("a", 0, Vector3(0));
  const auto braking = std::make_shared<FixedController>(2);
  ship->SetPlayerController(braking);
  EXPECT_EQ(ship->PlayerController(), braking);
  // Updates at 0 and 1 give a dt of 1, so a boost that starts at 0 gains 7 × 2 × 1 = 14.
  ship->SpeedBoost().UpdateTime(0);
  ship->SpeedBoost().UpdateTime(1);
  EXPECT_NEAR(ship->SpeedBoost().Speed(), 14, 1e-4);  // no charge yet: it eases toward 7 by 2 × dt
}

}  // namespace
}  // namespace nimbrel
