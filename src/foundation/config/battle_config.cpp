/*
 * Supplies the battle records with weapon names, a default reward table and a user lookup; nothing
 * here keeps mutable state, so calls need no order.
 */
#include "foundation/config/battle_config.h"

#include <array>

namespace nimbrel {

namespace {

struct RankReward {
  uint16_t gold;
  uint16_t energyCubes;
  // Signed, unlike the other two, because low ranks carry negative values: the seventh entry is
  // -4.
  int32_t trophies;
};

// The top four ranks win gold and trophies; the bottom four lose trophies.
constexpr std::array<RankReward, 10> kDefaultRewardsPerRank = {{
    {16, 0, 16},
    {12, 0, 12},
    {8, 0, 8},
    {4, 0, 4},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, -4},
    {0, 0, -8},
    {0, 0, -12},
    {0, 0, -16},
}};

}  // namespace

std::string_view WeaponTypeName(WeaponType type) {
  switch (type) {
    case WeaponType::Vulcan:
      return "Vulcan";
    case WeaponType::SoloGun:
      return "SoloGun";
    case WeaponType::PlasmaBeam:
      return "PlasmaBeam";
    case WeaponType::Laser:
      return "Laser";
    case WeaponType::PlasmaGun:
      return "PlasmaGun";
    case WeaponType::PlasmaBeamHeavy:
      return "PlasmaBeamHeavy";
    case WeaponType::Seeker:
      return "Seeker";
  }
  // Reached when the value matches no enumerator, for example after a cast from an integer.
  return {};
}

std::vector<std::shared_ptr<Rewards>> BattleType::DefaultRewardsPerRank() {
  std::vector<std::shared_ptr<Rewards>> rewards;
  rewards.reserve(kDefaultRewardsPerRank.size());
  for (const RankReward& rank : kDefaultRewardsPerRank) {
    // Each call allocates new records, so editing one battle type's rewards leaves the constant
    // table and other battle types unchanged.
    auto reward = std::make_shared<Rewards>();
    reward->RewardedGoldsRank = rank.gold;
    reward->RewardedEnergyCubesRank = rank.energyCubes;
    reward->RewardedTrophiesRank = rank.trophies;
    rewards.push_back(std::move(reward));
  }
  return rewards;
}

std::shared_ptr<BattleUser> BattleConfig::GetBattleUserByID(std::string_view id) const {
  for (const auto& user : battleUsers) {
    // Entries may be null, so the pointer is tested before its id is read.
    if (user && user->_id == id) return user;
  }
  return nullptr;
}

}  // namespace nimbrel
