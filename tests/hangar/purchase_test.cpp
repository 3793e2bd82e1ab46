/*
 * Checks how a click on a shop card becomes a purchase, a refusal with a text, or nothing. Shop
 * builds a configuration of five ships and three weapons, and the tests ask PurchasedItemUtils
 * about click names against it and a user's gold, trophies and unlock levels. No session or screen
 * is needed, as the functions get what they judge as arguments.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "hangar/purchased_item_utils.h"

namespace nimbrel {
namespace {

GameConfigClass Shop() {
  GameConfigClass game;
  // Emptied first so that the item numbers in the clicks count from the entries added here.
  game.SpaceshipsContainer.clear();
  game.WeaponsContainer.clear();
  const struct { int cost, trophies; } ships[] = {{0, 0}, {100, 0}, {800, 500}, {200, 100}, {5000, 100}};
  for (const auto& ship : ships) {
    auto item = std::make_shared<SpaceshipClass>();
    item->Cost = ship.cost;
    item->TrophyLevel = ship.trophies;
    game.SpaceshipsContainer.push_back(item);
  }
  for (int i = 0; i < 3; ++i) {
    auto weapon = std::make_shared<WeaponClass>();
    weapon->Cost = 300;
    weapon->TrophyLevel = 0;
    game.WeaponsContainer.push_back(weapon);
  }
  return game;
}

TEST(Purchase, ExplainsTheFirstReasonForRefusing) {
  const GameConfigClass game = Shop();
  // Item numbers start at 1, so Spaceship3 is ships[2], at 800 gold and 500 trophies. With ship
  // level 2 it is the next to unlock: number 2 is owned and number 4 is one too far.
  const struct {
    const char* click;
    int gold, trophies, shipLevel, weaponLevel;
    const char* answer;
  } cases[] = {
      {"PointerClick_Spaceship2", 1000, 600, 2, 1, "Owned"},
      {"PointerClick_Spaceship3", 1000, 600, 2, 1, ""},
      {"PointerClick_Spaceship4", 1000, 600, 2, 1, "You need to unlock level by level"},
      {"PointerClick_Spaceship3", 100, 100, 2, 1, "No Enough Gold"},  // gold is looked at first
      {"PointerClick_Spaceship3", 1000, 100, 2, 1, "No Enough Trophies"},
      {"PointerClick_Spaceship5", 1000, 600, 2, 1, "No Enough Gold"},  // before the level rule
      {"PointerClick_Weapon1", 1000, 600, 2, 0, ""},
      {"PointerClick_Weapon2", 1000, 600, 2, 0, "You need to unlock level by level"},
      {"PointerClick_SelectSpaceship3", 1000, 600, 2, 1, ""},  // a card aside names no purchase
  };
  for (const auto& c : cases) {
    UserConfigClass user;
    user.Gold = c.gold;
    user.Trophies = c.trophies;
    user.SpaceShipUnlockLevel = c.shipLevel;
    user.WeaponUnlockLevel = c.weaponLevel;
    EXPECT_EQ(PurchasedItemUtils::IsValidPurchase(c.click, user, game), c.answer) << c.click;
  }
}

TEST(Purchase, AClickWithoutAValidItemNumberIsNoPurchase) {
  const GameConfigClass game = Shop();
  const UserConfigClass user;
  for (const char* click : {"PointerClick_Spaceship", "PointerClick_Spaceship0", "PointerClick_Spaceship6",
                            "PointerClick_Spaceships", "PointerClick_Spaceship-1", "PointerClick_Weapon 2",
                            "PointerClick_Weapon99999999999999999999", "PointerClick_WeaponsTab"}) {
    // The prefix alone proves no item, and an empty answer is no leave to buy, so it takes
    // FindItem to tell a purchase from a stray click.
    EXPECT_TRUE(PurchasedItemUtils::HasPurchasePrefix(click)) << click;
    EXPECT_FALSE(PurchasedItemUtils::FindItem(click, user, game)) << click;
    EXPECT_EQ(PurchasedItemUtils::IsValidPurchase(click, user, game), "") << click;
  }
  const auto item = PurchasedItemUtils::FindItem("PointerClick_Weapon3", user, game);
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->weapon);
  EXPECT_EQ(item->index, 2u);
}

}  // namespace
}  // namespace nimbrel
