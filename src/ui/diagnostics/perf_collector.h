#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/foundation_config.h"
#include "foundation/log/logger.h"
#include "platform/core/event.h"
#include "platform/device/system_counters.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

class GameInstance;
class Instance;

/// Measures how smoothly the game runs. It samples the frame time every frame and, once per window of
/// `SampleCount` frames, works out the lowest, average and highest frame rate, adds the processor load
/// and the game's memory, shows the line on the overlay "Perf/Perf" and logs it when the lowest rate
/// falls below `MinFPS`. During a battle it adds up how long AI ships have been stuck against walls,
/// and when the battle ends it reports the battle's average frame rate as "BattleAvgFPS".
class PerfCollector : public std::enable_shared_from_this<PerfCollector> {
 public:
  static constexpr const char* kOverlayTemplate = "Perf/Perf";

  /// Starts the processor readings on the host, when one is given.
  static std::shared_ptr<PerfCollector> Make(PerfCollectorClass config, SceneObject* perf, Instance* instance,
                                             GameInstance* gameInstance);
  PerfCollector(PerfCollectorClass config, SceneObject* perf, GameInstance* gameInstance);

  /// One frame's sample.
  void UpdateTime();
  void ResetPerf();

  bool GUIEnabled = false;
  float AiStuckInWallTotalTime() const { return aiStuckInWallTotalTime; }
  const std::string& LastLine() const { return lastLine; }

  /// The whole frames a second of a frame time; 0 for a time that is not above zero.
  static int32_t WholeFps(float frameSeconds);

 private:
  void OnBattleStatusChanged(bool isBattleEnded);
  void AddAiStuckTime();
  void CompleteWindow();
  void ResizeSamples(int32_t sampleCount);
  static Task GetPerformanceCounterValues(std::weak_ptr<PerfCollector> collector);

  static Logger& Log();
  PerfCollectorClass perfconfig;
  ProcessorLoadCounter cpuCounter;
  Ref<UiText> perfText;
  Ref<UiText> aiDebugText;
  float lastAiStuckInWallTotalTime = 0;
  float aiStuckInWallTotalTime = 0;
  float battleAverageFps = 0;
  float battleAverageFpsSamplesSum = 0;
  float battleAverageFpsSamplesCount = 0;
  float cpuValue = 0;
  GameInstance* gameInstance = nullptr;
  std::vector<float> samples;
  int32_t index = 0;
  float minDelta;
  float maxDelta;
  float currentDelta = 0;
  std::string lastLine;
  Subscription gameConfigChanged;
  Subscription battleStatusChanged;
};

}  // namespace nimbrel
