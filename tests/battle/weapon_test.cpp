/*
 * Checks how a weapon spends, loses and recovers its fire capacity, and how a shot turns into
 * damage. Time is a plain number handed to the weapon, so long bursts run without waiting. A
 * weapon keeps state between calls, and recovery is counted from the last moment it was looked at,
 * so the order and the times of the calls matter. Shots are taken from a weapon, fired through a
 * ship, or built directly where the shot's own rules are under test.
 */
#include <memory>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "battle/player.h"
#include "battle/shot.h"
#include "battle/weapon.h"
#include "battle_fixture.h"
#include "foundation/config/game_config.h"
#include "foundation/config/weapons.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;

std::shared_ptr<WeaponClass> Row(WeaponType type) {
  return Weapons::Template().at(type);
}

// A particle weapon as a server may configure one; its numbers are exact in binary.
std::shared_ptr<WeaponClass> ParticleWeapon() {
  // The numbers after the kind are the shot's damage and range. Fired as early as allowed, this
  // weapon recovers 0.25 * 4 = 1 between shots, so its capacity runs 30, 20, 11, 2 and then 0: the
  // fourth shot is fired with just 3 left.
  auto stats = WeaponStats(WeaponTypeClass::Particles, 1.5f, 50);
  stats->TimeBetweenShots = 0.25f;
  stats->FireCapcityLostPerShot = 10;
  stats->FireMaxCapacity = 30;
  stats->ShotsRecoveredPerSecond = 4;
  stats->FireDepletedHangTime = 2;
  return stats;
}

// The first shot takes no time, so the seconds span one gap fewer than the shots: 36 projectile
// shots in 10.5 s are 35 gaps of 0.3 s.
TEST(Weapon, EachKindFiresUntilDryThenHangsAndRecovers) {
  const struct {
    const char* kind;
    std::shared_ptr<WeaponClass> stats;
    int shotsToEmpty;
    float secondsToEmpty;
  } cases[] = {
      {"projectile", Row(WeaponType::Vulcan), 36, 10.5f},
      {"beam", Row(WeaponType::PlasmaBeamHeavy), 636, 635 * 0.0167f},
      {"particles", ParticleWeapon(), 4, 0.75f},
  };
  HooksScope scope;
  for (const auto& c : cases) {
    const auto ship = MakeShip("a", 0, Vector3(0), ShipStats(50, 50), c.stats);
    Weapon& weapon = *ship->Weapon();
    constexpr float kStart = 1;
    float time = kStart;
    float last = time;
    int shots = 0;
    // Pull the trigger at every moment the weapon allows, until it locks.
    while (weapon.GetShot(time)) {
      ++shots;
      last = time;
      // Leave before asking for the next time: on an empty weapon that time lies beyond the lock,
      // and the loop would go on to count shots from after the recovery.
      if (weapon.GetFireCapacity(time) == 0) break;
      time = weapon.GetNextFireTime(time);
    }
    EXPECT_EQ(shots, c.shotsToEmpty) << c.kind;
    EXPECT_NEAR(last - kStart, c.secondsToEmpty, 1e-3) << c.kind;

    // The lock is counted from the last shot, the usual gap first and then the hang time. For the
    // particle weapon that is 1.75 + 0.25 + 2 = 4.
    const float unlock = last + c.stats->TimeBetweenShots + c.stats->FireDepletedHangTime;
    EXPECT_NEAR(weapon.GetNextFireTime(last), unlock, 1e-4) << c.kind;
    // These looks go forward in time and end 0.05 s before the unlock, which fixes where the
    // recovery checked below starts. Until the unlock the capacity stays at zero.
    EXPECT_FALSE(weapon.CanFire(unlock - 0.1f)) << c.kind;
    EXPECT_EQ(weapon.GetFireCapacity(unlock - 0.1f), 0) << c.kind;
    EXPECT_EQ(weapon.GetShot(unlock - 0.05f), nullptr) << c.kind;
    // Once the lock is over, the whole interval since the last look (0.05 s before the end) counts.
    const float later = unlock + 1;
    EXPECT_NEAR(weapon.GetFireCapacity(later), 1.05f * c.stats->ShotsRecoveredPerSecond, 1e-3) << c.kind;
    // A full shot's cost is not required: the particle weapon is back to 4.2 here, its shot costs
    // 10, and it may fire.
    EXPECT_TRUE(weapon.CanFire(later)) << c.kind;
    EXPECT_TRUE(weapon.GetShot(later)) << c.kind;
  }
}

