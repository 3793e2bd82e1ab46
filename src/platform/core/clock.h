#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace nimbrel {

/// Where the clock reads the passing of real time: the steady clock of the machine, or a hand-turned
/// source, so that a test or a headless run decides how long each frame lasts.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  /// Seconds since some fixed moment; never goes back.
  virtual double Now() = 0;
};

class SteadyTimeSource final : public TimeSource {
 public:
  double Now() override;

 private:
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// Real time that moves only when told to: a headless run advances it one frame at a time.
class ManualTimeSource final : public TimeSource {
 public:
  double Now() override { return now; }
  void Advance(double seconds) { now += seconds; }

 private:
  double now = 0;
};

/// The time of the game, read once per frame. Game time is real time scaled by the time scale (a
/// message box slows the battle twenty-fold), and a frame adds at most a third of a second to it, so
/// that a long stall does not throw ships through walls. Physics-like steps run at a fixed rate of
/// game time, several or none in a frame.
class Clock {
 public:
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  static constexpr double kDefaultFixedDeltaTime = 0.02;

  explicit Clock(std::shared_ptr<TimeSource> source = std::make_shared<SteadyTimeSource>());

  /// Starts a frame: reads the source and moves every time forward.
  void Tick();

  /// Scaled game seconds since the clock began, as of this frame.
  float Time() const { return static_cast<float>(gameTime); }
  double PreciseTime() const { return gameTime; }
  float DeltaTime() const { return static_cast<float>(gameDelta); }
  /// Real seconds since the clock began, as of this frame, neither scaled nor capped.
  float UnscaledTime() const { return static_cast<float>(realTime); }
  float UnscaledDeltaTime() const { return static_cast<float>(realDelta); }
  /// Real seconds since the clock began, read from the source now rather than at the frame's start.
  double RealtimeSinceStartup() const;
  /// Frames begun so far; 0 before the first Tick.
  int64_t FrameCount() const { return frameCount; }

  float TimeScale() const { return static_cast<float>(timeScale); }
  /// A negative or non-finite scale is refused and leaves the scale as it was.
  void SetTimeScale(float scale);

  float FixedDeltaTime() const { return static_cast<float>(fixedDelta); }
  /// A step that is not positive and finite is refused.
  void SetFixedDeltaTime(float seconds);
  /// Takes one fixed step from what this frame's game time has earned; false once none is left.
  bool TakeFixedStep();

 private:
  std::shared_ptr<TimeSource> source;
  double startReal;
  double lastReal;
  double realTime = 0;
  double realDelta = 0;
  double gameTime = 0;
  double gameDelta = 0;
  double timeScale = 1;
  double fixedDelta = kDefaultFixedDeltaTime;
  double fixedOwed = 0;
  int64_t frameCount = 0;
};

}  // namespace nimbrel
