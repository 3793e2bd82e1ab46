#pragma once

#include <memory>
#include <vector>

#include "ai/pilot/ai_control.h"
#include "foundation/config/ai_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/view.h"
#include "platform/core/event.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

class Player;

/// The scene side of a ship that an AI pilot flies. Each frame it runs the ship's flight step from
/// the controls the pilot left in the previous frame, then the pilot itself, so the pilot always
/// reacts to where the ship now is. While the ship is destroyed neither runs, and the pilot carries
/// on from its memory once the ship is back.
///
/// The flight step is the one every ship has: it turns the ship by its per-frame rate along the two
/// controls, rolls it into the turn and moves it forward at its boost speed inside the arena's box.
/// Shots leave from the ship's muzzle points "Spawn1", "Spawn2", ... in turn.
class AIPlayerView : public View {
 public:
  /// The ship's model, set by Init.
  std::shared_ptr<Player> player;
  /// While set the ship neither flies nor thinks (the battle holds ships still while players join).
  bool isStationary = false;

  /// Binds the ship's model and finds the muzzle points.
  void Init(std::shared_ptr<nimbrel::Model> model) override;
  /// Binds the model and builds the ship's pilot with that configuration (the defaults for none).
  void Init(std::shared_ptr<nimbrel::Model> model, std::shared_ptr<AIConfigClass> aiConfig);
  /// The flight step, then the pilot's step; nothing while the ship is destroyed.
  void UpdateTime(float time) override;

  void SetStationary(bool stationary) { isStationary = stationary; }
  /// The world position of the next muzzle point, round-robin; the ship's own position when it has none.
  Vector3 GetNextShotSpawnPoint();

  const std::shared_ptr<nimbrel::AIControl>& AIControl() const { return aiControl; }

  NIMBREL_COMPONENT(AIPlayerView, View)

 protected:
  void OnUpdate() override;

 private:
  static constexpr int kMaxSpawnPoints = 9;

  void FlightStep(float time);

  Logger Log = Logger::Get("AIPlayerView");
  std::shared_ptr<nimbrel::AIControl> aiControl;
  std::vector<Ref<SceneObject>> shotSpawnPoints;
  size_t lastShotSpawnPointIndex = 0;
  float lastUpdateTime = -1;
  Subscription respawned;
};

}  // namespace nimbrel
