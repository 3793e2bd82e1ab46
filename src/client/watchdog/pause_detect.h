#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "foundation/config/foundation_config.h"
#include "foundation/log/logger.h"

namespace nimbrel {

/// Notices long gaps between frames: the application was suspended, the device slept, or the game
/// stalled. It is disarmed until the hangar or a battle arms it with its limit; from then on a gap
/// longer than the limit restarts the game (or, in warning mode, only says so). The next frame measures
/// from the frame after the gap.
class PauseDetect {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  /// Without `restart`, the host's restart.
  explicit PauseDetect(std::shared_ptr<PauseDetectClass> config, WallClock now = {},
                       std::function<void()> restart = {});

  void Enable(bool enabled, float maxDifference);
  /// Once a frame; the engine time is not used.
  void UpdateTime(float time);

  bool Enabled() const { return enabled; }
  float MaxDifference() const { return maxDifference; }

 private:
  Logger Log = Logger::Get("PauseDetect");
  std::shared_ptr<PauseDetectClass> config;
  WallClock now;
  std::function<void()> restart;
  float maxDifference;
  std::chrono::system_clock::time_point realTimeLastUpdate;
  bool enabled = false;
};

}  // namespace nimbrel
