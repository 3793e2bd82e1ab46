#pragma once
// The build's release channel and the fixed numbers of the game's mechanics.

#include <cstdint>
#include <string_view>

namespace nimbrel {

/// Which release this build is. Beta and production builds make the collectors take hours; other
/// channels keep the seconds that make them quick to try out.
struct Channel {
  static constexpr std::string_view Name = "production";
  static constexpr int32_t Number = 0;
};

/// Fixed numbers of the game's mechanics, shared by progression, weapons and flight.
struct Mechanics {
  static constexpr int32_t SpreadFactor = 4;
  static constexpr int32_t OffsetBattleLevelStart = 24;
  /// Trophies between one item of the hangar's progression and the next.
  static constexpr int32_t TrophiesIncreaseWithLevel = 80;
  /// Range each weapon gains over the one before it.
  static constexpr int32_t WeaponRangeFactor = 10;
  static constexpr int32_t WeaponBeamCapacityIndicatorFactor = 10;
  static constexpr int32_t WeaponBeamDamageFactor = 10;
  static constexpr int32_t SecondsPerEnergyCube = 30;
  /// Seconds each spaceship needs after a battle beyond the one before it.
  static constexpr int32_t SpaceshipPreparationTimeStep = 120;
  /// Energy cubes each spaceship costs per battle beyond the one before it.
  static constexpr int32_t SpaceshipEnergyConsumptionStep = 2;
  static constexpr float DefaultSpeedControl = 7.0f;
  static constexpr float SpeedControlChangeToStart = 2.0f;
};

}  // namespace nimbrel
