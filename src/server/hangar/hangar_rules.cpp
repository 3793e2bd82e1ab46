/*
 * Decides what a pilot may do in the hangar and applies it to the user record in place. Each rule
 * that changes the record makes its checks first, returning false with the record untouched, and
 * returns true after a change, which tells the caller to store it. Time comes in as seconds from
 * the caller, and preparation and mining are worked out from stored start times, with no timers
 * running. Collectors go round from ready to mining to complete and back, through `StartMining`,
 * `CompleteMining` and `Collect`.
 */
#include "server/hangar/hangar_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nimbrel::server {
namespace {

// Null for an index outside the configured ships, which the callers must check before using the
// ship's costs or times.
const SpaceshipClass* SelectedShip(const UserConfigClass& user, const GameConfigClass& game) {
  const int32_t s = user.SelectedSpaceshipIndex;
  if (s < 0 || static_cast<size_t>(s) >= game.SpaceshipsContainer.size()) return nullptr;
  return game.SpaceshipsContainer[static_cast<size_t>(s)].get();
}

// Grows the list with zeros up to the selected ship, so index 3 on an empty list makes four
// entries. The index must already be known to be valid, as a negative one would ask for an
// enormous size.
int32_t& LastUsed(UserConfigClass& user) {
  const auto s = static_cast<size_t>(user.SelectedSpaceshipIndex);
  if (user.SpaceshipLastUsed.size() <= s) user.SpaceshipLastUsed.resize(s + 1, 0);
  return user.SpaceshipLastUsed[s];
}

int32_t Yield(int32_t mean, int32_t deviation, std::mt19937& random) {
  std::normal_distribution<double> draw(mean, std::max(0, deviation));
  return std::max(0, static_cast<int32_t>(std::lround(draw(random))));
}

// Empty slots count as ready, so they do not block the others.
bool AllReady(const UserConfigClass& user) {
  return std::all_of(user.Collectors.begin(), user.Collectors.end(),
                     [](const auto& c) { return !c || c->state == CollectorState::ReadyToMine; });
}

}  // namespace

// Zero or less means ready. A ship last used at 1000 with 300 seconds of preparation has 200 left
// at 1100 and -100 at 1400. A ship with no entry counts as last used at 0.
int64_t HangarRules::PreparationLeft(const UserConfigClass& user, const GameConfigClass& game, int64_t now) {
  const SpaceshipClass* ship = SelectedShip(user, game);
  if (!ship) return 0;
  const auto s = static_cast<size_t>(user.SelectedSpaceshipIndex);
  const int64_t lastUsed = s < user.SpaceshipLastUsed.size() ? user.SpaceshipLastUsed[s] : 0;
  return lastUsed + ship->PreparationTime - now;
}

bool HangarRules::TakeToBattle(UserConfigClass& user, const GameConfigClass& game, int64_t now) {
  // The lesson is free until it is done: a pilot who leaves it unfinished starts it again as they
  // found it, with no energy taken and no preparation to wait for.
  if (user.CountBattles == 0) return true;
  const SpaceshipClass* ship = SelectedShip(user, game);
  if (!ship || PreparationLeft(user, game, now) > 0 || user.EnergyCubes < ship->EnergyConsumption)
    return false;
  user.EnergyCubes -= ship->EnergyConsumption;
  LastUsed(user) = static_cast<int32_t>(now);
  return true;
}

bool HangarRules::SpeedUpPreparation(UserConfigClass& user, const GameConfigClass& game, int64_t now) {
  const int64_t left = PreparationLeft(user, game, now);
  if (!SelectedShip(user, game) || left <= 0) return false;
  // Rounds up, so a started span costs a whole cube: 1 second left costs one, and
  // `kSecondsPerCube` + 1 seconds cost two.
  const int64_t cost = (left + kSecondsPerCube - 1) / kSecondsPerCube;
  if (user.EnergyCubes < cost) return false;
  user.EnergyCubes -= static_cast<int32_t>(cost);
  // Moves the last use back by the full preparation time, so that `PreparationLeft` is exactly 0
  // at `now`.
  LastUsed(user) = static_cast<int32_t>(now - SelectedShip(user, game)->PreparationTime);
  ++user.SpeedUpSpaceshipPreparationCount;
  return true;
}

