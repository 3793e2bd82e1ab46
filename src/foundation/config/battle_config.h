#pragma once
// The records of the battle: ships, weapons and their shots, beacons, pickable weapons, the speed
// boost, the tutorial's settings, and the battle as the server composes it with its rules.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/config/foundation_config.h"
#include "foundation/records/enums.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

/// The member name of a weapon, or nothing for a value that names no weapon.
std::string_view WeaponTypeName(WeaponType type);

/// How a weapon's shot is drawn: a flying projectile, a beam, or a particle stream.
enum class WeaponTypeClass : int16_t { Projectile = 0, Beam = 1, Particles = 2 };

/// The kinds of battle.
enum class BattleTypes : int16_t {
  ClassicBattle = 0,
  KillsOnlyBattle = 1,
  ControllingBeaconsBattle = 2,
  TutorialBattle = 3,
};

/// The battle events that score points.
enum class EventsTypes : int16_t { ControlBeacon = 0, KillingEnemy = 1, KillStreak = 2, PlayerShot = 3 };

/// One spaceship type: its flight stats, health, and what the warehouse and the hangar show and
/// charge for it. The `Absolute…` fields are the ends of the warehouse's bars.
struct SpaceshipClass : Config<SpaceshipClass, MsgType::SpaceshipClass> {
  float Tilt = 40.0f;
  float Speed = 7.0f;
  float AbsoluteMaxSpeed = 30.0f;
  float AbsoluteMinSpeed = 2.0f;
  float RotationSpeedPerFrame = 1.0f;
  float RotationMaxSpeedPerFrame = 1.5f;
  float RotationMinSpeedPerFrame = 0.5f;
  int32_t Health = 50;
  int32_t MaxHealth = 50;
  std::string Name = "Spaceship1";
  int32_t EnergyConsumption = 2;
  int32_t AbsoluteMaxEnergyConsumption = 20;
  int32_t PreparationTime = 180;
  int32_t AbsoluteMaxPreparationTime = 1200;
  int32_t Cost = 50;
  int32_t TrophyLevel = 0;
  std::string Color1;
  std::string Color2;
  std::string DisplayName = "SpaceShip";
  NIMBREL_FIELDS(Tilt, Speed, AbsoluteMaxSpeed, AbsoluteMinSpeed, RotationSpeedPerFrame,
                 RotationMaxSpeedPerFrame, RotationMinSpeedPerFrame, Health, MaxHealth, Name,
                 EnergyConsumption, AbsoluteMaxEnergyConsumption, PreparationTime, AbsoluteMaxPreparationTime,
                 Cost, TrophyLevel, Color1, Color2, DisplayName)
};

/// The stats of one weapon's shot. Only `Damage` decides anything; the rest shapes how the shot
/// looks and sounds. (The default `PitchMax` lies below `PitchMin`, as deployed.)
struct ShotClass : Config<ShotClass, MsgType::ShotClass> {
  WeaponType Name = WeaponType::Vulcan;
  WeaponTypeClass Type = WeaponTypeClass::Projectile;
  float Damage = 0.4f;
  float AbsoluteMaxDamage = 10.0f;
  float Speed = 100.0f;
  float LifeTime = 3.0f;
  float PitchMin = 0.95f;
  float PitchMax = 0.1f;
  float VolumeMin = 0.8f;
  float VolumeMax = 1.0f;
  float DistanceShotAudioMin = 5.0f;
  float ShotScaleMin = 0.7f;
  float ShotScaleMax = 1.3f;
  float ShotRotationMin = -360.0f;
  float ShotRotationMax = 360.0f;
  float MuzzleScaleMin = 0.2f;
  float MuzzleScaleMax = 1.2f;
  float MuzzleRotationMin = -360.0f;
  float MuzzleRotationMax = 360.0f;
  float HitDuration = 1.0f;
  float BeamUV = -6.0f;
  NIMBREL_FIELDS(Name, Type, Damage, AbsoluteMaxDamage, Speed, LifeTime, PitchMin, PitchMax, VolumeMin,
                 VolumeMax, DistanceShotAudioMin, ShotScaleMin, ShotScaleMax, ShotRotationMin,
                 ShotRotationMax, MuzzleScaleMin, MuzzleScaleMax, MuzzleRotationMin, MuzzleRotationMax,
                 HitDuration, BeamUV)
};

/// One weapon: its fire capacity, which drains per shot, recovers per second and locks the weapon
/// for a while when it runs dry; its shot; its range; and its price in the warehouse.
struct WeaponClass : Config<WeaponClass, MsgType::WeaponClass> {
  WeaponType Name = WeaponType::Vulcan;
  WeaponTypeClass Type = WeaponTypeClass::Projectile;
  float TimeBetweenShots = 0.2f;
  float ShotsRecoveredPerSecond = 5.0f;
  float AbsoluteMaxShotsRecoveredPerSecond = 10.0f;
  float FireCapcityLostPerShot = 3.0f;
  float FireMaxCapacity = 100.0f;
  float AbsoluteMaxFireMaxCapacity = 200.0f;
  float FireDepletedHangTime = 5.0f;
  std::shared_ptr<ShotClass> Shot = std::make_shared<ShotClass>();
  float Range = 100.0f;
  float AbsoluteMaxRange = 250.0f;
  int32_t Cost = 50;
  int32_t TrophyLevel = 0;
  std::string DisplayName;
  NIMBREL_FIELDS(Name, Type, TimeBetweenShots, ShotsRecoveredPerSecond, AbsoluteMaxShotsRecoveredPerSecond,
                 FireCapcityLostPerShot, FireMaxCapacity, AbsoluteMaxFireMaxCapacity, FireDepletedHangTime,
                 Shot, Range, AbsoluteMaxRange, Cost, TrophyLevel, DisplayName)
};

