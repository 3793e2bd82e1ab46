// Runs ten seeded four-minute battles in each arena and prints what the arenas are tuned against:
// kills and captures of both teams at level 0.5, how often a level-1 team beats a level-0 team, and
// the share of time pilots spend stuck.
#include <cstdio>
#include <cstdlib>

#include "foundation/log/logger.h"
#include "pilot_battle.h"

using namespace nimbrel;
using namespace nimbrel::testing;

int main(int argc, char** argv) {
  const int battles = argc > 1 ? std::atoi(argv[1]) : 10;
  const float seconds = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 240;
  Logger::Disabled = true;
  bool met = true;
  for (const char* arena : {"EnvironmentStation", "EnvironmentAsteroids"}) {
    int evenBoth = 0, strongWins = 0;
    double worstStuck = 0;
    for (int i = 0; i < battles; ++i) {
      BattleSettings even{arena, static_cast<uint64_t>(1000 + i), {0.5f, 0.5f}, 5, seconds, 4};
      const BattleFigures e = PilotBattle(even).Run();
      const bool both =
          e.teams[0].kills > 0 && e.teams[1].kills > 0 && e.teams[0].captures > 0 && e.teams[1].captures > 0;
      evenBoth += both;
      // The strong team flies on either side in turn.
      const int strong = i % 2;
      BattleSettings uneven{arena, static_cast<uint64_t>(2000 + i), {0, 0}, 5, seconds, 4};
      uneven.levels[strong] = 1;
      const BattleFigures u = PilotBattle(uneven).Run();
      const bool won = u.teams[strong].Score() > u.teams[1 - strong].Score();
      strongWins += won;
      worstStuck = std::max({worstStuck, e.stuckShare, u.stuckShare});
      std::printf(
          "%s #%d  0.5/0.5: kills %d-%d captures %d-%d pickups %d-%d shots %d-%d stuck %.1f%% explored %d | "
          "1 vs 0: score %d-%d (kills %d-%d captures %d-%d) %s stuck %.1f%%\n",
          arena, i, e.teams[0].kills, e.teams[1].kills, e.teams[0].captures, e.teams[1].captures,
          e.teams[0].pickups, e.teams[1].pickups, e.teams[0].shots, e.teams[1].shots, 100 * e.stuckShare,
          e.explored, u.teams[strong].Score(), u.teams[1 - strong].Score(), u.teams[strong].kills,
          u.teams[1 - strong].kills, u.teams[strong].captures, u.teams[1 - strong].captures,
          won ? "won" : "LOST", 100 * u.stuckShare);
      for (const BattleFigures* f : {&e, &u})
        for (const Vector3& p : f->longStucks) std::printf("  stuck at (%.0f, %.0f, %.0f)\n", p.x, p.y, p.z);
      std::fflush(stdout);
    }
    std::printf(
        "%s: both teams kill and capture in %d of %d even battles; level 1 wins %d of %d; worst stuck "
        "%.1f%%\n",
        arena, evenBoth, battles, strongWins, battles, 100 * worstStuck);
    met = met && evenBoth == battles && strongWins * 10 >= battles * 9 && worstStuck < 0.1;
  }
  return met ? 0 : 1;
}
