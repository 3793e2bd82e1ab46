#include "app/frame_loop.h"

#include <thread>

namespace nimbrel {

void FrameLoop::Run(Scene& scene, const std::atomic<bool>& quit, const std::function<void()>& afterFrame) {
  using Clock = std::chrono::steady_clock;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));
  auto next = Clock::now();
  while (!quit.load()) {
    scene.Frame();
    if (afterFrame) afterFrame();
    next += period;
    const auto now = Clock::now();
    // After a stall the loop picks up from now instead of racing to catch up.
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
}

}  // namespace nimbrel
