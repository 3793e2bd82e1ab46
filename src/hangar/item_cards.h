#pragma once
// The cards of the warehouse carousels: one per spaceship or weapon of the configuration, with the
// item's statistics, price and picture, and its owned, buyable, locked and selected marks. The card
// template sets every field.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"
#include "ui/i18n/i18n_text.h"

namespace nimbrel {

/// What spaceship and weapon cards have in common.
class ItemCard : public Component {
 public:
  Ref<UiImage> SelectedIndicator;
  Ref<UiImage> HeaderSelected;
  Ref<UiImage> HeaderInActive;
  Ref<SceneObject> LockImage;
  Ref<UiText> Cost;
  /// The Buy or Select button.
  Ref<Button> Get;
  Ref<UiImage> Screenshot;
  Ref<I18nText> ButtonText;
  Ref<I18nText> DisplayName;
  /// Shown while the user lacks the trophies the item needs.
  Ref<SceneObject> TrophyPanel;
  Ref<I18nText> TrophyCount;

  NIMBREL_COMPONENT(ItemCard, Component, SelectedIndicator, HeaderSelected, HeaderInActive, LockImage, Cost,
                    Get, Screenshot, ButtonText, DisplayName, TrophyPanel, TrophyCount)
};

/// A spaceship's card: energy consumption and preparation time.
class SpaceshipContent : public ItemCard {
 public:
  Ref<Slider> EnergyConsumptionRowBarFiller;
  Ref<Slider> PreparationTimeRowBarFiller;
  Ref<I18nText> EnergyConsumptionValue;
  Ref<I18nText> PreparationTimeValue;

  NIMBREL_COMPONENT(SpaceshipContent, ItemCard, EnergyConsumptionRowBarFiller, PreparationTimeRowBarFiller,
                    EnergyConsumptionValue, PreparationTimeValue)
};

/// A weapon's card: shots per load, attack, range and recharge speed.
class WeaponContent : public ItemCard {
 public:
  Ref<Slider> CapacityRowBarFiller;
  Ref<Slider> AttackRowBarFiller;
  Ref<Slider> RangeRowBarFiller;
  Ref<Slider> RechargeSpeedRowBarFiller;
  Ref<I18nText> CapacityValue;
  Ref<I18nText> AttackValue;
  Ref<I18nText> RangeValue;
  Ref<I18nText> RechargeSpeedValue;

  NIMBREL_COMPONENT(WeaponContent, ItemCard, CapacityRowBarFiller, AttackRowBarFiller, RangeRowBarFiller,
                    RechargeSpeedRowBarFiller, CapacityValue, AttackValue, RangeValue, RechargeSpeedValue)
};

}  // namespace nimbrel
