/*
 * Checks the shared weapon table, the names of the weapon types, the lookup of a battle's users
 * and the ownership of battle rewards. The weapon table belongs to the process and hands out its
 * weapons by shared pointer, so a write made through one test is seen by whatever reads the table
 * next and has to be undone. The battle records are built inside the tests that use them and need
 * no such care.
 */
#include <gtest/gtest.h>

#include "foundation/config/battle_config.h"
#include "foundation/config/weapons.h"

namespace nimbrel {
namespace {

constexpr int kWeaponCount = 7;

TEST(Weapons, HoldOneRowPerWeaponWhoseShotIsOfThatWeapon) {
  const Weapons::Table& table = Weapons::Template();
  ASSERT_EQ(table.size(), static_cast<size_t>(kWeaponCount));
  int expected = 0;
  for (const auto& [type, weapon] : table) {
    // The counter starts at 0 and goes up by one per row, so this also demands that the table
    // yields its keys in ascending order with no gap, 0 to 6.
    EXPECT_EQ(static_cast<int>(type), expected++);
    ASSERT_TRUE(weapon && weapon->Shot);
    EXPECT_EQ(weapon->Name, type) << WeaponTypeName(type);
    EXPECT_EQ(weapon->Shot->Name, type) << WeaponTypeName(type);
    // This is the range as the table is first built. A GameConfigClass shares these weapons and
    // gives the later ones a longer range, so this check needs a process in which none has been
    // built yet.
    EXPECT_EQ(weapon->Range, 100.0f) << WeaponTypeName(type);
    EXPECT_EQ(weapon->FireDepletedHangTime, 5.0f) << WeaponTypeName(type);
  }
  // Valid values run from 0 to 6, so the count itself, 7, is the first value that must not be a
  // key.
  EXPECT_FALSE(table.contains(static_cast<WeaponType>(kWeaponCount)));
}

TEST(Weapons, AreBuiltOnceSoWritesReachEveryHolder) {
  const auto laser = Weapons::Template().at(WeaponType::Laser);
  const int32_t cost = laser->Cost;
  laser->Cost = cost + 1;
  // The pointers are compared, not the contents: a second call must give the same object and not
  // an equal copy.
  EXPECT_EQ(Weapons::Template().at(WeaponType::Laser).get(), laser.get());
  EXPECT_EQ(Weapons::Template().at(WeaponType::Laser)->Cost, cost + 1);
  // The table outlives this test, so the old cost is put back for later readers.
  laser->Cost = cost;
}

TEST(Weapons, BeamsAndProjectilesDrawTheirShotsAsTheyFire) {
  const struct {
    WeaponType type;
    WeaponTypeClass kind;
  } cases[] = {
      {WeaponType::Vulcan, WeaponTypeClass::Projectile},
      {WeaponType::SoloGun, WeaponTypeClass::Projectile},
      {WeaponType::PlasmaBeam, WeaponTypeClass::Beam},
      {WeaponType::Laser, WeaponTypeClass::Projectile},
      {WeaponType::PlasmaGun, WeaponTypeClass::Projectile},
      {WeaponType::PlasmaBeamHeavy, WeaponTypeClass::Beam},
      {WeaponType::Seeker, WeaponTypeClass::Projectile},
  };
  for (const auto& c : cases) {
    const auto& weapon = Weapons::Template().at(c.type);
    EXPECT_EQ(weapon->Type, c.kind) << WeaponTypeName(c.type);
    EXPECT_EQ(weapon->Shot->Type, c.kind) << WeaponTypeName(c.type);
  }
}

TEST(WeaponTypeName, IsTheAssetNameOrNothing) {
  const struct {
    int value;
    const char* name;
  } cases[] = {{0, "Vulcan"},          {1, "SoloGun"}, {2, "PlasmaBeam"}, {3, "Laser"}, {4, "PlasmaGun"},
               {5, "PlasmaBeamHeavy"}, {6, "Seeker"},  {7, ""},           {-1, ""}};
  // The values 7 and -1 lie just outside the enumeration at either end; they must give an empty
  // name, not an error.
  for (const auto& c : cases) EXPECT_EQ(WeaponTypeName(static_cast<WeaponType>(c.value)), c.name) << c.value;
}

std::shared_ptr<BattleUser> User(const std::string& id, const std::string& name) {
  auto user = std::make_shared<BattleUser>();
  user->_id = id;
  user->Username = name;
  return user;
}

TEST(BattleConfig, FindsTheFirstUserOfAnId) {
  BattleConfig battle;
  EXPECT_EQ(battle.GetBattleUserByID("a"), nullptr);

  // The id "a" is there twice, so the lookup has to stop at the earlier entry and never reach
  // "second".
  battle.battleUsers = {User("a", "first"), User("b", "other"), User("a", "second")};
  ASSERT_TRUE(battle.GetBattleUserByID("a"));
  EXPECT_EQ(battle.GetBattleUserByID("a")->Username, "first");
  EXPECT_EQ(battle.GetBattleUserByID("b")->Username, "other");
  EXPECT_EQ(battle.GetBattleUserByID("A"), nullptr);
  EXPECT_EQ(battle.GetBattleUserByID(""), nullptr);
}

TEST(BattleType, EachRecordOwnsItsRewards) {
  BattleType first;
  const BattleType second;
  // Rewards are reached through pointers, so a default shared between records would show up here
  // as 99 in the second one.
  first.RewardsPerRank[0]->RewardedGoldsRank = 99;
  EXPECT_EQ(second.RewardsPerRank[0]->RewardedGoldsRank, 16);
}

}  // namespace
}  // namespace nimbrel
