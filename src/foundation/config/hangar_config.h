#pragma once
// The records of the hangar, the warehouse and the screens between battles: collectors and their
// reminders, the pre-battle map, the warehouse carousel and the hangar cameras and effects.

#include <string>

#include "foundation/records/message_base.h"

namespace nimbrel {

/// Where a collector stands in its mining cycle. The server moves it; the client only shows it.
enum class CollectorState : int16_t { ReadyToMine = 0, Mining = 1, MiningComplete = 2 };

/// One resource collector of the game configuration: the name of its object in the hangar scene
/// and how long a mining period lasts. The yields are drawn by the server.
struct CollectorsClass : Config<CollectorsClass, MsgType::CollectorsClass> {
  std::string Name = "Collector1";
  bool Enabled = true;
  int32_t CollectionTime = 10800;
  int32_t EnergyCubesMean = 4;
  int32_t EnergyCubesStandardDeviation = 2;
  int32_t GoldMean = 10;
  int32_t GoldStandardDeviation = 3;
  NIMBREL_FIELDS(Name, Enabled, CollectionTime, EnergyCubesMean, EnergyCubesStandardDeviation, GoldMean,
                 GoldStandardDeviation)
};

/// The user's state of one collector, matched by index with the configured collectors: the period
/// ends at `LastCollectionTimeStamp` plus the collector's `CollectionTime`, in server seconds.
struct CollectorClass : Config<CollectorClass, MsgType::CollectorClass> {
  CollectorState state = CollectorState::ReadyToMine;
  int32_t LastCollectionTimeStamp = 0;
  int32_t AddedEnergyValue = 0;
  int32_t AddedGoldValue = 0;
  NIMBREL_FIELDS(state, LastCollectionTimeStamp, AddedEnergyValue, AddedGoldValue)
};

/// When the phone reminds the player of the collectors, and how the reminders' ids are spaced.
struct CollectorsNotificationClass
    : Config<CollectorsNotificationClass, MsgType::CollectorsNotificationClass> {
  int32_t ForgotToExtractTime = 900;
  int32_t ForgotToExtractRepeatingIntervalTime = 86400;
  int32_t NumberOfForgotNotificationsToSchedule = 30;
  int32_t DecimalOffset = 100;
  NIMBREL_FIELDS(ForgotToExtractTime, ForgotToExtractRepeatingIntervalTime,
                 NumberOfForgotNotificationsToSchedule, DecimalOffset)
};

/// How the map picture of the pre-battle screen drifts: at a constant speed per frame, or from
/// target to target in a constant time. The Min/Max pairs travel but steer nothing.
struct MapAnimationClass : Config<MapAnimationClass, MsgType::MapAnimationClass> {
  enum class AnimationMode : int16_t { ConstantSpeed = 0, ConstantTimeInterval = 1 };

