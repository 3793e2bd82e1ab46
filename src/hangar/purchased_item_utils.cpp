/*
 * Turns the name of a clicked warehouse card into an item and decides whether the user may buy it.
 * The prefix picks the list, the number after it is parsed strictly, and the item's price and
 * levels are copied out with the user's unlock level for that list. IsValidPurchase then checks
 * that copy in a fixed order and returns the first refusal that applies.
 */
#include "hangar/purchased_item_utils.h"

#include <charconv>

namespace nimbrel {
namespace {

/// The number that follows the prefix, when the rest of the name is one decimal number and nothing else.
std::optional<size_t> NumberAfter(std::string_view itemId, std::string_view prefix) {
  const size_t at = itemId.find(prefix);
  // The prefix has to open the name; one found further in gives no number and so no item.
  if (at == std::string_view::npos || at != 0) return std::nullopt;
  const std::string_view digits = itemId.substr(prefix.size());
  // Nine digits at most keep the number at or below 999999999, which fits a size_t of 32 bits too.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  size_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

template <class Item>
std::optional<PurchasedItemUtils::ClickedItem> Pick(const std::vector<std::shared_ptr<Item>>& list,
                                                    std::optional<size_t> number, int32_t level,
                                                    bool weapon) {
  // Names count from 1 and the list from 0: with three items, 3 gives index 2, while 0 and 4 give
  // nothing, as does an empty entry.
  if (!number || *number < 1 || *number > list.size() || !list[*number - 1]) return std::nullopt;
  const Item& item = *list[*number - 1];
  return PurchasedItemUtils::ClickedItem{weapon,    *number - 1,      level,
                                         item.Cost, item.TrophyLevel, item.DisplayName};
}

}  // namespace

// Finds a prefix anywhere in the name, so true does not promise that FindItem returns an item.
bool PurchasedItemUtils::HasPurchasePrefix(std::string_view itemId) {
  return itemId.find(kShipClick) != std::string_view::npos ||
         itemId.find(kWeaponClick) != std::string_view::npos;
}

std::optional<PurchasedItemUtils::ClickedItem> PurchasedItemUtils::FindItem(
    std::string_view itemId, const UserConfigClass& userConfig, const GameConfigClass& gameConfig) {
  if (itemId.find(kWeaponClick) != std::string_view::npos)
    return Pick(gameConfig.WeaponsContainer, NumberAfter(itemId, kWeaponClick), userConfig.WeaponUnlockLevel,
                true);
  if (itemId.find(kShipClick) != std::string_view::npos)
    return Pick(gameConfig.SpaceshipsContainer, NumberAfter(itemId, kShipClick),
                userConfig.SpaceShipUnlockLevel, false);
  return std::nullopt;
}

std::string PurchasedItemUtils::IsValidPurchase(std::string_view itemId, const UserConfigClass& userConfig,
                                                const GameConfigClass& gameConfig) {
  const auto item = FindItem(itemId, userConfig, gameConfig);
  if (!item) return "";
  const auto position = static_cast<int64_t>(item->index);
  // With an unlock level of 2, indexes 0 and 1 are owned, index 2 can be bought and index 3 is
  // refused as out of order. Gold and trophies are compared before the order, so a player short of
  // gold gets that answer even for an item further on.
  if (position < item->unlockLevel) return kOwned;
  if (userConfig.Gold < item->cost) return kNoEnoughGold;
  if (userConfig.Trophies < item->trophyLevel) return kNoEnoughTrophies;
  if (position + 1 > static_cast<int64_t>(item->unlockLevel) + 1) return kLevelByLevel;
  return "";
}

}  // namespace nimbrel
