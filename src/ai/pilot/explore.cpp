/*
 * Gives a pilot that has no target point a new one, and replaces each explore point once the ship
 * is close enough to it.
 */
#include "ai/pilot/explore.h"

#include "ai/pilot/pilot_math.h"

namespace nimbrel {

Explore::Explore(Memory& memory)
    : Module(memory, "Explore"),
      config(memory.AIConfig()->Explore),
      me(memory.Me()),
      pointProvider(std::make_unique<NavClearPointProvider>()) {
  disabled = pointProvider->CountPoints() < kFewestPoints;
  Log.d("NavClearPointProvider has ", pointProvider->CountPoints());
}

void Explore::Update(float) {
  if (disabled) return;
  if (!memory.GetTargetPoint()) PickNewExplorePoint();
  // Only exploring goals are checked, so coming close to another kind of target adds nothing to
  // the count.
  if (memory.IsExploring()) CheckExploredNode();
}

void Explore::CheckExploredNode() {
  const auto point = memory.GetTargetPoint();
  if (!point) return;
  // The setting is a squared distance: 25 means the point counts as reached within 5 units.
  if (pilot::SqrMagnitude(*point - me->Position()) < config->MinSqrDistanceToNodeToConsiderExplored) {
    memory.IncExploredCount();
    PickNewExplorePoint();
  }
}

void Explore::PickNewExplorePoint() {
  memory.Explore(pointProvider->GetSpawnPoint());
}

}  // namespace nimbrel
