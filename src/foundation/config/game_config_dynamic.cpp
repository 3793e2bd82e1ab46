#include "foundation/config/game_config_dynamic.h"

#include <array>
#include <cstddef>

#include "foundation/config/game_config.h"
#include "foundation/config/mechanics.h"

namespace nimbrel {
namespace {

// The price of a position grows with its square.
constexpr int kCostPerSquaredPosition = 40;

// Released builds make the collectors take hours: eight for the first, three for the second.
constexpr int32_t kFirstCollectorSeconds = 8 * 3600;
constexpr int32_t kSecondCollectorSeconds = 3 * 3600;

// The decimal bands of RoundToLastTwoWholeNumbers: a number in [T[i+1], T[i+2]) keeps its multiple of
// T[i].
constexpr std::array<int, 7> kBands = {10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Every built-in tree writes the same values into the template weapons, and one is also built on a
// network thread to decode a tree from the server while the main thread reads those weapons: a value
// that is already right is left untouched.
template <class T>
void Derive(T& field, T value) {
  if (field != value) field = value;
}

bool IsReleasedChannel() {
  return Channel::Name == "beta" || Channel::Name == "production";
}

}  // namespace

void GameConfigDynamic::SetDynamicConfig(GameConfigClass& config) {
  SetSpacehipsAndWeapons(config);
  SetSpaceshipsDynamicValues(config);
  if (IsReleasedChannel()) {
    if (!config.Collectors.empty() && config.Collectors[0])
      config.Collectors[0]->CollectionTime = kFirstCollectorSeconds;
    if (config.Collectors.size() > 1 && config.Collectors[1])
      config.Collectors[1]->CollectionTime = kSecondCollectorSeconds;
  }
}

void GameConfigDynamic::SetSpacehipsAndWeapons(GameConfigClass& config) {
  auto& spaceships = config.SpaceshipsContainer;
  auto& weapons = config.WeaponsContainer;
  // Every weapon's range counts up from the first weapon's, which stays as the battle logic made it.
  const float baseRange = !weapons.empty() && weapons[0] ? weapons[0]->Range : 0.0f;
  int weaponsHandled = 0;
  const size_t positions = spaceships.size() + weapons.size();
  for (size_t i = 0; i < positions; ++i) {
    const float position = static_cast<float>(i);
    const int cost =
        RoundToLastTwoWholeNumbers(static_cast<int>(position * position) * kCostPerSquaredPosition);
    const int level = Mechanics::TrophiesIncreaseWithLevel * static_cast<int>(i);
    if (i % 2 == 0) {
      const size_t index = i / 2;
      if (index >= spaceships.size() || !spaceships[index]) continue;
      spaceships[index]->Cost = cost;
      spaceships[index]->TrophyLevel = level;
    } else if (i >= 3) {
      const size_t index = (i - 1) / 2;
      if (index >= weapons.size() || !weapons[index]) continue;
      ++weaponsHandled;
      Derive(weapons[index]->Cost, cost);
      Derive(weapons[index]->TrophyLevel, level);
      Derive(weapons[index]->Range,
             static_cast<float>(Mechanics::WeaponRangeFactor * weaponsHandled) + baseRange);
    }
  }
}

void GameConfigDynamic::SetSpaceshipsDynamicValues(GameConfigClass& config) {
  auto& spaceships = config.SpaceshipsContainer;
  if (spaceships.empty() || !spaceships[0]) return;
  const int32_t basePreparation = spaceships[0]->PreparationTime;
  const int32_t baseConsumption = spaceships[0]->EnergyConsumption;
  for (size_t n = 1; n < spaceships.size(); ++n) {
    if (!spaceships[n]) continue;
    const int32_t step = static_cast<int32_t>(n);
    spaceships[n]->PreparationTime = basePreparation + Mechanics::SpaceshipPreparationTimeStep * step;
    spaceships[n]->EnergyConsumption = baseConsumption + Mechanics::SpaceshipEnergyConsumptionStep * step;
  }
}

int GameConfigDynamic::RoundToLastTwoWholeNumbers(int number) {
  for (size_t i = 0; i + 2 < kBands.size(); ++i) {
    if (kBands[i + 1] <= number && number < kBands[i + 2]) return number - number % kBands[i];
  }
  return 0;
}

}  // namespace nimbrel
