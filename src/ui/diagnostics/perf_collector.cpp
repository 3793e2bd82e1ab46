/*
 * Each UpdateTime call writes one frame time into a fixed-size window and tracks the shortest and
 * longest frame; the call that fills the window also builds the report line and begins the next
 * window. The window averages add up in battle totals, which a battle status event turns into one
 * figure and clears. The processor load arrives separately: a coroutine stores a reading, pauses
 * and repeats, and the report takes the last one stored.
 */
#include "ui/diagnostics/perf_collector.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/scene/game_time.h"
#include "ui/ui_hooks.h"

namespace nimbrel {
namespace {

constexpr const char* kPerfObject = "Perf";
constexpr const char* kPerfText = "PerfText";
constexpr const char* kDebugText = "DebugText";
constexpr const char* kBattleAverageEvent = "BattleAvgFPS";
constexpr int64_t kBytesPerMegabyte = 1048576;
constexpr float kCounterPause = 1.0f;

/// A window holds at least one frame, whatever the configuration says.
size_t WindowLength(int32_t sampleCount) {
  // A configured 0 or -5 gives a window of 1, so the average never divides by zero and UpdateTime
  // has a slot to write to.
  return static_cast<size_t>(std::max(sampleCount, 1));
}

// Stream formatting drops trailing zeros: 12.5 gives "12.5", where std::to_string would give
// "12.500000".
std::string FloatText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

Logger& PerfCollector::Log() {
  static Logger log = Logger::Get("PerfCollector");
  return log;
}

std::shared_ptr<PerfCollector> PerfCollector::Make(PerfCollectorClass config, SceneObject* perf,
                                                   Instance* instance, GameInstance* gameInstance) {
  auto collector = std::make_shared<PerfCollector>(std::move(config), perf, gameInstance);
  // The task receives a weak pointer, so the endless loop does not keep the collector alive. It
  // can start only here, once a shared owner exists.
  if (instance) instance->StartTask(GetPerformanceCounterValues(collector));
  return collector;
}

// The extremes start inverted, so the first frame with a length replaces both. `gameInstance` is
// kept as a plain pointer and read on later frames, so it must outlive the collector's use.
PerfCollector::PerfCollector(PerfCollectorClass config, SceneObject* perf, GameInstance* gameInstance)
    : perfconfig(std::move(config)), gameInstance(gameInstance), minDelta(FLT_MAX), maxDelta(-FLT_MAX) {
  samples.assign(WindowLength(perfconfig.SampleCount), 0.0f);
  if (gameInstance) {
    gameConfigChanged = gameInstance->GameConfigChanged.Subscribe([this] {
      const auto game = ConfigProvider::GetGameConfig();
      // Only the sample count is taken from a changed configuration; UIEnabled and MinFPS keep the
      // values given at construction.
      if (game && game->PerfCollector) ResizeSamples(game->PerfCollector->SampleCount);
    });
    battleStatusChanged =
        gameInstance->BattleStatuschanged.Subscribe([this](bool ended) { OnBattleStatusChanged(ended); });
  }
  if (perf) {
    perf->SetName(kPerfObject);
    SceneObject* perfChild = perf->FindChild(kPerfText);
    SceneObject* debugChild = perf->FindChild(kDebugText);
    perfText = Ref<UiText>(perfChild ? perfChild->GetComponent<UiText>() : nullptr);
    aiDebugText = Ref<UiText>(debugChild ? debugChild->GetComponent<UiText>() : nullptr);
    // Switching the overlay off only empties and hides the texts; windows are still measured and
    // slow ones still logged.
    if (!perfconfig.UIEnabled) {
      for (const Ref<UiText>& text : {perfText, aiDebugText}) {
        if (!text) continue;
        text->SetText("");
        text->Object().SetActive(false);
      }
    }
  }
}

void PerfCollector::ResizeSamples(int32_t sampleCount) {
  // The window in progress goes on into the new array; `index` stays where it was.
  samples.assign(WindowLength(sampleCount), 0.0f);
}

int32_t PerfCollector::WholeFps(float frameSeconds) {
  // Written as a negation so that NaN, for which every comparison is false, also gives 0.
  if (!(frameSeconds > 0)) return 0;
  const float fps = 1.0f / frameSeconds;
  // Converting a float beyond the int32_t range is undefined, so such rates are capped first.
  // INT32_MAX itself rounds up to 2147483648 as a float, hence `>=`.
  if (!std::isfinite(fps) || fps >= static_cast<float>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(fps);
}

void PerfCollector::UpdateTime() {
  // A resize can leave the index past the end: at index 40 with a window cut to 30, the frame goes
  // into slot 0 instead of outside the array.
  if (index < 0 || static_cast<size_t>(index) >= samples.size()) index = 0;
  currentDelta = GameTime::Delta();
  samples[static_cast<size_t>(index)] = currentDelta;
  ++index;
  // A frame of no length (the first after start) has no frame rate: it would make the highest rate
  // infinite, shown as 0, below the lowest. It still counts in the window's average.
  if (currentDelta > 0) {
    if (minDelta > currentDelta) minDelta = currentDelta;
    if (maxDelta < currentDelta) maxDelta = currentDelta;
  }
  // Runs before the window can complete, so the report includes this frame's stuck time.
  AddAiStuckTime();
  if (static_cast<size_t>(index) < samples.size()) return;
  CompleteWindow();
}

void PerfCollector::AddAiStuckTime() {
  const bool ended = gameInstance && gameInstance->IsBattleEnded();
  const auto& views = Registry::IdPlayerViews();
  if (views.Empty() || ended) {
    aiStuckInWallTotalTime = 0;
    return;
  }
  const auto& stuck = UiHooks::Current().isAiStuckInWall;
  if (!stuck) return;
  for (const auto& [id, view] : views) {
    // Time is added per ship: two ships stuck during a frame of 0.5 seconds add 1 second. A view
    // that no longer exists is skipped.
    if (View* live = view.Get(); live && stuck(*live)) aiStuckInWallTotalTime += currentDelta;
  }
}

void PerfCollector::CompleteWindow() {
  // Whole megabytes, cut down: a float would round a size just short of one up to it.
  const int64_t mem = static_cast<int64_t>(WorkingSetBytes()) / kBytesPerMegabyte;
  float sum = 0;
  for (const float sample : samples) sum += sample;
  // The mean is taken over frame times, not rates: frames of 0.0625, 0.125 and 0.25 seconds give
  // 6, while averaging their rates 16, 8 and 4 would give 9.
  const int32_t average = WholeFps(sum / static_cast<float>(samples.size()));
  battleAverageFpsSamplesSum += static_cast<float>(average);
  battleAverageFpsSamplesCount += 1;
  // The extremes swap roles here: the longest frame gives the lowest rate. If no frame had a
  // length, both still hold their starting values and come out as 0.
  const int32_t minfps = WholeFps(maxDelta);
  const int32_t maxfps = WholeFps(minDelta);

  char line[256];
  std::snprintf(line, sizeof line, "build %s cpu %.2f mem %lld.0MB minfps %d averagefps %d maxfps %d ",
                GameInstance::kBuildNumber, static_cast<double>(cpuValue), static_cast<long long>(mem),
                minfps, average, maxfps);
  // Kept even with the overlay off, because the log below and LastLine() read it.
  lastLine = line;
  if (perfconfig.UIEnabled) {
    if (UiText* text = perfText.Get()) text->SetText(lastLine);
  }

  const bool ended = gameInstance && gameInstance->IsBattleEnded();
  if (aiStuckInWallTotalTime > 0 && !ended) {
    const std::string stuck = "total time AI stuck in wall " + FloatText(aiStuckInWallTotalTime);
    if (perfconfig.UIEnabled) {
      if (UiText* text = aiDebugText.Get()) text->SetText(stuck);
    }
    // Logs only a total that has grown since the last logged one, so an unchanged total is not
    // repeated with every window.
    if (lastAiStuckInWallTotalTime < aiStuckInWallTotalTime) {
      Log().d(stuck);
      lastAiStuckInWallTotalTime = aiStuckInWallTotalTime;
    }
  } else if (perfconfig.UIEnabled) {
    if (UiText* text = aiDebugText.Get()) text->SetText("");
  }
  if (minfps < perfconfig.MinFPS) Log().d(lastLine);

  // The samples need no clearing, since each slot is overwritten before the next sum, but the
  // extremes would otherwise carry over into the next window.
  index = 0;
  minDelta = FLT_MAX;
  maxDelta = -FLT_MAX;
}

void PerfCollector::OnBattleStatusChanged(bool isBattleEnded) {
  if (isBattleEnded) {
    if (battleAverageFpsSamplesCount > 0) {
      // Each window weighs the same and enters as a whole rate: windows of 59 and 30 give 44.5,
      // logged as such and sent in the event as 44.
      battleAverageFps = battleAverageFpsSamplesSum / battleAverageFpsSamplesCount;
      Log().d("battle average fps ", battleAverageFps);
      if (gameInstance)
        gameInstance->DesignEvent(kBattleAverageEvent, static_cast<int32_t>(battleAverageFps));
    } else {
      // Shorter than one window: there is no average to report.
      Log().d("battle average fps: the battle ended before a whole window was measured");
    }
  }
  // Also runs when the event says the battle is not ended, which discards averages gathered
  // outside it: CompleteWindow adds them without checking for a battle.
  ResetPerf();
}

// Clears the battle's totals only; the window in progress, with its samples and extremes, goes on.
void PerfCollector::ResetPerf() {
  lastAiStuckInWallTotalTime = 0;
  aiStuckInWallTotalTime = 0;
  battleAverageFps = 0;
  battleAverageFpsSamplesSum = 0;
  battleAverageFpsSamplesCount = 0;
}

// The weak pointer is taken by value so that the coroutine owns it across its pauses.
Task PerfCollector::GetPerformanceCounterValues(std::weak_ptr<PerfCollector> collector) {
  while (true) {
    {
      // The strong reference lives only inside this block. Held across the pause, it would keep
      // the collector alive and the loop would never end.
      const auto live = collector.lock();
      if (!live) co_return;
      live->cpuValue = live->cpuCounter.NextValue();
    }
    co_await Seconds(kCounterPause);
  }
}

}  // namespace nimbrel