/// A capturable point of the arena as the battle configuration lists it: its id from the server,
/// its capture radius and check interval, and its colours per team as "#RRGGBBAA".
struct BeaconClass : Config<BeaconClass, MsgType::BeaconClass> {
  /// The id a beacon has until the server gives it one.
  static constexpr uint16_t kUnsetId = 999;

  uint16_t _id = kUnsetId;
  std::string PlayerID;
  std::string name = "A";
  int32_t LastControlledTimeStamp = 0;
  int32_t TeamID = -1;
  Vector3 Position{0.0f, 0.0f, 0.0f};
  float SqrDistanceToCheck = 25.0f;
  float ChangeStateDurationSeconds = 30.0f;
  float CheckControlInterval = 0.1f;
  std::string ColorNoTeam = "#FFFFFFFF";
  std::string ColorFrienldyTeam = "#009DFFFF";
  std::string ColorEnemyTeam = "#FF0000FF";
  NIMBREL_FIELDS(_id, PlayerID, name, LastControlledTimeStamp, TeamID, Position, SqrDistanceToCheck,
                 ChangeStateDurationSeconds, CheckControlInterval, ColorNoTeam, ColorFrienldyTeam,
                 ColorEnemyTeam)
};

/// A weapon lying in the arena: which weapon a pick-up gives, the pick-up radius and check
/// interval, and how soon a taken weapon is offered again.
struct PickableWeaponClass : Config<PickableWeaponClass, MsgType::PickableWeaponClass> {
  /// The id a pickable weapon has until the server gives it one.
  static constexpr uint16_t kUnsetId = 999;

  uint16_t _id = kUnsetId;
  Vector3 Position{0.0f, 0.0f, 0.0f};
  WeaponType type = WeaponType::Vulcan;
  float CheckPickUpInterval = 0.1f;
  float SqrDistanceToCheck = 25.0f;
  float ReSpawningTime = 10.0f;
  float RotationSpeed = 100.0f;
  NIMBREL_FIELDS(_id, Position, type, CheckPickUpInterval, SqrDistanceToCheck, ReSpawningTime, RotationSpeed)
};

/// The speed boost of every ship: how its charge is spent by boosting or braking and recovers after
/// a pause, and where the boost effect shows in front of the camera.
struct SpeedBoostClass : Config<SpeedBoostClass, MsgType::SpeedBoostClass> {
  bool EnableSpeedBoost = true;
  float RechargeTime = 5.0f;
  float EffectCameraOffset = 40.0f;
  float Acceleration = 0.5f;
  float AccelerationOnChargeEmpty = 2.0f;
  float SliderChangeFactor = 0.1f;
  float ChargeReduceFactor = 0.0005f;
  float ChargeRecoveryFactor = 0.2f;
  NIMBREL_FIELDS(EnableSpeedBoost, RechargeTime, EffectCameraOffset, Acceleration, AccelerationOnChargeEmpty,
                 SliderChangeFactor, ChargeReduceFactor, ChargeRecoveryFactor)
};

/// The help a new user gets: when the battle shows its help overlay and info button, and the goals
/// and start position of the tutorial battle. Several counts are only carried for the server.
struct TutorialClass : Config<TutorialClass, MsgType::TutorialClass> {
  bool EnableHelpPnl = true;
  bool TutorialEnabled = true;
  int32_t HelpPnlShowTimes = 3;
  bool EnableHelpBtn = true;
  int32_t HelpBtnShowTimes = 5;
  int32_t HighlightResourcesButtonTimes = 2;
  int32_t HighlightBuyNewSpaceshipTimes = 1;
  int32_t HighlightBuyNewWeaponTimes = 1;
  int32_t HighlightSpeedUpSpaceshipPreparationTimes = 1;
  int32_t BattleTutorialTimes = 1;
  int32_t BattleTutorialBeaconsToControl = 5;
  int32_t BattleTutorialEnemiesToKill = 3;
  Vector3 BattleTutorialPlayerPos{0.0f, 30.0f, -80.0f};
  NIMBREL_FIELDS(EnableHelpPnl, TutorialEnabled, HelpPnlShowTimes, EnableHelpBtn, HelpBtnShowTimes,
                 HighlightResourcesButtonTimes, HighlightBuyNewSpaceshipTimes, HighlightBuyNewWeaponTimes,
                 HighlightSpeedUpSpaceshipPreparationTimes, BattleTutorialTimes,
                 BattleTutorialBeaconsToControl, BattleTutorialEnemiesToKill, BattleTutorialPlayerPos)
};