bool HangarRules::Select(UserConfigClass& user, const GameConfigClass& game, bool weapon, int64_t number) {
  const size_t count = weapon ? game.WeaponsContainer.size() : game.SpaceshipsContainer.size();
  const int32_t level = weapon ? user.WeaponUnlockLevel : user.SpaceShipUnlockLevel;
  // The level is how many items are unlocked: at level 3, numbers 1 to 3 can be selected and 4 is
  // refused.
  if (number < 1 || static_cast<size_t>(number) > count || number - 1 >= level) return false;
  int32_t& selected = weapon ? user.SelectedWeaponIndex : user.SelectedSpaceshipIndex;
  // Selecting the current item again is no change, which spares a store and a push.
  if (selected == number - 1) return false;
  selected = static_cast<int32_t>(number - 1);
  return true;
}

bool HangarRules::Buy(UserConfigClass& user, const GameConfigClass& game, bool weapon, int64_t number) {
  const size_t count = weapon ? game.WeaponsContainer.size() : game.SpaceshipsContainer.size();
  int32_t& level = weapon ? user.WeaponUnlockLevel : user.SpaceShipUnlockLevel;
  // Only the next item of the list is for sale.
  if (number < 1 || static_cast<size_t>(number) > count || number - 1 != level) return false;
  const auto index = static_cast<size_t>(number - 1);
  const int32_t cost = weapon ? game.WeaponsContainer[index]->Cost : game.SpaceshipsContainer[index]->Cost;
  const int32_t trophies =
      weapon ? game.WeaponsContainer[index]->TrophyLevel : game.SpaceshipsContainer[index]->TrophyLevel;
  // Trophies are only a threshold and are not spent; gold is. At level 3, buying number 4 raises
  // the level to 4 and selects index 3.
  if (user.Gold < cost || user.Trophies < trophies) return false;
  user.Gold -= cost;
  ++level;
  (weapon ? user.SelectedWeaponIndex : user.SelectedSpaceshipIndex) = static_cast<int32_t>(index);
  return true;
}

bool HangarRules::StartMining(UserConfigClass& user, const GameConfigClass& game, size_t index, int64_t now,
                              std::mt19937& random) {
  // One collector works at a time: while one is mining or waits to be collected, `AllReady`
  // refuses another start.
  if (index >= user.Collectors.size() || index >= game.Collectors.size() || !user.Collectors[index] ||
      !game.Collectors[index] || !AllReady(user))
    return false;
  const CollectorsClass& config = *game.Collectors[index];
  CollectorClass& collector = *user.Collectors[index];
  collector.state = CollectorState::Mining;
  collector.LastCollectionTimeStamp = static_cast<int32_t>(now);
  // The yields are drawn and stored at the start, and `Collect` later pays exactly these amounts.
  collector.AddedGoldValue = Yield(config.GoldMean, config.GoldStandardDeviation, random);
  collector.AddedEnergyValue = Yield(config.EnergyCubesMean, config.EnergyCubesStandardDeviation, random);
  return true;
}

bool HangarRules::CompleteMining(UserConfigClass& user, const GameConfigClass& game, int64_t now) {
  bool changed = false;
  for (size_t k = 0; k < user.Collectors.size() && k < game.Collectors.size(); ++k) {
    auto& collector = user.Collectors[k];
    if (!collector || !game.Collectors[k] || collector->state != CollectorState::Mining) continue;
    // Mining ends on the exact second: started at 1000 with 60 seconds to run, it completes at
    // 1060. The sum is made in 64 bits so that it cannot overflow the 32-bit time stamp.
    if (collector->LastCollectionTimeStamp + static_cast<int64_t>(game.Collectors[k]->CollectionTime) > now)
      continue;
    collector->state = CollectorState::MiningComplete;
    changed = true;
  }
  return changed;
}

// Pays out each completed collector and makes it ready again, so a repeated click finds nothing to
// pay. The count of supplies rises once per collector, not per click.
bool HangarRules::Collect(UserConfigClass& user) {
  bool changed = false;
  for (auto& collector : user.Collectors) {
    if (!collector || collector->state != CollectorState::MiningComplete) continue;
    user.Gold += collector->AddedGoldValue;
    user.EnergyCubes += collector->AddedEnergyValue;
    collector->state = CollectorState::ReadyToMine;
    collector->AddedGoldValue = 0;
    collector->AddedEnergyValue = 0;
    ++user.SuppliesCollectedCount;
    changed = true;
  }
  return changed;
}

// Takes the prefix followed by digits to the very end: "PointerClick_Weapon2" gives 2, while a
// bare prefix, "2x" or "-1" after it is refused. `number` may be written even when the result is
// false.
bool HangarRules::NumberAfter(const std::string& name, const std::string& prefix, int64_t& number) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  // At most nine characters, so an accepted number fits the 32-bit indexes made from it.
  if (last - first > 9) return false;
  const auto [end, error] = std::from_chars(first, last, number);
  return error == std::errc() && end == last && number >= 0;
}

}  // namespace nimbrel::server
