// One short battle of pilots in each arena: they fly round the obstacles, take beacons and weapons,
// and fight.
#include <gtest/gtest.h>

#include "foundation/log/logger.h"
#include "pilot_battle.h"

namespace nimbrel::testing {
namespace {

TEST(PilotBattle, PilotsFlyTheArenaAndFight) {
  Logger::Disabled = true;
  for (const char* arena : {"EnvironmentStation", "EnvironmentAsteroids"}) {
    BattleSettings settings{arena, 7, {0.5f, 0.5f}, 5, 90, 4};
    const BattleFigures figures = PilotBattle(settings).Run();
    EXPECT_GT(figures.teams[0].shots + figures.teams[1].shots, 0) << arena;
    EXPECT_GT(figures.teams[0].kills + figures.teams[1].kills, 0) << arena;
    EXPECT_GT(figures.teams[0].captures + figures.teams[1].captures, 0) << arena;
    EXPECT_GT(figures.teams[0].pickups + figures.teams[1].pickups, 0) << arena;
    EXPECT_LT(figures.stuckShare, 0.1) << arena;
  }
  Logger::Disabled = false;
}

}  // namespace
}  // namespace nimbrel::testing
