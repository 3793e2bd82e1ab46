// The pilots' navigation over an arena of the size battles use: building its graph, and a path from
// one corner to the other.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ai/navigation/nav_builder.h"
#include "nav_path.h"
#include "platform/core/random.h"

namespace nimbrel {
namespace {

constexpr int kStep = 10;
constexpr float kHalfWidth = 120, kHalfHeight = 60;  // an arena of 240 x 120 x 240
constexpr float kObstacleSpacing = 40;

/// Rocks of varied sizes spread through the whole volume, one per cell of a coarse lattice.
struct BenchArena {
  std::shared_ptr<CollisionWorld> world = std::make_shared<CollisionWorld>();
  std::vector<std::unique_ptr<Collider>> colliders;
  NavArena arena;

  BenchArena() {
    Random random(7);
    arena.world = world;
    for (float x = -kHalfWidth + 20; x < kHalfWidth; x += kObstacleSpacing)
      for (float y = -kHalfHeight + 20; y < kHalfHeight; y += kObstacleSpacing)
        for (float z = -kHalfWidth + 20; z < kHalfWidth; z += kObstacleSpacing) {
          const Vector3 centre(x + random.Range(-8.f, 8.f), y + random.Range(-8.f, 8.f),
                               z + random.Range(-8.f, 8.f));
          const Vector3 size(random.Range(6.f, 18.f), random.Range(6.f, 18.f), random.Range(6.f, 18.f));
          colliders.push_back(
              world->Add(BoxShape{{0, 0, 0}, size}, Placement{centre}, kObstaclesLayer, "Obstacle"));
          arena.obstacles.push_back({"Rock", colliders.back()->WorldBounds()});
        }
  }
};

void NavBuildArenaGraph(benchmark::State& state) {
  BenchArena bench;
  size_t nodes = 0;
  for (auto _ : state) {
    NavBuilder builder(bench.arena, kStep);
    nodes = builder.GetNavMesh() ? builder.GetNavMesh()->Mesh().size() : 0;
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(NavBuildArenaGraph)->Unit(benchmark::kMillisecond)->Iterations(3);

void NavPathAcrossArena(benchmark::State& state) {
  BenchArena bench;
  NavBuilder builder(bench.arena, kStep);
  const auto& mesh = builder.GetNavMesh();
  const Vector3 from(-kHalfWidth + 5, -kHalfHeight + 5, -kHalfWidth + 5),
      to(kHalfWidth - 5, kHalfHeight - 5, kHalfWidth - 5);
  TimePathAcross(state, *mesh, from, to);
}
BENCHMARK(NavPathAcrossArena)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbrel
