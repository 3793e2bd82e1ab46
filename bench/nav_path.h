#pragma once
// The timed loop of a path search across an arena, shared by the navigation benchmarks.

#include <benchmark/benchmark.h>

#include "ai/navigation/nav_mesh.h"

namespace nimbrel {

/// Searches from `from` to `to` on the calling thread each iteration; counts the waypoints found.
inline void TimePathAcross(benchmark::State& state, NavMesh& mesh, Vector3 from, Vector3 to) {
  size_t waypoints = 0;
  for (auto _ : state) {
    const auto path = mesh.FindPath(from, to);
    if (!path) state.SkipWithError("no path across the arena");
    waypoints = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["waypoints"] = static_cast<double>(waypoints);
}

}  // namespace nimbrel
