#pragma once

#include "foundation/log/logger.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// The hangar scene's controller. It files the hangar camera's rig with the registry, so that the
/// server's fly-in finds it, tells the server that the hangar has started (the server then fills it),
/// and on the device's back key, outside the tutorial, asks whether to leave the game.
class HangarController : public Component {
  NIMBREL_COMPONENT(HangarController, Component)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  /// Once the whole scene is there.
  void FileCameraRig();

  Logger Log = Logger::Get("HangarController");
};

}  // namespace nimbrel
