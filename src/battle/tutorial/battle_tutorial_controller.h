#pragma once

#include "platform/scene/component.h"

namespace nimbrel {

/// Sits in the lesson's battle scene and tells the server, by a design event, that the scene has
/// started; the server then stages the lesson.
class BattleTutorialController : public Component {
 public:
  static constexpr const char* kStartEvent = "BattleTutorialControllerStart";

  void OnStart() override;

  NIMBREL_COMPONENT(BattleTutorialController, Component)
};

}  // namespace nimbrel
