#pragma once

#include <memory>

#include "foundation/log/logger.h"
#include "platform/scene/component.h"
#include "platform/ui/canvas/canvas_group.h"

namespace nimbrel {

class TcpConnection;

/// The splash screen of the first scene, shown at start and after every restart. While the session
/// connects it plays the maker's logo animation (a fade and three parts sliding together), makes sure
/// the persistent main camera exists, and is the one place that tells the player that no connection
/// can be made: an error dialog whose OK restarts the game. Its milestones go to the server as design
/// events.
class SplashController : public Component {
  NIMBREL_COMPONENT(SplashController, Component, logoWord, logoNumber, logoDigit, logo)

  static constexpr float duration = 4;
  static constexpr float fadeDuration = 1;

  Ref<SceneObject> logoWord;
  Ref<SceneObject> logoNumber;
  Ref<SceneObject> logoDigit;
  Ref<CanvasGroup> logo;

  void ListenToEvents(bool listen);
  void StartLogoAnimation();
  void HandleOnConnectFailed();
  /// The dialog that tells the player the game cannot reach what it needs; its OK restarts the game.
  static void ShowFailureDialog();

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  Logger Log = Logger::Get("SplashController");
};

}  // namespace nimbrel
