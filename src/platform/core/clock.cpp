#include "platform/core/clock.h"

#include <algorithm>
#include <cmath>

namespace nimbrel {

double SteadyTimeSource::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Clock::Clock(std::shared_ptr<TimeSource> timeSource) : source(std::move(timeSource)) {
  if (!source) source = std::make_shared<SteadyTimeSource>();
  startReal = source->Now();
  lastReal = startReal;
}

void Clock::Tick() {
  const double now = source->Now();
  realDelta = std::max(0.0, now - lastReal);
  lastReal = now;
  realTime = now - startReal;
  // The first frame starts the clock; it adds no game time.
  gameDelta = frameCount == 0 ? 0.0 : std::min(realDelta * timeScale, kMaximumDeltaTime);
  gameTime += gameDelta;
  fixedOwed += gameDelta;
  ++frameCount;
}

double Clock::RealtimeSinceStartup() const {
  return source->Now() - startReal;
}

void Clock::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) return;
  timeScale = scale;
}

void Clock::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  fixedDelta = seconds;
}

bool Clock::TakeFixedStep() {
  // A small tolerance keeps a frame of exactly one step from losing it to rounding.
  constexpr double kTolerance = 1e-9;
  if (fixedOwed + kTolerance < fixedDelta) return false;
  fixedOwed = std::max(0.0, fixedOwed - fixedDelta);
  return true;
}

}  // namespace nimbrel
