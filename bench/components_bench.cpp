// A battle frame through the engine: the scene's components, the frame collector and the renderer at
// 1280 x 720, and the promise that a steady frame of the scene and its collection allocates nothing.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "allocation_counter.h"
#include "battle_components.h"
#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace nimbrel::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kLitTriangles = 100000;
constexpr int kWarmUpFrames = 30;

/// An engine on a stepped clock with the battle placed in its scene, in a folder of its own.
struct BattleEngine {
  std::filesystem::path folder;
  std::optional<BattleScene> battle;
  std::unique_ptr<Engine> engine;

  explicit BattleEngine(bool headless) {
    // Machines without a display measure the same way: the offscreen driver draws with the system's GL.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    folder = std::filesystem::temp_directory_path() / "nimbrel-components-bench";
    EngineOptions options;
    options.dataDirectory = folder;
    options.window = WindowOptions{"benchmark", kWidth, kHeight, false, headless};
    options.steppedClock = std::make_shared<ManualTimeSource>();
    options.catchSignals = false;
    options.boot = [this](Engine& running) {
      battle.emplace(BuildBattleScene({kWidth, kHeight}, kLitTriangles));
      PlaceBattle(running, *battle);
    };
    engine = std::make_unique<Engine>(std::move(options));
    if (!engine->Start()) engine.reset();
  }
  ~BattleEngine() {
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

void DrawBattleThroughComponents(benchmark::State& state) {
  BattleEngine battle(false);
  if (!battle.engine) {
    state.SkipWithError("this machine cannot draw offscreen");
    return;
  }
  Engine& engine = *battle.engine;
  engine.GetRenderer().SetQualityLevel(static_cast<int>(state.range(0)));
  engine.RunFrames(kWarmUpFrames);
  engine.GetRenderer().Finish();
  for (auto _ : state) {
    engine.Step();
    engine.GetRenderer().Finish();
  }
  const RenderStats& stats = engine.GetRenderer().LastStats();
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = stats.triangles;
  state.counters["particles"] = stats.particles;
  state.counters["interface_quads"] = stats.interfaceQuads;
  state.counters["draw_calls"] = stats.drawCalls;
}
BENCHMARK(DrawBattleThroughComponents)
    ->Arg(0)
    ->Arg(3)
    ->Arg(5)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The scene's frame (components, particles, sound) and the frame's collection, without the drawing.
void SteadyBattleFrameAllocations(benchmark::State& state) {
  BattleEngine battle(true);
  if (!battle.engine) {
    state.SkipWithError("this machine cannot draw offscreen");
    return;
  }
  Engine& engine = *battle.engine;
  const glm::ivec2 picture{kWidth, kHeight};
  for (int i = 0; i < kWarmUpFrames * 4; ++i) {
    engine.Step();
    engine.Frames().Collect(engine.GetScene(), picture);
  }
  long long allocated = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    engine.Step();
    benchmark::DoNotOptimize(engine.Frames().Collect(engine.GetScene(), picture));
    allocated += AllocationCount() - before;
  }
  state.counters["allocations per frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  state.counters["meshes"] = static_cast<double>(engine.Frames().Frame().meshes.size());
  if (allocated != 0) state.SkipWithError("a steady battle frame allocated memory");
}
BENCHMARK(SteadyBattleFrameAllocations)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbrel::bench
