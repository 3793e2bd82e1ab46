/*
 * Builds the default game configuration and hands out whichever configuration is in force. The
 * constant tables near the top feed small builder functions, and the GameConfigClass constructor
 * stores their results before GameConfigDynamic overwrites part of them with values derived from
 * row order. ConfigProvider first asks the session held weakly in a process-wide slot, and turns
 * to a lazily built pair of trees when the session or its tree is missing.
 */
#include "foundation/config/game_config.h"

#include <array>
#include <atomic>

#include "foundation/collections/shared_slot.h"
#include "foundation/config/game_config_dynamic.h"
#include "foundation/config/weapons.h"

namespace nimbrel {
namespace {

// A destroyed ship's explosion throws its particles faster than the record's own default.
constexpr int32_t kExplosionAmount = 3;
constexpr float kExplosionWait = 0.5f;
constexpr float kExplosionParticleSpeed = 0.25f;

// The two scored battle types share their scoring and their rewards.
constexpr uint16_t kBeaconsOfControllingBattle = 5;
constexpr uint16_t kControlBeaconPoints = 10;
constexpr uint16_t kKillingEnemyPoints = 3;
constexpr uint16_t kReSpawnLosePoints = 2;
// From the first rank to the tenth; each reward pays the same number of gold, cubes and trophies.
constexpr std::array<uint16_t, 10> kRankRewards = {10, 5, 2, 1, 0, 0, 0, 0, 0, 0};

// Collector times here are the quick ones; released builds stretch them to hours.
struct CollectorRow {
  const char* name;
  int32_t collectionTime;
  int32_t energyCubesMean;
  int32_t energyCubesStandardDeviation;
  int32_t goldMean;
  int32_t goldStandardDeviation;
};
// Row order matters: SetDynamicConfig picks collectors by index. On the beta and production
// channels the 30 of row 0 becomes 28800 seconds and the 5 of row 1 becomes 10800, whatever the
// names say.
constexpr std::array kCollectors = {
    CollectorRow{"Collector1", 30, 6, 2, 10, 3},
    CollectorRow{"Collector2", 5, 15, 5, 25, 7},
};

// The spaceships in the order the hangar unlocks them; colours are red, green, blue and alpha.
struct SpaceshipRow {
  const char* name;
  const char* color1;
  const char* color2;
  const char* displayName;
};
// Moving a row changes its price and requirements, because row n takes position 2n in the
// progression. Spaceship3 is at position 6: 6 * 6 * 40 = 1440, cut to a cost of 1400, with a
// trophy level of 6 * 80 = 480.
constexpr std::array kSpaceships = {
    SpaceshipRow{"Spaceship0", "#3F5B49FF", "#9D5615FF", "Raptor-Y55"},
    SpaceshipRow{"Spaceship1", "#282B25FF", "#C2342EFF", "Pheonix-X23"},
    SpaceshipRow{"Spaceship2", "#1F6681FF", "#D44E14FF", "Phantom-725"},
    SpaceshipRow{"Spaceship3", "#504021FF", "#D44E14FF", "Spectre-99"},
    SpaceshipRow{"Spaceship4", "#8E8681FF", "#D01115FF", "Voyager-F22"},
    SpaceshipRow{"Spaceship5", "#A38628FF", "#FF0000FF", "Apollo-300"},
    SpaceshipRow{"Spaceship6", "#596056FF", "#222335FF", "Predator-500"},
    SpaceshipRow{"Spaceship7", "#1C3112FF", "#F4C570FF", "Omega X-wing"},
};

// Entry k takes position 2k + 1, between two spaceships. SoloGun at position 3 costs 9 * 40 = 360,
// needs 240 trophies and reaches 10 further than Vulcan, whose own values stay as the template has
// them.
constexpr std::array kWeaponOrder = {WeaponType::Vulcan, WeaponType::SoloGun,   WeaponType::PlasmaBeam,
                                     WeaponType::Laser,  WeaponType::PlasmaGun, WeaponType::PlasmaBeamHeavy,
                                     WeaponType::Seeker};

std::shared_ptr<ExplosionClass> ShipExplosion() {
  auto explosion = std::make_shared<ExplosionClass>();
  explosion->Amount = kExplosionAmount;
  explosion->Wait = kExplosionWait;
  explosion->ParticleSpeed = kExplosionParticleSpeed;
  explosion->Explosions = {"Explosion1", "Explosion2", "Explosion3", "Explosion4"};
  return explosion;
}

// Index 0 is the first rank. Ranks that pay 0 still get a record, so the list keeps one entry per
// rank, and each call makes new records, so the two scored battles share none.
std::vector<std::shared_ptr<Rewards>> RankRewards() {
  std::vector<std::shared_ptr<Rewards>> rewards;
  for (uint16_t amount : kRankRewards) {
    auto reward = std::make_shared<Rewards>();
    reward->RewardedGoldsRank = amount;
    reward->RewardedEnergyCubesRank = amount;
    reward->RewardedTrophiesRank = amount;
    rewards.push_back(std::move(reward));
  }
  return rewards;
}

// A battle scored by kills, and by beacons when it has any; friendly fire does no damage.
std::shared_ptr<BattleType> ScoredBattle(BattleTypes type, uint16_t beacons, uint16_t beaconPoints,
                                         std::vector<EventsTypes> events) {
  auto battle = std::make_shared<BattleType>();
  battle->Type = type;
  battle->RandomSpawn = true;
  battle->BattleTimer = true;
  battle->AllowFriendlyFireDamage = false;
  battle->EventEntries = std::move(events);
  battle->BeaconCount = beacons;
  battle->ControlBeaconPoints = beaconPoints;
  battle->KillingEnemyPoints = kKillingEnemyPoints;
  battle->ReSpawnLosePoints = kReSpawnLosePoints;
  battle->RewardsPerRank = RankRewards();
  return battle;
}

// The tutorial places no weapons to pick up.
std::shared_ptr<BattleType> TutorialBattleType() {
  auto battle = std::make_shared<BattleType>();
  battle->Type = BattleTypes::TutorialBattle;
  battle->PickableWeaponCount = 0;
  return battle;
}

std::vector<std::shared_ptr<CollectorsClass>> BuiltInCollectors() {
  std::vector<std::shared_ptr<CollectorsClass>> collectors;
  for (const CollectorRow& row : kCollectors) {
    auto collector = std::make_shared<CollectorsClass>();
    collector->Name = row.name;
    collector->CollectionTime = row.collectionTime;
    collector->EnergyCubesMean = row.energyCubesMean;
    collector->EnergyCubesStandardDeviation = row.energyCubesStandardDeviation;
    collector->GoldMean = row.goldMean;
    collector->GoldStandardDeviation = row.goldStandardDeviation;
    collectors.push_back(std::move(collector));
  }
  return collectors;
}

// Cost, trophy level, preparation time and energy use are not set here; the derivation fills them
// in later, taking the first ship's defaults as the base for the last two.
std::vector<std::shared_ptr<SpaceshipClass>> BuiltInSpaceships() {
  std::vector<std::shared_ptr<SpaceshipClass>> spaceships;
  for (const SpaceshipRow& row : kSpaceships) {
    auto spaceship = std::make_shared<SpaceshipClass>();
    spaceship->Name = row.name;
    spaceship->Color1 = row.color1;
    spaceship->Color2 = row.color2;
    spaceship->DisplayName = row.displayName;
    spaceships.push_back(std::move(spaceship));
  }
  return spaceships;
}

// The battle logic's own rows, so that the warehouse and the battle see one record per weapon.
std::vector<std::shared_ptr<WeaponClass>> TemplateWeapons() {
  const Weapons::Table& table = Weapons::Template();
  std::vector<std::shared_ptr<WeaponClass>> weapons;
  weapons.reserve(std::size(kWeaponOrder));
  // This copies pointers, not weapons. The table is const but its records are not, so the cost,
  // trophy level and range derived for a tree land in the template too.
  for (WeaponType type : kWeaponOrder) weapons.push_back(table.at(type));
  return weapons;
}

struct BuiltInTrees {
  std::shared_ptr<GameConfigClass> game = std::make_shared<GameConfigClass>();
  std::shared_ptr<UserConfigClass> user = std::make_shared<UserConfigClass>();
};

const BuiltInTrees& Fallback() {
  // Initialisation of a local static is thread-safe, so concurrent first callers get the same
  // pair. Nothing that runs while the trees are built may call Fallback() again, since re-entering
  // that initialisation is undefined behaviour.
  static const BuiltInTrees trees;
  return trees;
}

SharedSlot<std::weak_ptr<const ConfigSession>>& CurrentSession() {
  static SharedSlot<std::weak_ptr<const ConfigSession>> session;
  return session;
}

}  // namespace

GameConfigClass::GameConfigClass() {
  ExplosionConfig = ShipExplosion();
  KillsOnlyBattle =
      ScoredBattle(BattleTypes::KillsOnlyBattle, 0, 0,
                   {EventsTypes::KillingEnemy, EventsTypes::KillStreak, EventsTypes::PlayerShot});
  ControllingBeaconsBattle =
      ScoredBattle(BattleTypes::ControllingBeaconsBattle, kBeaconsOfControllingBattle, kControlBeaconPoints,
                   {EventsTypes::KillingEnemy, EventsTypes::KillStreak, EventsTypes::PlayerShot,
                    EventsTypes::ControlBeacon});
  TutorialBattle = TutorialBattleType();
  Collectors = BuiltInCollectors();
  SpaceshipsContainer = BuiltInSpaceships();
  WeaponsContainer = TemplateWeapons();
  // Must stay last: it walks the containers filled above, and would find them empty and derive
  // nothing if it ran earlier.
  GameConfigDynamic::SetDynamicConfig(*this);
}

std::shared_ptr<GameConfigClass> ConfigProvider::GetGameConfig() {
  // The locked pointer keeps the session alive until the call on it has finished, even if the host
  // lets go of it meanwhile. Two calls may return different trees, so values that must agree
  // should be read through one returned pointer.
  if (const auto session = CurrentSession().load().lock()) {
    if (auto tree = session->GetGameConfig()) return tree;
  }
  return Fallback().game;
}

std::shared_ptr<UserConfigClass> ConfigProvider::GetUserConfig() {
  if (const auto session = CurrentSession().load().lock()) {
    // The fallback is decided separately for each tree: a session that has a game tree but no user
    // tree yet gets the built-in user tree here.
    if (auto tree = session->GetUserConfig()) return tree;
  }
  return Fallback().user;
}

void ConfigProvider::SetCurrentSession(std::weak_ptr<const ConfigSession> session) {
  // An empty pointer is a valid argument: its lock() yields null, which sends both getters to the
  // built-in trees.
  CurrentSession().store(std::move(session));
}

}  // namespace nimbrel
