// The pilots' navigation over the two arenas the content build makes: building an arena's graph
// from its colliders, and a path from one corner of it to the other.

#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ai/navigation/nav_builder.h"
#include "content_builder/navigation/arena_navigation.h"
#include "foundation/log/logger.h"
#include "nav_path.h"
#include "platform/bundles/bundle_archive.h"

namespace nimbrel {
namespace {

// Only the path benchmark uses this value, handing it to NavBuilder. The build benchmark goes
// through BuildArenaNavigation, which is not given a step.
constexpr int kStep = 10;
const char* const kArenas[] = {"EnvironmentStation", "EnvironmentAsteroids"};

// The bundle's file name is the arena's name in lower case, while the asset path inside keeps its
// capitals: "EnvironmentStation" opens environmentstation.bundle and reads
// Assets/Prefabs/EnvironmentStation/EnvironmentStation.prefab. An empty result stands both for a
// bundle that does not open and for a prefab that cannot be read, and callers must test for it.
std::string ArenaTemplate(const std::string& name) {
  std::string lower = name;
  // The inner cast matters because tolower is undefined for a negative char value.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::ifstream in(std::string(NIMBREL_CONTENT) + "/" + lower + ".bundle", std::ios::binary);
  const auto archive = BundleArchive::Open({std::istreambuf_iterator<char>(in), {}});
  if (!archive) return {};
  const auto bytes = archive->Read("Assets/Prefabs/" + name + "/" + name + ".prefab");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

void NavBuildRealArenaGraph(benchmark::State& state) {
  Logger::Disabled = true;
  const std::string arena = ArenaTemplate(kArenas[state.range(0)]);
  if (arena.empty()) return state.SkipWithError("the arena's bundle is not built");
  size_t bytes = 0;
  // The prefab is read before the loop, so the bundle's reading and unpacking stay out of the
  // timing.
  for (auto _ : state) bytes = BuildArenaNavigation(arena).size();
  state.SetLabel(kArenas[state.range(0)]);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(NavBuildRealArenaGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void NavPathAcrossRealArena(benchmark::State& state) {
  Logger::Disabled = true;
  const std::string source = ArenaTemplate(kArenas[state.range(0)]);
  if (source.empty()) return state.SkipWithError("the arena's bundle is not built");
  const ArenaColliders arena = ArenaColliders::Read(source);
  // The graph is built once, ahead of the timed loop, so only the search is measured.
  NavBuilder builder(arena.arena, kStep);
  const auto& mesh = builder.GetNavMesh();
  const Vector3 from(-100, -40, -100), to(100, 40, 100);
  state.SetLabel(kArenas[state.range(0)]);
  TimePathAcross(state, *mesh, from, to);
}
BENCHMARK(NavPathAcrossRealArena)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbrel
