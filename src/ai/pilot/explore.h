#pragma once

#include <memory>

#include "ai/navigation/nav_clear_point_provider.h"
#include "ai/pilot/module.h"
#include "foundation/config/ai_config.h"

namespace nimbrel {

/// Gives a pilot without a target somewhere to go: random free points of the arena's navigation
/// graph, one after another from a pool of its own, each counted once it is reached. A drained pool
/// sends the pilot to the arena's centre; a graph of fewer than five points leaves the pilot without
/// exploring for good.
class Explore : public Module {
 public:
  static constexpr int kFewestPoints = 5;

  explicit Explore(Memory& memory);
  void Update(float time) override;

  bool Disabled() const { return disabled; }

 private:
  void PickNewExplorePoint();
  void CheckExploredNode();

  std::shared_ptr<ExploreClass> config;
  Ref<SceneObject> me;
  std::unique_ptr<NavClearPointProvider> pointProvider;
  bool disabled = false;
};

}  // namespace nimbrel
