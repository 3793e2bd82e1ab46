#pragma once

#include "platform/scene/component.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

/// Sits in the battle scene and tells the server, by a design event, that the scene has started.
class BattleController : public Component {
 public:
  static constexpr const char* kStartEvent = "BattleControllerStart";

  void OnStart() override;

  NIMBREL_COMPONENT(BattleController, Component)
};

}  // namespace nimbrel