TEST(Weapon, EachKindSettlesItsHitsAtOnce) {
  const struct {
    const char* kind;
    std::shared_ptr<WeaponClass> stats;
  } cases[] = {
      {"projectile", Row(WeaponType::Seeker)},
      {"beam", Row(WeaponType::PlasmaBeam)},
      {"particles", ParticleWeapon()},
  };
  HooksScope scope;
  for (const auto& c : cases) {
    const auto shooter = MakeShip("a", 0, Vector3(0), ShipStats(50, 50), c.stats);
    // Within reach of the three weapons, and with enough health to outlast three hits.
    const auto target = MakeShip("b", 1, Vector3(0, 0, 40), ShipStats(1000, 1000));
    constexpr int kShots = 3;
    float time = 1;
    for (int fired = 0; fired < kShots; ++fired) {
      const auto shot = shooter->Shoot(time, Vector3(0), target->Position(), target);
      ASSERT_TRUE(shot) << c.kind;
      EXPECT_EQ(shot->Config(), c.stats->Shot) << c.kind;
      EXPECT_EQ(shot->Config()->Type, c.stats->Type) << c.kind;
      EXPECT_EQ(shot->Weapon(), shooter->Weapon()) << c.kind;
      time = shooter->Weapon()->GetNextFireTime(time);
    }
    // The damage is off the target's health as soon as Shoot returns, with no flight to wait for:
    // three particle hits leave 1000 - 3 * 1.5 = 995.5.
    EXPECT_NEAR(target->Health(), 1000 - kShots * c.stats->Shot->Damage, 1e-3) << c.kind;
  }
}

TEST(Weapon, TheShotThatEmptiesItStillFiresAndLocksIt) {
  const struct {
    const char* what;
    float capacity;
    float cost;
    int shots;
  } cases[] = {
      {"exactly to zero", 1.5f, 0.5f, 3},
      {"half a shot left", 3.5f, 3, 2},
  };
  HooksScope scope;
  for (const auto& c : cases) {
    auto stats = WeaponStats(WeaponTypeClass::Projectile, 1);
    stats->FireMaxCapacity = c.capacity;
    stats->FireCapcityLostPerShot = c.cost;
    stats->TimeBetweenShots = 1;
    stats->FireDepletedHangTime = 5;
    // Without recovery the capacity changes by the cost alone: 3.5 falls to 0.5, and the second
    // shot takes it to zero, not to -2.5.
    stats->ShotsRecoveredPerSecond = 0;
    const auto ship = MakeShip("a", 0, Vector3(0), ShipStats(50, 50), stats);
    Weapon& weapon = *ship->Weapon();
    int shots = 0;
    float time = 1;
    for (; weapon.GetShot(time); time += 1) ++shots;
    EXPECT_EQ(shots, c.shots) << c.what;
    EXPECT_EQ(weapon.GetFireCapacity(time), 0) << c.what;
    // The first shot is at time 1 and the rest follow a second apart, so the last one's time
    // equals the number of shots. Three shots give 3 + 1 + 5 = 9; the refused attempt at time 4
    // does not lengthen the lock.
    EXPECT_EQ(weapon.GetNextFireTime(time), static_cast<float>(c.shots) + 1 + 5) << c.what;
  }
}

TEST(Weapon, AskingTwiceAtOneMomentRecoversNothing) {
  HooksScope scope;
  auto stats = WeaponStats(WeaponTypeClass::Projectile, 1);
  stats->ShotsRecoveredPerSecond = 10;
  const auto ship = MakeShip("a", 0, Vector3(0), ShipStats(50, 50), stats);
  Weapon& weapon = *ship->Weapon();
  ASSERT_TRUE(weapon.GetShot(2));
  EXPECT_EQ(weapon.GetFireCapacity(2), 97);
  EXPECT_EQ(weapon.GetFireCapacity(2), 97);
  EXPECT_FALSE(weapon.CanFire(2.1f));  // before the next allowed moment
  // Recovery runs during the gap between shots too: 0.1 s at 10 a second adds 1 to the 97,
  // although firing is still refused.
  EXPECT_NEAR(weapon.GetFireCapacity(2.1f), 98, 1e-4);
  EXPECT_TRUE(weapon.CanFire(2.2f));
  EXPECT_TRUE(weapon.GetShot(2.2f));
}

