#pragma once
// The records of asset delivery and sound: the object pools, the battle effects they hold, the HUD's
// hit overlay, the music and the voice-over.

#include <string>
#include <vector>

#include "foundation/records/message_base.h"

namespace nimbrel {

/// How the object pools grow and hide their free objects.
struct PoolManagerClass : Config<PoolManagerClass, MsgType::PoolManagerClass> {
  int32_t DefaultPoolAmount = 20;
  bool PoolExpand = true;
  float DefaultWait = 1.0f;
  bool UseInvisiblePositionInsteadOfSetActive = false;
  NIMBREL_FIELDS(DefaultPoolAmount, PoolExpand, DefaultWait, UseInvisiblePositionInsteadOfSetActive)
};

/// Which picture and colour the HUD's hit overlay uses.
enum class HitType : int16_t { Blood = 0, Electric = 1 };

/// The HUD's hit overlay: how much each hit darkens it, up to which opacity, and how fast it and the
/// hit-direction arrow fade. Colours are "#RRGGBBAA".
struct HitMaskClass : Config<HitMaskClass, MsgType::HitMaskClass> {
  float AutoFadeWaitTime = 0.5f;
  float FadeRate = 0.2f;
  float HitValue = 0.3f;
  float AlphaLimit = 0.4f;
  HitType EffectType = HitType::Electric;
  std::string BloodColor = "#FF0000FF";
  std::string ElectricColor = "#FF0000FF";
  NIMBREL_FIELDS(AutoFadeWaitTime, FadeRate, HitValue, AlphaLimit, EffectType, BloodColor, ElectricColor)
};

/// The silence between two shuffled music tracks.
struct MusicClass : Config<MusicClass, MsgType::MusicClass> {
  int32_t TimeBetweenTracksInSeconds = 5;
  NIMBREL_FIELDS(TimeBetweenTracksInSeconds)
};

/// The voice-over rules: whether a waiting announcement of the same id or kind blocks a new one,
/// the random pitch of low-priority lines, and how far they are ducked under high-priority ones.
/// The timings and probabilities of the announcements are the server's.
struct VoiceOverClass : Config<VoiceOverClass, MsgType::VoiceOverClass> {
  bool EnableDuplicatedNames = false;
  bool EnableDuplicatedTypes = false;
  float MinTimeBetweenControllingTheBeacon = 5.0f;
  float ProbabilityForControllingTheBeacon = 0.8f;
  float MinTimeBetweenUnderAttack = 5.0f;
  float ProbabilityForUnderAttack = 0.8f;
  float PitchMin = 0.9f;
  float PitchMax = 1.1f;
  bool ChangePitchWhilePlaying = true;
  float PitchIntervalWhilePlaying = 0.1f;
  float VoiceOverLowPriorityVolume = 0.1f;
  NIMBREL_FIELDS(EnableDuplicatedNames, EnableDuplicatedTypes, MinTimeBetweenControllingTheBeacon,
                 ProbabilityForControllingTheBeacon, MinTimeBetweenUnderAttack, ProbabilityForUnderAttack,
                 PitchMin, PitchMax, ChangePitchWhilePlaying, PitchIntervalWhilePlaying,
                 VoiceOverLowPriorityVolume)
};

/// The ship explosions: the pool's size, how long an explosion stays, and the explosion assets.
/// A record built here names no asset; the game configuration gives the list.
struct ExplosionClass : Config<ExplosionClass, MsgType::ExplosionClass> {
  int32_t Amount = 3;
  float Wait = 0.5f;
  float ParticleSpeed = 0.15f;
  std::vector<std::string> Explosions;
  NIMBREL_FIELDS(Amount, Wait, ParticleSpeed, Explosions)
};

/// The three damage smokes of a ship: their assets, pool sizes, and the share of full health at or
/// below which each shows.
struct SmokeClass : Config<SmokeClass, MsgType::SmokeClass> {
  std::string LightSmoke = "LightSmoke";
  std::string MediumSmoke = "MediumSmoke";
  std::string HeavySmoke = "HeavySmoke";
  int32_t LightSmokeAmount = 5;
  int32_t MeduimSmokeAmount = 3;
  int32_t HeavySmokeAmount = 3;
  int32_t DefaultAmount = 5;
  float LightSmokePercentage = 0.5f;
  float MediumSmokePercentage = 0.3f;
  float HeavySmokePercentage = 0.1f;
  NIMBREL_FIELDS(LightSmoke, MediumSmoke, HeavySmoke, LightSmokeAmount, MeduimSmokeAmount, HeavySmokeAmount,
                 DefaultAmount, LightSmokePercentage, MediumSmokePercentage, HeavySmokePercentage)
};

/// The flash a ship spawns in: its asset, pool size and how long it stays.
struct SpawnClass : Config<SpawnClass, MsgType::SpawnClass> {
  std::string Spawn = "Spawn";
  int32_t Amount = 5;
  float SpwanWait = 0.2f;
  NIMBREL_FIELDS(Spawn, Amount, SpwanWait)
};

// X(record) for every record of this file.
#define NIMBREL_ASSET_CONFIG_RECORDS(X) \
  X(PoolManagerClass)                   \
  X(HitMaskClass)                       \
  X(MusicClass)                         \
  X(VoiceOverClass)                     \
  X(ExplosionClass)                     \
  X(SmokeClass)                         \
  X(SpawnClass)

}  // namespace nimbrel
