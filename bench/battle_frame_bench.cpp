// One frame of a real battle without drawing: the game against its local server, signed in, in a
// battle of ten or a hundred ships flown by their pilots, each frame stepped and timed. The mean and
// the 99th percentile of a frame are reported beside the usual figures.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "relayed_game.h"

namespace nimbrel::bench {
namespace {

constexpr int kFramesToJoin = 20 * RelayedGame::kMinute;
constexpr int kBattleMinutes = 30;
constexpr double kPatience = 10;

/// A battle of `ships` in all, each team half of them, under way.
class Battle {
 public:
  explicit Battle(int ships)
      : folder(std::filesystem::temp_directory_path() / ("nimbrel-battle-bench-" + std::to_string(ships))) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A ship's control record leaves every frame, and the frames here come faster than the game's
    // pace: the server's patience grows with them.
    server::ServerLimits limits;
    limits.recordsPerSecond *= kPatience * ships;
    limits.recordBurst *= kPatience * ships;
    game = std::make_unique<RelayedGame>(
        folder,
        [ships](GameConfigClass& rules) {
          rules.ClassicBattle->BattleTime = kBattleMinutes * 60;
          rules.Team->PlayersPerTeam = ships / 2;
          rules.Team->MinJoinDelay = 0;
          rules.Team->MaxJoinDelay = 0;
        },
        limits);
    if (!game->Start()) throw std::runtime_error("the game did not start");
    if (!game->Until([this] { return game->InHangar(); }, kFramesToJoin))
      throw std::runtime_error("the game never reached the hangar");
    game->ToBattle();
    if (!game->Until([this] { return game->Flying(); }, kFramesToJoin))
      throw std::runtime_error("the battle never began");
  }
  ~Battle() {
    game.reset();
    std::filesystem::remove_all(folder);
  }

  RelayedGame& Game() { return *game; }

 private:
  std::filesystem::path folder;
  std::unique_ptr<RelayedGame> game;
};

void BattleFrameWithoutDrawing(benchmark::State& state) {
  const int ships = static_cast<int>(state.range(0));
  Battle battle(ships);
  RelayedGame& game = battle.Game();
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Step();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  double total = 0;
  for (double frame : frames) total += frame;
  state.counters["mean_ms"] = total / static_cast<double>(frames.size());
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["ships"] = static_cast<double>(Registry::Players().Size());
}
BENCHMARK(BattleFrameWithoutDrawing)->Arg(10)->Arg(100)->Iterations(1200)->Unit(benchmark::kMillisecond);

/// Seconds of processor time the whole process has used, on every thread.
double ProcessorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The process's resident memory now and at its highest, in MB, as the kernel counts it.
std::pair<double, double> ResidentMb() {
  std::ifstream status("/proc/self/status");
  double now = 0, peak = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) now = std::stod(line.substr(6)) / 1024;
    if (line.starts_with("VmHWM:")) peak = std::stod(line.substr(6)) / 1024;
  }
  return {now, peak};
}

/// The ten-ship battle at the game's own pace, sixty frames a second by the machine's clock, with
/// its server, reports and logs in the same process: the share of one core it takes, and its memory.
void HeadlessBattleAtGamePace(benchmark::State& state) {
  Battle battle(10);
  RelayedGame& game = battle.Game();
  constexpr auto kFrame = std::chrono::microseconds(1000000 / Engine::kFramesPerSecond);
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    const double processor = ProcessorSeconds();
    auto next = started;
    for (int frame = 0; frame < state.range(0) * Engine::kFramesPerSecond; ++frame) {
      game.Step();
      next += kFrame;
      std::this_thread::sleep_until(next);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["core_percent"] = 100 * (ProcessorSeconds() - processor) / wall;
  }
  const auto [now, peak] = ResidentMb();
  state.counters["resident_mb"] = now;
  state.counters["peak_resident_mb"] = peak;
}
BENCHMARK(HeadlessBattleAtGamePace)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace nimbrel::bench
