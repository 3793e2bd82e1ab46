#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/config/game_config.h"

namespace nimbrel {

/// The warehouse's purchase rule, as the client checks it before asking the player to confirm:
/// spaceships and weapons are owned in list order, the user's unlock level counts the owned ones,
/// gold pays the price and trophies must reach the item's level. Only the next item can be bought.
/// The server checks again and makes the sale; the client never changes what the user has.
class PurchasedItemUtils {
 public:
  static constexpr const char* kShipClick = "PointerClick_Spaceship";
  static constexpr const char* kWeaponClick = "PointerClick_Weapon";
  static constexpr const char* kOwned = "Owned";
  static constexpr const char* kNoEnoughGold = "No Enough Gold";
  static constexpr const char* kNoEnoughTrophies = "No Enough Trophies";
  static constexpr const char* kLevelByLevel = "You need to unlock level by level";

  /// The item a click names: "PointerClick_Spaceship" or "PointerClick_Weapon" followed by the item's
  /// place in its list counted from 1.
  struct ClickedItem {
    bool weapon = false;
    /// From 0.
    size_t index = 0;
    int32_t unlockLevel = 0;
    int32_t cost = 0;
    int32_t trophyLevel = 0;
    std::string displayName;
  };

  /// Whether the click names a purchase prefix at all (a card that is not centred names none).
  static bool HasPurchasePrefix(std::string_view itemId);
  /// The item, or nothing when the name carries no prefix, no number after it, or a number outside
  /// its list: such a click is no purchase.
  static std::optional<ClickedItem> FindItem(std::string_view itemId, const UserConfigClass& userConfig,
                                             const GameConfigClass& gameConfig);
  /// "Owned", one of the three refusals, or "" when the item can be bought (also for a click that is
  /// no purchase).
  static std::string IsValidPurchase(std::string_view itemId, const UserConfigClass& userConfig,
                                     const GameConfigClass& gameConfig);
};

}  // namespace nimbrel
