// Twenty short battles in one process, each from the hangar to the scores and back: from the second
// to the last, the game holds as many threads, open files and scene objects as before, and about as
// much memory.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "relayed_game.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The checkers slow a battle several times over, and their memory says nothing of the game's: a few
// battles show that threads and files hold, and the plain build runs all twenty.
constexpr int kBattles = 6;
#else
constexpr int kBattles = 20;
#endif
constexpr int kBattleSeconds = 3;
// What eighteen battles may add to the resident memory: the allocator's own spread, a megabyte or so a
// battle (19 MB was seen). A leak of a battle's scene, ships, pools or skies (about 6 MB each, one of
// nineteen picked at random for every hangar and battle) would soon pass it.
constexpr long kResidentGrowthLimitMb = 40;

struct Footprint {
  long threads = 0;
  long openFiles = 0;
  long residentMb = 0;

  static Footprint Now() {
    Footprint now;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
      ++now.threads;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
      ++now.openFiles;
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    now.residentMb = resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
    return now;
  }
};

TEST(LongRun, TwentyBattlesLeaveThreadsFilesAndMemoryFlat) {
  TempFolder folder;
  RelayedGame game(folder.path,
                   [](GameConfigClass& rules) { rules.ClassicBattle->BattleTime = kBattleSeconds; });
  ASSERT_TRUE(game.Start());
  Scene& scene = game.GetScene();
  Footprint second;
  size_t objects = 0;
  for (int battle = 1; battle <= kBattles; ++battle) {
    ASSERT_TRUE(game.Until([&] { return game.InHangar(); }, 5 * RelayedGame::kMinute)) << "battle " << battle;
    game.Click(*FindButton(scene, "ToBattle"));
    ASSERT_TRUE(game.Until([&] { return FindButton(scene, "HighScoresContinue") != nullptr; },
                           5 * RelayedGame::kMinute))
        << "no scores after battle " << battle;
    game.Click(*FindButton(scene, "HighScoresContinue"));
    ASSERT_TRUE(game.Until([&] { return game.InHangar(); }, 5 * RelayedGame::kMinute)) << "battle " << battle;
    const Footprint now = Footprint::Now();
    std::printf("after battle %d: %ld threads, %ld open files, %ld MB resident, %zu objects\n", battle,
                now.threads, now.openFiles, now.residentMb, scene.ObjectCount());
    if (battle == 2) objects = scene.ObjectCount();
    if (battle == 2) second = now;
  }
  const Footprint last = Footprint::Now();
  EXPECT_EQ(game.GetRelay().Connections(), 1) << "the game restarted on the way";
  EXPECT_EQ(last.threads, second.threads);
  EXPECT_EQ(last.openFiles, second.openFiles);
  EXPECT_EQ(scene.ObjectCount(), objects);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // A sanitizer keeps freed memory aside for a while: only a plain build's memory says what the game holds.
  EXPECT_LT(last.residentMb - second.residentMb, kResidentGrowthLimitMb);
#endif
}

}  // namespace
}  // namespace nimbrel
