#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "render_scene.h"

namespace nimbrel::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kLitTriangles = 100000;
constexpr float kFrame = 1.0f / 60.0f;

/// One battle frame at 1280 x 720: sky, 100,000 lit triangles, 2,000 particles and the HUD, waited for
/// to the end on the graphics side.
void DrawBattleFrame(benchmark::State& state) {
  // Machines without a display measure the same way: the offscreen driver draws with the system's GL.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window(WindowOptions{"benchmark", kWidth, kHeight, false, false});
  Renderer renderer(window);
  renderer.SetQualityLevel(static_cast<int>(state.range(0)));
  BattleScene scene = BuildBattleScene({kWidth, kHeight}, kLitTriangles);
  renderer.Draw(scene.frame);
  renderer.Finish();
  for (auto _ : state) {
    scene.Step(kFrame);
    renderer.Draw(scene.frame);
    renderer.Finish();
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = renderer.LastStats().triangles;
  state.counters["particles"] = renderer.LastStats().particles;
  state.counters["interface_quads"] = renderer.LastStats().interfaceQuads;
  state.counters["draw_calls"] = renderer.LastStats().drawCalls;
}
BENCHMARK(DrawBattleFrame)
    ->Arg(0)
    ->Arg(3)
    ->Arg(5)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace nimbrel::bench