TEST(Shot, DoesFullDamageUpToTheRangeAsTheShipsStandNow) {
  HooksScope scope;
  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Beam, 2, 100));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 100));
  const Shot shot(nullptr, Vector3(0), shooter, target, std::nullopt);
  // The shot's own stats are those of the user's selected weapon when none are given.
  EXPECT_TRUE(shot.Config());
  const Shot beam(shooter->Weapon()->Config()->Shot, Vector3(0), shooter, target, std::nullopt);
  EXPECT_EQ(beam.GetDamage(), 2);
  target->SyncPosition({0, 0, 100.01f});
  EXPECT_EQ(beam.GetDamage(), 0);
  // The distance is now 99.01 although the shot's own starting point has not moved: damage is
  // measured from ship to ship at the time of asking.
  shooter->SyncPosition({0, 0, 1});
  EXPECT_EQ(beam.GetDamage(), 2);
}

TEST(Shot, TheShortFormsFireTheSelectedWeaponsShot) {
  HooksScope scope;
  const auto shooter = MakeShip("a", 0, Vector3(0));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 10));
  // The short forms take their stats from the user's selected weapon, not from the one the shooter
  // holds.
  const auto selected =
      ConfigProvider::GetGameConfig()
          ->WeaponsContainer.at(static_cast<size_t>(ConfigProvider::GetUserConfig()->SelectedWeaponIndex))
          ->Shot;
  const Vector3 muzzle(0, 1, 2);
  const struct {
    const char* form;
    std::shared_ptr<Shot> shot;
    std::shared_ptr<Player> target;
    std::optional<Vector3> hitPoint;
    float damage;
  } cases[] = {
      {"at nobody", std::make_shared<Shot>(muzzle, shooter), nullptr, std::nullopt, 0},
      {"at a ship", std::make_shared<Shot>(muzzle, shooter, target), target, Vector3(0, 0, 10),
       selected->Damage},
      {"at a point", std::make_shared<Shot>(muzzle, shooter, Vector3(5, 5, 5)), nullptr, Vector3(5, 5, 5), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.shot->Config(), selected) << c.form;
    EXPECT_EQ(c.shot->Position(), muzzle) << c.form;
    EXPECT_EQ(c.shot->ShootingPlayer(), shooter) << c.form;
    EXPECT_EQ(c.shot->ShotPlayer(), c.target) << c.form;
    EXPECT_EQ(c.shot->HitPoint(), c.hitPoint) << c.form;
    // Damage needs a ship as target; a shot at a point keeps its hit point but does none.
    EXPECT_EQ(c.shot->GetDamage(), c.damage) << c.form;
  }
}

TEST(Shot, NeedsAShooter) {
  HooksScope scope;
  EXPECT_THROW(Shot(nullptr, Vector3(0), nullptr, nullptr, std::nullopt), std::invalid_argument);
  // A weapon nobody holds cannot fire.
  Weapon loose(WeaponStats(WeaponTypeClass::Projectile, 1));
  // This throws, unlike a locked weapon, which returns null.
  EXPECT_THROW(loose.GetShot(1), std::invalid_argument);
}

TEST(Shot, HitsAShipItTouchesAndGoesAway) {
  HooksScope scope;
  const auto shooter =
      MakeShip("a", 0, Vector3(0), ShipStats(50, 50), WeaponStats(WeaponTypeClass::Projectile, 4));
  const auto target = MakeShip("b", 1, Vector3(0, 0, 10));
  auto shot =
      std::make_shared<Shot>(shooter->Weapon()->Config()->Shot, Vector3(0), shooter, target, std::nullopt);
  int destroyed = 0;
  shot->OnDestroy.Add([&](Model&) { ++destroyed; });
  shot->Collide(*target);
  // Building the shot costs the target nothing; the touch takes its 4 off the default 50, once.
  EXPECT_EQ(target->Health(), 46);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace nimbrel