/// One user of a battle, AI users included, with the scores the server keeps. The client changes
/// only `BattlePoints`; the fields no screen reads are carried unchanged.
struct BattleUser : Config<BattleUser, MsgType::BattleUser> {
  std::string _id;
  std::string Username;
  int32_t teamId = 0;
  uint16_t Rank = 0;
  int32_t BattlePoints = 0;
  uint16_t ControllingBeaconsCount = 0;
  uint16_t KillingEnemiesCount = 0;
  int32_t LastKillStreakTimeStamp = 0;
  uint16_t KillingStreakCount = 0;
  uint16_t RevivesCount = 0;
  uint16_t EnergyCubesCount = 0;
  uint16_t GoldCount = 0;
  int32_t SpaceshipIndex = 1;
  int32_t WeaponIndex = 1;
  uint16_t AvatarIndex = 0;
  bool IsAI = false;
  float AILevel = 0.0f;
  int32_t TrophyCount = 5;
  NIMBREL_FIELDS(_id, Username, teamId, Rank, BattlePoints, ControllingBeaconsCount, KillingEnemiesCount,
                 LastKillStreakTimeStamp, KillingStreakCount, RevivesCount, EnergyCubesCount, GoldCount,
                 SpaceshipIndex, WeaponIndex, AvatarIndex, IsAI, AILevel, TrophyCount)
};

/// The rules of one kind of battle: how many beacons and weapons are placed, how long it lasts,
/// which events score and how many points each shows, and the reward per final rank.
struct BattleType : Config<BattleType, MsgType::BattleType> {
  /// The rewards of a battle type built here, from the first rank to the tenth.
  static std::vector<std::shared_ptr<Rewards>> DefaultRewardsPerRank();

  BattleTypes Type = BattleTypes::ClassicBattle;
  bool RandomSpawn = true;
  bool BattleTimer = true;
  int32_t ShowPointsDuration = 4;
  bool AllowFriendlyFireDamage = false;
  bool UseBeaconPlaceholders = true;
  bool UsePickableWeaponPlaceholders = false;
  uint16_t BeaconCount = 5;
  uint16_t PickableWeaponCount = 10;
  uint16_t BattleTime = 240;
  uint16_t ReSpawnTime = 20;
  uint16_t KillStreakBetweenTime = 0;
  std::vector<EventsTypes> EventEntries{EventsTypes::KillingEnemy, EventsTypes::KillStreak,
                                        EventsTypes::PlayerShot, EventsTypes::ControlBeacon};
  uint16_t ControlBeaconPoints = 5;
  uint16_t KillingEnemyPoints = 3;
  uint16_t ReSpawnLosePoints = 2;
  bool CanHaveNegativePoints = false;
  uint16_t HitEnemeyPoints = 0;
  uint16_t HitLostPoints = 0;
  uint16_t KillStreaksExtraPoints = 1;
  std::vector<std::shared_ptr<Rewards>> RewardsPerRank = DefaultRewardsPerRank();
  NIMBREL_FIELDS(Type, RandomSpawn, BattleTimer, ShowPointsDuration, AllowFriendlyFireDamage,
                 UseBeaconPlaceholders, UsePickableWeaponPlaceholders, BeaconCount, PickableWeaponCount,
                 BattleTime, ReSpawnTime, KillStreakBetweenTime, EventEntries, ControlBeaconPoints,
                 KillingEnemyPoints, ReSpawnLosePoints, CanHaveNegativePoints, HitEnemeyPoints, HitLostPoints,
                 KillStreaksExtraPoints, RewardsPerRank)
};

/// One battle as the server composes it: its users of both teams, the ids of its beacons and
/// pickable weapons, and its rules. It arrives whole and replaces the previous one; the battle
/// type is missing until the server sends one.
struct BattleConfig : Config<BattleConfig, MsgType::BattleConfig> {
  std::vector<std::shared_ptr<BattleUser>> battleUsers;
  std::vector<std::shared_ptr<BeaconClass>> battleBeacons;
  std::vector<std::shared_ptr<PickableWeaponClass>> pickableWeapons;
  std::shared_ptr<nimbrel::BattleType> BattleType;
  NIMBREL_FIELDS(battleUsers, battleBeacons, pickableWeapons, BattleType)

  /// The first user with that id, or nothing.
  std::shared_ptr<BattleUser> GetBattleUserByID(std::string_view id) const;
};

// X(record) for every record of this file.
#define NIMBREL_BATTLE_CONFIG_RECORDS(X) \
  X(SpaceshipClass)                      \
  X(ShotClass)                           \
  X(WeaponClass)                         \
  X(BeaconClass)                         \
  X(PickableWeaponClass)                 \
  X(SpeedBoostClass)                     \
  X(TutorialClass)                       \
  X(BattleUser)                          \
  X(BattleType)                          \
  X(BattleConfig)

}  // namespace nimbrel
