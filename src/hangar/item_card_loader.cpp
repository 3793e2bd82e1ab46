/*
 * Builds a warehouse tab's cards, keeps them in step with the user configuration and moves them as
 * a carousel. Init asks for the cards, each is numbered and wired up as it arrives, and Refresh
 * redraws them from the game and user configurations. Swipes and card clicks end in ScrollTo,
 * which moves currentIndex until the next Refresh sets it back to the user's selection. A card's
 * position among the children is also its item index, so card order and configuration order must
 * agree. The subclasses at the end supply prices and statistics.
 */
#include "hangar/item_card_loader.h"

#include <cmath>

#include "assets/asset_loader.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "hangar/hangar_text.h"
#include "platform/render/texture.h"
#include "platform/ui/graphics/sprite.h"

namespace nimbrel {
namespace {

// Resumes the search behind the inserted text, so a replacement that contains the searched text
// ends: "Weapon2" becomes "SelectWeapon2", and the "Weapon" just inserted is not matched again.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void SetSlider(const Ref<Slider>& slider, float value) {
  if (slider) slider->SetValue(value);
}

// Writes figures through the UiText base, while wording such as "Buy" goes through the I18nText
// reference itself.
void SetPlain(const Ref<I18nText>& text, const std::string& value) {
  if (text) static_cast<UiText&>(*text).SetText(value);
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetImageEnabled(const Ref<UiImage>& image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}

}  // namespace

// The scroll settings must be in place before AddContainers, because SetCard dereferences them as
// soon as a card arrives.
void ItemCardLoader::Init() {
  easing = &EasingSingle::Exponential::Out;
  controller = Ref<UISwipeController>(Object().GetComponent<UISwipeController>());
  WarehouseScrollConfig = ConfigProvider::GetGameConfig()->WarehouseScrollAnimation;
  AddContainers();
  Refresh(true);
}

void ItemCardLoader::OnEnable() {
  if (GameInstance* session = Instance::Get()) {
    configChanged = session->UserConfigChanged.Subscribe([self = Ref<ItemCardLoader>(this)] {
      if (self) self->Refresh(false);
    });
  }
  if (controller) {
    swipeListener = controller->OnSwipe.Add([self = Ref<ItemCardLoader>(this)](bool dir) {
      if (self) self->Swipe(dir);
    });
  }
  // Catches up with configuration changes that came while the tab was disabled. Before Init has
  // run, Refresh finds no scroll settings and returns.
  Refresh(false);
}

void ItemCardLoader::OnDisable() {
  configChanged = Subscription();
  if (controller && swipeListener) controller->OnSwipe.Remove(swipeListener);
  // Zero stands for "not listening", so a second disable removes nothing.
  swipeListener = 0;
}

void ItemCardLoader::AddContainers() {
  const auto game = ConfigProvider::GetGameConfig();
  // Shared by all callbacks, which may run after this method has returned. Cards are numbered in
  // order of arrival, and one that failed to load takes no number.
  auto counter = std::make_shared<int>(1);
  for (size_t i = 0; i < ItemCount(*game); ++i) {
    AssetLoader::Create<Template>(kBundle, CardTemplate(),
                                  [self = Ref<ItemCardLoader>(this), counter](const Ref<SceneObject>& card) {
                                    if (!self || !card) return;
                                    self->SetCard(card, (*counter)++);
                                  });
  }
}

// Here n counts from 1 while indexes count from 0: the third card is named with 3 and selects
// index 2. The arrival of the card whose number equals the item count triggers a full redraw,
// which a tab that waits for all its cards depends on.
void ItemCardLoader::SetCard(const Ref<SceneObject>& card, int n) {
  card->SetName("Select" + ItemName() + std::to_string(n));
  card->SetParent(&Object(), false);
  if (auto* button = card->GetComponent<Button>()) {
    button->onClick.AddListener([self = Ref<ItemCardLoader>(this), n] {
      if (self) self->Select(n - 1);
    });
  }
  const int selected = SelectedIndex(*ConfigProvider::GetUserConfig());
  UIUtils::LoadItem(*WarehouseScrollConfig, selected, n - 1, *card);
  if (static_cast<size_t>(n) == ItemCount(*ConfigProvider::GetGameConfig())) Refresh(true);
}

// Rebuilds the list from the children, in their order, and leaves out any child without an
// ItemCard.
void ItemCardLoader::CollectCards() {
  container.clear();
  for (SceneObject* child : Object().Children()) {
    if (auto* card = child->GetComponent<ItemCard>()) container.emplace_back(card);
  }
}

void ItemCardLoader::Refresh(bool setValueDirect) {
  if (!WarehouseScrollConfig) return;
  CollectCards();
  const auto game = ConfigProvider::GetGameConfig();
  const auto user = ConfigProvider::GetUserConfig();
  if (container.empty()) return;
  if (WaitsForAllCards() && container.size() != ItemCount(*game)) return;
  // Returns the carousel to the item in use, even if the user had swiped to another one.
  currentIndex = SelectedIndex(*user);
  // Bounded by both counts, since cards may still be arriving and the item lookups throw when the
  // index is past the list.
  for (size_t i = 0; i < container.size() && i < ItemCount(*game); ++i) {
    if (ItemCard* card = container[i].Get()) DrawCard(*card, i, *user, *game, setValueDirect);
  }
}

void ItemCardLoader::DrawCard(ItemCard& card, size_t i, const UserConfigClass& user,
                              const GameConfigClass& game, bool setValueDirect) {
  const std::string k = std::to_string(i + 1);
  const bool inUse = static_cast<int32_t>(i) == SelectedIndex(user);
  SetImageEnabled(card.SelectedIndicator, inUse);
  SetImageEnabled(card.HeaderSelected, inUse);
  card.Object().SetName((inUse ? "" : "Select") + ItemName() + k);
  // The item in use needs no button, so it is hidden there and shown on the other cards.
  if (card.Get) card.Get->Object().SetActive(!inUse);

  const int index = static_cast<int>(i);
  // A card out of sight cannot run its tweens; it is placed at once.
  if (setValueDirect || !card.Object().IsActiveInHierarchy()) {
    UIUtils::LoadItem(*WarehouseScrollConfig, currentIndex, index, card.Object());
  } else {
    // Ends a scroll still running on this card, so that two tweens do not pull it to different
    // places.
    card.StopAllTasks();
    UIUtils::ScrollItem(*WarehouseScrollConfig, currentIndex, index, card, easing);
  }

  const Price price = PriceOf(game, i);
  WriteStatistics(card, game, i);
  if (card.Cost) card.Cost->SetText(std::to_string(price.cost));
  if (card.DisplayName) card.DisplayName->SetText(price.displayName);
  if (card.Get) card.Get->Object().SetName(ItemName() + k);

  // Items unlock in list order. With an unlock level of 2, indexes 0 and 1 are owned and index 2
  // is the first one to buy.
  if (static_cast<int32_t>(i) < UnlockLevel(user)) {
    SetImageEnabled(card.HeaderInActive, false);
    SetShown(card.LockImage, false);
    if (card.ButtonText) card.ButtonText->SetText("Select");
  } else {
    SetImageEnabled(card.HeaderInActive, true);
    SetShown(card.LockImage, true);
    if (card.ButtonText) card.ButtonText->SetText("Buy");
    // A card that is not owned shows either the lock or the trophies needed, not both. Having
    // exactly the required trophies is enough to get the lock and the Buy text.
    if (user.Trophies < price.trophyLevel) {
      SetShown(card.LockImage, false);
      SetShown(card.TrophyPanel, true);
      SetPlain(card.TrophyCount, std::to_string(price.trophyLevel));
    } else {
      SetShown(card.TrophyPanel, false);
    }
  }
  RequestScreenshot(card, i);
}

void ItemCardLoader::RequestScreenshot(ItemCard& card, size_t i) const {
  // A card without its picture still shows its item; the warehouse goes on.
  try {
    // Picture names use the index from 0, unlike card names: the card "Spaceship1" loads
    // "Spaceship0.png". The callback holds only the image reference and checks it, as the card may
    // be gone when the picture arrives.
    AssetLoader::Load<Texture>(
        kBundle, ItemName() + std::to_string(i) + ".png",
        [screenshot = card.Screenshot](const std::shared_ptr<Texture>& picture) {
          if (!screenshot || !picture) return;
          const Rect whole{0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
          screenshot->SetSprite(Sprite::Create(picture, whole, {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit));
        });
  } catch (const std::exception& problem) {
    Logger::Get("ItemCardLoader").w("No picture for ", ItemName(), i, ": ", problem.what());
  }
}

void ItemCardLoader::MoveLeft() {
  const int c = currentIndex + 1;
  // Stops at the last card present instead of wrapping round: with 3 cards and index 2 centred,
  // nothing moves.
  if (c >= static_cast<int>(container.size())) return;
  ScrollTo(c);
}

void ItemCardLoader::MoveRight() {
  const int c = currentIndex - 1;
  if (c < 0) return;
  ScrollTo(c);
}

// Only centres the card; the selection stored in the user configuration is not touched here.
void ItemCardLoader::Select(int index) {
  ScrollTo(index);
}

void ItemCardLoader::Swipe(bool dir) {
  if (dir) {
    MoveLeft();
  } else {
    MoveRight();
  }
}

// Moves the carousel and keeps the names in step. One callback turns "SelectWeapon2" into
// "Weapon2", the other turns it back. The second must test for the prefix first, because
// "SelectWeapon2" also contains "Weapon" and would otherwise become "SelectSelectWeapon2".
void ItemCardLoader::ScrollTo(int centre) {
  if (!WarehouseScrollConfig) return;
  currentIndex = centre;
  const std::string item = ItemName();
  const std::string aside = "Select" + item;
  UIUtils::ScrollContainerItems(
      *WarehouseScrollConfig, centre, container, easing,
      [item, aside](const Ref<SceneObject>& card) {
        if (card && card->Name().find(aside) != std::string::npos)
          card->SetName(Replace(card->Name(), aside, item));
      },
      [item, aside](const Ref<SceneObject>& card) {
        if (card && card->Name().find(aside) == std::string::npos)
          card->SetName(Replace(card->Name(), item, aside));
      });
}

ItemCardLoader::Price LoadSpaceshipContent::PriceOf(const GameConfigClass& game, size_t i) const {
  const auto& ship = *game.SpaceshipsContainer.at(i);
  return {ship.Cost, ship.TrophyLevel, ship.DisplayName};
}

void LoadSpaceshipContent::WriteStatistics(ItemCard& card, const GameConfigClass& game, size_t i) const {
  // The cast is unchecked: it relies on this tab's card template carrying a SpaceshipContent. The
  // weapon tab relies on WeaponContent in the same way.
  auto& ship = static_cast<SpaceshipContent&>(card);
  const auto& item = *game.SpaceshipsContainer.at(i);
  SetSlider(ship.EnergyConsumptionRowBarFiller,
            HangarText::Ratio(static_cast<float>(item.EnergyConsumption),
                              static_cast<float>(item.AbsoluteMaxEnergyConsumption)));
  SetPlain(ship.EnergyConsumptionValue, std::to_string(item.EnergyConsumption));
  SetSlider(ship.PreparationTimeRowBarFiller,
            HangarText::Ratio(static_cast<float>(item.PreparationTime),
                              static_cast<float>(item.AbsoluteMaxPreparationTime)));
  SetPlain(ship.PreparationTimeValue, HangarText::MinutesSeconds(item.PreparationTime));
}

ItemCardLoader::Price LoadWeaponContent::PriceOf(const GameConfigClass& game, size_t i) const {
  const auto& weapon = *game.WeaponsContainer.at(i);
  return {weapon.Cost, weapon.TrophyLevel, weapon.DisplayName};
}

void LoadWeaponContent::WriteStatistics(ItemCard& card, const GameConfigClass& game, size_t i) const {
  auto& view = static_cast<WeaponContent&>(card);
  const auto& weapon = *game.WeaponsContainer.at(i);
  // Capacity is shown as shots per load, not as raw charge: a capacity of 100 at 5 per shot gives
  // 20.
  float shots = HangarText::Ratio(weapon.FireMaxCapacity, weapon.FireCapcityLostPerShot);
  // A weapon without a shot shows zero attack instead of being dereferenced.
  float damage = weapon.Shot ? weapon.Shot->Damage : 0.0f;
  const float maxDamage = weapon.Shot ? weapon.Shot->AbsoluteMaxDamage : 0.0f;
  // A beam's figures are regrouped by ten, which leaves the damage of a full load unchanged: 20
  // shots of 3 become 2 of 30. This comes before the sliders are set, so that bar and number show
  // the same value.
  if (weapon.Type == WeaponTypeClass::Beam) {
    shots /= 10;
    damage *= 10;
  }
  SetSlider(view.CapacityRowBarFiller, HangarText::Ratio(shots, weapon.AbsoluteMaxFireMaxCapacity));
  SetPlain(view.CapacityValue, HangarText::Rounded(shots));
  SetSlider(view.AttackRowBarFiller, HangarText::Ratio(damage, maxDamage));
  SetPlain(view.AttackValue, HangarText::Rounded(damage));
  SetSlider(view.RangeRowBarFiller, HangarText::Ratio(weapon.Range, weapon.AbsoluteMaxRange));
  SetPlain(view.RangeValue, HangarText::Rounded(weapon.Range));
  SetSlider(view.RechargeSpeedRowBarFiller,
            HangarText::Ratio(weapon.ShotsRecoveredPerSecond, weapon.AbsoluteMaxShotsRecoveredPerSecond));
  SetPlain(view.RechargeSpeedValue, HangarText::Rounded(weapon.ShotsRecoveredPerSecond));
}

}  // namespace nimbrel
