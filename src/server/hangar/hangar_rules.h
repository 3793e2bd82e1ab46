#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "foundation/config/game_config.h"

namespace nimbrel::server {

/// The rules of the hangar as the server keeps them: preparing and speeding up the spaceship, going
/// to battle, selecting and buying spaceships and weapons, and the collectors' mining cycle. Each rule
/// checks everything again, whatever the client showed, and changes the user's record only when the
/// rule allows it; it says whether it did. `now` is the server's time in seconds.
class HangarRules {
 public:
  /// What the client charges for the rest of a preparation: a cube per started half minute.
  static constexpr int32_t kSecondsPerCube = 30;

  /// Seconds until the selected spaceship is prepared; 0 or less when it is.
  static int64_t PreparationLeft(const UserConfigClass& user, const GameConfigClass& game, int64_t now);
  /// With the ship prepared and enough energy: takes the energy and starts the ship's next preparation.
  /// A pilot who has finished no battle goes to the lesson for nothing.
  static bool TakeToBattle(UserConfigClass& user, const GameConfigClass& game, int64_t now);
  /// Finishes the preparation for the cubes the server counts itself.
  static bool SpeedUpPreparation(UserConfigClass& user, const GameConfigClass& game, int64_t now);
  /// Selects an owned item; `number` counts from 1.
  static bool Select(UserConfigClass& user, const GameConfigClass& game, bool weapon, int64_t number);
  /// Sells the next item of its list when the gold and trophies allow, and selects it.
  static bool Buy(UserConfigClass& user, const GameConfigClass& game, bool weapon, int64_t number);
  /// Starts collector `index` (from 0) when every collector is ready, drawing its yield.
  static bool StartMining(UserConfigClass& user, const GameConfigClass& game, size_t index, int64_t now,
                          std::mt19937& random);
  /// Marks the collectors whose period is over as complete.
  static bool CompleteMining(UserConfigClass& user, const GameConfigClass& game, int64_t now);
  /// Pays out every completed collector and makes it ready again.
  static bool Collect(UserConfigClass& user);

  /// The number after `prefix` when the name is the prefix and a decimal number and nothing else.
  static bool NumberAfter(const std::string& name, const std::string& prefix, int64_t& number);
};

}  // namespace nimbrel::server
