#pragma once

#include <memory>

#include "ai/pilot/ai_control.h"
#include "battle_view/ship/player_view.h"
#include "foundation/config/ai_config.h"
#include "foundation/log/logger.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

/// The scene side of a ship that an AI pilot flies: a ship view whose every frame runs the ship's
/// flight step from the controls the pilot left in the previous frame, then the pilot itself, so the
/// pilot always reacts to where the ship now is. While the ship is destroyed neither runs, and the
/// pilot carries on from its memory once the ship is back. The weapon keys of the local ship do not
/// reach it.
class AIPlayerView : public PlayerView {
 public:
  using PlayerView::Init;
  /// Binds the ship's model as every ship view does, then builds its pilot with that configuration
  /// (the defaults for none) and hands the ship's controls to it.
  void Init(std::shared_ptr<nimbrel::Model> model, std::shared_ptr<AIConfigClass> aiConfig);
  /// The flight step, then the pilot's step; nothing while the ship is destroyed.
  void UpdateTime(float time) override;

  const std::shared_ptr<nimbrel::AIControl>& AIControl() const { return aiControl; }

  NIMBREL_COMPONENT(AIPlayerView, PlayerView)

 protected:
  void OnUpdate() override;

 private:
  Logger Log = Logger::Get("AIPlayerView");
  std::shared_ptr<nimbrel::AIControl> aiControl;
};

}  // namespace nimbrel