  float Speed = 1.0f;
  float MaxSpeed = 0.5f;
  float MinSpeed = 2.0f;
  float TimeInterval = 1.0f;
  float MaxTimeInterval = 3.0f;
  float MinTimeInterval = 0.5f;
  AnimationMode Mode = AnimationMode::ConstantSpeed;
  NIMBREL_FIELDS(Speed, MaxSpeed, MinSpeed, TimeInterval, MaxTimeInterval, MinTimeInterval, Mode)
};

/// The slots of the warehouse carousel: the centred card, enlarged, and the cards one, two and three
/// or more places to either side; and the finger travel that counts as a swipe.
struct WarehouseScrollAnimationClass
    : Config<WarehouseScrollAnimationClass, MsgType::WarehouseScrollAnimationClass> {
  float MinDistanceToSwipe = 100.0f;
  float duration = 1.0f;
  float scale = 1.15f;
  Vector3 centerPos{0.0f, 0.0f, 0.0f};
  Vector3 leftPos{-456.0f, 0.0f, 0.0f};
  Vector3 outLeftPos{-950.0f, 0.0f, 0.0f};
  Vector3 extraOutLeftPos{-1420.0f, 0.0f, 0.0f};
  Vector3 rightPos{456.0f, 0.0f, 0.0f};
  Vector3 outRightPos{950.0f, 0.0f, 0.0f};
  Vector3 extraOutRightPos{1420.0f, 0.0f, 0.0f};
  NIMBREL_FIELDS(MinDistanceToSwipe, duration, scale, centerPos, leftPos, outLeftPos, extraOutLeftPos,
                 rightPos, outRightPos, extraOutRightPos)
};

/// The hangar ship's hover and the tumble of the hangar's effects object.
struct HangarEffectsClass : Config<HangarEffectsClass, MsgType::HangarEffectsClass> {
  bool HoveringEnabled = true;
  float Threshold = 1.5f;
  float RandomInterval = 50.0f;
  float AmplitudeMin = -0.1f;
  float AmplitudeMax = 0.1f;
  int32_t CountFramesMin = 160;
  int32_t CountFramesMax = 360;
  int32_t RotationFactor = 20;
  bool ParticlesEnabled = false;
  float EffectMinSpeed = 0.2f;
  float EffectMaxSpeed = 1.5f;
  float EffectMinAmplitude = 0.1f;
  float EffectMaxAmplitude = 0.3f;
  float EffectRotaionDown = 60.0f;
  float EffectRotaionLeft = 30.0f;
  float EffectRotaionBack = 12.0f;
  bool RotatingParticlesEnabled = false;
  NIMBREL_FIELDS(HoveringEnabled, Threshold, RandomInterval, AmplitudeMin, AmplitudeMax, CountFramesMin,
                 CountFramesMax, RotationFactor, ParticlesEnabled, EffectMinSpeed, EffectMaxSpeed,
                 EffectMinAmplitude, EffectMaxAmplitude, EffectRotaionDown, EffectRotaionLeft,
                 EffectRotaionBack, RotatingParticlesEnabled)
};

/// The hangar camera's idle drift: how long it waits without input, how long a drift lasts and the
/// spherical shell around the ship its targets are drawn from.
struct HangarMovingCameraClass : Config<HangarMovingCameraClass, MsgType::HangarMovingCameraClass> {
  bool Enabled = true;
  bool JumpEnabled = true;
  float TimeWaitMin = 2.0f;
  float TimeWaitMax = 4.0f;
  float DurationMin = 20.0f;
  float DurationMax = 50.0f;
  float RMin = 2.0f;
  float RMax = 7.0f;
  float PMin = -180.0f;
  float PMax = 180.0f;
  float EMin = -45.0f;
  float EMax = 45.0f;
  NIMBREL_FIELDS(Enabled, JumpEnabled, TimeWaitMin, TimeWaitMax, DurationMin, DurationMax, RMin, RMax, PMin,
                 PMax, EMin, EMax)
};

/// The camera's fly-in when the hangar opens: where around the ship it may start, where it ends
/// and how long the flight takes.
struct HangarEnteranceCameraClass : Config<HangarEnteranceCameraClass, MsgType::HangarEnteranceCameraClass> {
  bool RandomUp = true;
  bool RandomDown = true;
  float DurationMin = 2.0f;
  float DurationMax = 5.0f;
  Spherical MinStartLocation{8.0f, 110.0f, 30.0f};
  Spherical MaxStartLocation{8.0f, 80.0f, 30.0f};
  Spherical EndLocation{3.0f, 45.0f, 25.0f};
  NIMBREL_FIELDS(RandomUp, RandomDown, DurationMin, DurationMax, MinStartLocation, MaxStartLocation,
                 EndLocation)
};

/// Which hangar scene is loaded by the local hour: the day scene strictly between the two hours,
/// the night scene otherwise.
struct HangarSkyBoxClass : Config<HangarSkyBoxClass, MsgType::HangarSkyBoxClass> {
  int32_t DayTimeStart = 6;
  int32_t DayTimeEnd = 18;
  std::string DayScene = "HangarEarth";
  std::string NightScene = "HangarRed";
  NIMBREL_FIELDS(DayTimeStart, DayTimeEnd, DayScene, NightScene)
};

// X(record) for every record of this file.
#define NIMBREL_HANGAR_CONFIG_RECORDS(X) \
  X(CollectorsClass)                     \
  X(CollectorClass)                      \
  X(CollectorsNotificationClass)         \
  X(MapAnimationClass)                   \
  X(WarehouseScrollAnimationClass)       \
  X(HangarEffectsClass)                  \
  X(HangarMovingCameraClass)             \
  X(HangarEnteranceCameraClass)          \
  X(HangarSkyBoxClass)

}  // namespace nimbrel
