/*
 * Chooses a ship's smoke from its health and swaps the effect objects through the pool.
 * UpdateSmoke clears the smoke at zero health and otherwise compares the health with thresholds
 * taken from the ship's maximum. The level is stored on the view before the effect is requested,
 * so a late arrival can be checked against it.
 */
#include "battle_view/ship/player_smoke_helper.h"

#include <glm/gtc/quaternion.hpp>

#include "assets/asset_loader.h"
#include "battle/player.h"
#include "battle_view/ship/player_view.h"
#include "battle_view/ship/ship_view_hooks.h"

namespace nimbrel {

namespace {
constexpr const char* kEffectsBundle = "BattleEffects.prefab";
}

PlayerSmokeHelper::PlayerSmokeHelper(std::shared_ptr<SmokeClass> config)
    : smokeConfig(config ? std::move(config) : std::make_shared<SmokeClass>()) {
  // The order must match the SmokeLevel values 0 to 2, which index this array.
  smokeLevel = {smokeConfig->LightSmoke, smokeConfig->MediumSmoke, smokeConfig->HeavySmoke};
}

void PlayerSmokeHelper::UpdateSmoke(PlayerView& view, int health) {
  if (health <= 0) {
    // Has to run first, because it reads the level and the smoke that the next two lines clear.
    DisableSmoke(view);
    view.SetSmokeLevel(SmokeLevel::None);
    view.SetSmoke({});
    return;
  }
  SetActiveProperSmoke(view, health, view.GetSmokeLevel());
}

void PlayerSmokeHelper::SetSmokePercentage(const SpaceshipClass& spaceship) {
  const auto maxHealth = static_cast<float>(spaceship.MaxHealth);
  // Despite their names, these members hold health points: a maximum of 200 and a fraction of 0.4
  // give 80.
  lightSmokePercentage = maxHealth * smokeConfig->LightSmokePercentage;
  mediumSmokePercentage = maxHealth * smokeConfig->MediumSmokePercentage;
  heavySmokePercentage = maxHealth * smokeConfig->HeavySmokePercentage;
}

void PlayerSmokeHelper::SetActiveProperSmoke(PlayerView& view, int health, SmokeLevel currentLevel) {
  if (const auto& config = view.player->Config()) SetSmokePercentage(*config);
  const auto points = static_cast<float>(health);
  SmokeLevel next = currentLevel;
  // Testing the heaviest level first lets one big hit skip levels. With thresholds of 140, 80 and
  // 40, a fall from no smoke to 70 goes straight to medium. The level tests keep the smoke from
  // stepping down.
  if (currentLevel <= SmokeLevel::MediumSmoke && points <= heavySmokePercentage) {
    DisableSmoke(view);
    next = SmokeLevel::HeavySmoke;
  } else if (currentLevel <= SmokeLevel::LightSmoke && points <= mediumSmokePercentage) {
    DisableSmoke(view);
    next = SmokeLevel::MediumSmoke;
  } else if (currentLevel == SmokeLevel::None && points <= lightSmokePercentage) {
    next = SmokeLevel::LightSmoke;
  }
  if (next == currentLevel) return;
  view.SetSmokeLevel(next);
  view.SetSmoke({});
  const auto& getSmoke = ShipViewHooks::Get().getSmoke;
  if (!getSmoke) return;
  Ref<PlayerView> target(&view);
  const std::string asset = smokeLevel[static_cast<size_t>(next)];
  getSmoke(asset, *smokeConfig, [target, next, asset](const Ref<SceneObject>& smoke) {
    if (!smoke) return;
    // A smoke that arrives after the ship has moved on (died, or stepped up again) goes back.
    if (!target || target->GetSmokeLevel() != next) {
      AssetLoader::ReturnToPool(smoke, kEffectsBundle, asset);
      return;
    }
    ViewSmoke(*target, *smoke);
  });
}

void PlayerSmokeHelper::DisableSmoke(PlayerView& view) {
  const SmokeLevel level = view.GetSmokeLevel();
  if (level == SmokeLevel::None) return;
  // The level still has to be the old one here, as it names the pool the smoke goes back to. A
  // smoke still on its way is not on the view yet; the callback in SetActiveProperSmoke returns
  // it.
  if (Ref<SceneObject> smoke = view.GetSmoke())
    AssetLoader::ReturnToPool(smoke, kEffectsBundle, smokeLevel[static_cast<size_t>(level)]);
}

void PlayerSmokeHelper::ViewSmoke(PlayerView& view, SceneObject& smoke) {
  SceneObject* container = view.SmokeContainer();
  smoke.SetParent(container, true);
  smoke.SetLocalPosition(Vector3(0.0f));
  smoke.SetRotation(glm::quat(1, 0, 0, 0));
  view.SetSmoke(Ref<SceneObject>(&smoke));
}

}  // namespace nimbrel
