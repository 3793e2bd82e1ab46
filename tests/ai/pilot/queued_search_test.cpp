// Path searches still queued on the graph's worker when a ship is destroyed, the battle ends or the
// game restarts: nothing is answered to a pilot that is gone, and the worker stops cleanly.
#include <gtest/gtest.h>

#include "ai/navigation/nav_builder.h"
#include "ai/pilot/follow_target.h"
#include "pilot_battle.h"

namespace nimbrel::testing {
namespace {

constexpr int kBusyFrames = 30;

TEST(QueuedSearches, EndWithTheShipTheBattleOrTheGame) {
  Logger::Disabled = true;
  for (const char* ending : {"ship destroyed", "battle ended", "game restarted"}) {
    auto battle = std::make_unique<PilotBattle>(BattleSettings{"EnvironmentStation", 3, {1, 1}, 5, 10, 4});
    // Every pilot goes to the far side of the arena, so each one asks for paths.
    for (AIPlayerView* pilot : battle->Pilots()) {
      Memory& memory = pilot->AIControl()->memory();
      memory.Explore(-memory.Me()->Position());
    }
    for (int frame = 0; frame < kBusyFrames; ++frame) battle->Step();
    const std::string what = ending;
    if (what == "ship destroyed") {
      // Half the pilots go while their answers are on the way; the others keep flying.
      const auto pilots = battle->Pilots();
      for (size_t i = 0; i < pilots.size(); i += 2) battle->Arena().scene.DestroyNow(pilots[i]->Object());
      for (int frame = 0; frame < kBusyFrames; ++frame) battle->Step();
      EXPECT_EQ(battle->Pilots().size(), 5u);
    } else if (what == "battle ended") {
      // The battle's graph goes with its scene, its worker joined with searches still queued.
      NavBuilder::SetDefault(nullptr);
      battle->Arena().mesh.reset();
      for (AIPlayerView* pilot : battle->Pilots()) pilot->UpdateTime(battle->Arena().Now() + 1);
      for (AIPlayerView* pilot : battle->Pilots()) {
        const auto* follow = pilot->AIControl()->GetModule<FollowTarget>();
        EXPECT_FALSE(follow->Waypoints()) << "without a graph a pilot flies straight";
      }
    }
    battle.reset();  // the game restarts: scene, registry and graph all go
    EXPECT_FALSE(NavBuilder::GetDefault(false)) << ending;
  }
  Logger::Disabled = false;
}

}  // namespace
}  // namespace nimbrel::testing
