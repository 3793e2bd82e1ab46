#pragma once

#include <string>
#include <vector>

#include "foundation/config/game_config.h"
#include "foundation/math/easing.h"
#include "hangar/item_cards.h"
#include "hangar/ui_swipe_controller.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "ui/ui_utils.h"

namespace nimbrel {

/// Fills one warehouse tab: one card per configured item, drawn with the item's statistics and the
/// user's ownership, and moved as a carousel by swipes and clicks. A card is named after its item
/// ("Spaceship" + k when it is centred or in use, "SelectSpaceship" + k elsewhere, k counted from 1),
/// so that its click tells the server which item was meant. The spaceship and weapon tabs differ
/// only in their lists and statistics.
class ItemCardLoader : public Component {
 public:
  static constexpr const char* kBundle = "Interface003Warehouse.prefab";

  int32_t currentIndex = 0;
  std::vector<Ref<ItemCard>> container;
  Ref<UISwipeController> controller;
  std::shared_ptr<WarehouseScrollAnimationClass> WarehouseScrollConfig;
  EasingFunction easing;

  /// Called once by the warehouse at its creation: takes the carousel's settings and creates the cards.
  void Init();
  /// Centres the next card.
  void MoveLeft();
  /// Centres the previous card.
  void MoveRight();
  void Select(int index);
  void Swipe(bool dir);
  /// Redraws every card, placed at once or tweened.
  void Refresh(bool setValueDirect);

  NIMBREL_COMPONENT(ItemCardLoader, Component)

 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// "Spaceship" or "Weapon".
  virtual std::string ItemName() const = 0;
  virtual std::string CardTemplate() const = 0;
  virtual size_t ItemCount(const GameConfigClass& game) const = 0;
  virtual int32_t SelectedIndex(const UserConfigClass& user) const = 0;
  virtual int32_t UnlockLevel(const UserConfigClass& user) const = 0;
  /// Cost, trophy level and display name of item i.
  struct Price {
    int32_t cost = 0;
    int32_t trophyLevel = 0;
    std::string displayName;
  };
  virtual Price PriceOf(const GameConfigClass& game, size_t i) const = 0;
  virtual void WriteStatistics(ItemCard& card, const GameConfigClass& game, size_t i) const = 0;
  /// The spaceship tab redraws the cards that exist; the weapon tab waits until all have arrived.
  virtual bool WaitsForAllCards() const = 0;

 private:
  void AddContainers();
  void SetCard(const Ref<SceneObject>& card, int n);
  void CollectCards();
  void ScrollTo(int centre);
  void DrawCard(ItemCard& card, size_t i, const UserConfigClass& user, const GameConfigClass& game,
                bool setValueDirect);
  void RequestScreenshot(ItemCard& card, size_t i) const;

  Subscription configChanged;
  ListenerId swipeListener = 0;
};

/// The spaceships tab.
class LoadSpaceshipContent : public ItemCardLoader {
 public:
  NIMBREL_COMPONENT(LoadSpaceshipContent, ItemCardLoader)

 protected:
  std::string ItemName() const override { return "Spaceship"; }
  std::string CardTemplate() const override { return "SpaceshipContainerEntry.prefab"; }
  size_t ItemCount(const GameConfigClass& game) const override { return game.SpaceshipsContainer.size(); }
  int32_t SelectedIndex(const UserConfigClass& user) const override { return user.SelectedSpaceshipIndex; }
  int32_t UnlockLevel(const UserConfigClass& user) const override { return user.SpaceShipUnlockLevel; }
  Price PriceOf(const GameConfigClass& game, size_t i) const override;
  void WriteStatistics(ItemCard& card, const GameConfigClass& game, size_t i) const override;
  bool WaitsForAllCards() const override { return false; }
};

/// The weapons tab.
class LoadWeaponContent : public ItemCardLoader {
 public:
  NIMBREL_COMPONENT(LoadWeaponContent, ItemCardLoader)

 protected:
  std::string ItemName() const override { return "Weapon"; }
  std::string CardTemplate() const override { return "WeaponContainerEntry.prefab"; }
  size_t ItemCount(const GameConfigClass& game) const override { return game.WeaponsContainer.size(); }
  int32_t SelectedIndex(const UserConfigClass& user) const override { return user.SelectedWeaponIndex; }
  int32_t UnlockLevel(const UserConfigClass& user) const override { return user.WeaponUnlockLevel; }
  Price PriceOf(const GameConfigClass& game, size_t i) const override;
  void WriteStatistics(ItemCard& card, const GameConfigClass& game, size_t i) const override;
  bool WaitsForAllCards() const override { return true; }
};

}  // namespace nimbrel
