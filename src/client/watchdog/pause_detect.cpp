#include "client/watchdog/pause_detect.h"

#include "client/host/instance.h"
#include "client/watchdog/clock_text.h"

namespace nimbrel {

PauseDetect::PauseDetect(std::shared_ptr<PauseDetectClass> config, WallClock now,
                         std::function<void()> restart)
    : config(config ? std::move(config) : std::make_shared<PauseDetectClass>()),
      now(now ? std::move(now) : WallClock(&std::chrono::system_clock::now)),
      restart(restart ? std::move(restart) : std::function<void()>(&Instance::RestartGame)),
      maxDifference(static_cast<float>(this->config->BattleSeconds)),
      realTimeLastUpdate(this->now()) {}

void PauseDetect::Enable(bool enabledNow, float limit) {
  enabled = enabledNow;
  maxDifference = limit;
  realTimeLastUpdate = now();
  Log.d("Enable is: ", enabled, " maxDifference ", maxDifference);
}

void PauseDetect::UpdateTime(float /*time*/) {
  const auto current = now();
  const std::chrono::duration<double> gap = current - realTimeLastUpdate;
  if (gap.count() > maxDifference && enabled) {
    Log.w("Current time is ", DateText(current), " realTimeLastUpdate ", DateText(realTimeLastUpdate),
          " realDiff is ", SecondsText(gap), " will restart");
    if (!config->WarnMode) restart();
  }
  realTimeLastUpdate = current;
}

}  // namespace nimbrel
