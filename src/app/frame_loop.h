#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "platform/scene/scene.h"

namespace nimbrel {

/// Runs the scene's frames at the game's rate until asked to stop: much of the game is tuned per frame,
/// so a timer, not the display, holds the pace. Between frames it lets `afterFrame` bring the device
/// services up to date.
class FrameLoop {
 public:
  static constexpr int kFramesPerSecond = 60;

  void Run(Scene& scene, const std::atomic<bool>& quit, const std::function<void()>& afterFrame);
};

}  // namespace nimbrel
