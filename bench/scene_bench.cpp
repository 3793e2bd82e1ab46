// The cost of a frame of the scene: nothing for inactive objects, linear in the active ones, and no
// allocation at all once the scene is steady.

#include <memory>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

/// Turns its object a little each frame, as a ship's view would.
class Spinner : public Component {
 public:
  float speed = 30;
  void OnUpdate() override {
    const glm::vec3 angles = Object().LocalEulerAngles();
    Object().SetLocalEulerAngles({angles.x, angles.y + speed * GameTime(), angles.z});
  }
  // Reads the position after the turn and keeps the compiler from dropping the result.
  void OnLateUpdate() override { benchmark::DoNotOptimize(Object().Position()); }
  float GameTime() const { return GetScene().GetClock().DeltaTime(); }
  NIMBREL_COMPONENT(Spinner, Component, speed)
};

// Never finishes, so each frame has a task to resume.
Task Pulse() {
  for (;;) co_await NextFrame();
}

// At 1/60 second per frame this takes 60 million frames, so the task stays pending while frames
// are measured.
Task LongWait() {
  co_await Seconds(1e6f);
}

struct SteadyScene {
  // Declared before `scene`, which is constructed from it.
  std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
  Scene scene{time};

  SteadyScene(int active, int inactive) {
    SceneObject& asleep = scene.CreateObject("Pool");
    // Switched off before its children are added, so the pooled spinners sit under an inactive
    // parent from the start.
    asleep.SetActive(false);
    for (int i = 0; i < inactive; ++i) scene.CreateObject("Pooled", &asleep).AddComponent<Spinner>();
    for (int i = 0; i < active; ++i) {
      SceneObject& ship = scene.CreateObject("Ship");
      auto& spinner = scene.CreateObject("Turret", &ship).AddComponent<Spinner>();
      // Every tenth spinner also carries tasks and a delayed call: 256 ships give 26 of them.
      if (i % 10 == 0) {
        spinner.StartTask(Pulse());
        spinner.StartTask(LongWait());
        spinner.Invoke("Later", 1e6f, [] {});
      }
    }
    // Warm-up frames, so that first callbacks and early growth of storage fall outside the
    // measurement.
    for (int frame = 0; frame < 3; ++frame) Frame();
  }
  void Frame() {
    time->Advance(1.0 / 60);
    scene.Frame();
  }
};

void ActiveObjects(benchmark::State& state) {
  SteadyScene steady(static_cast<int>(state.range(0)), 0);
  for (auto _ : state) steady.Frame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ActiveObjects)->RangeMultiplier(4)->Range(64, 4096)->Complexity(benchmark::oN);

void InactiveObjects(benchmark::State& state) {
  constexpr int kActive = 64;
  // Just the inactive count varies between runs, which lets the constant-time fit show what pooled
  // objects cost.
  SteadyScene steady(kActive, static_cast<int>(state.range(0)));
  for (auto _ : state) steady.Frame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(InactiveObjects)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::o1);

void SteadyFrameAllocations(benchmark::State& state) {
  SteadyScene steady(static_cast<int>(state.range(0)), 1000);
  long long allocated = 0;
  for (auto _ : state) {
    // Counts around the frame alone, leaving out allocations made between iterations. The sum
    // covers all iterations, so a single allocation in any of them fails the run.
    const long long before = bench::AllocationCount();
    steady.Frame();
    allocated += bench::AllocationCount() - before;
  }
  state.counters["allocations per frame"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  if (allocated != 0) state.SkipWithError("a steady frame allocated memory");
}
BENCHMARK(SteadyFrameAllocations)->Arg(256);

}  // namespace
}  // namespace nimbrel
