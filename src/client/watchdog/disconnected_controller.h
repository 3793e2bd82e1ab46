#pragma once

#include "platform/scene/component.h"

namespace nimbrel {

/// Placed in content that stands for a lost server: when its object starts it tells the player that
/// the server cannot be reached, and the OK button restarts the game.
class DisconnectedController : public Component {
 public:
  static constexpr const char* kTitle = "Error";
  static constexpr const char* kText =
      "Failed to connect to the server. Please check your internet connection.";

  NIMBREL_COMPONENT(DisconnectedController, Component)

 protected:
  void OnStart() override;
};

}  // namespace nimbrel
