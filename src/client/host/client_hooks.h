#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/image.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class GameInstance;
class LoadingProgress;
class PerfCollector;
class SettingsManager;
struct GameConfigClass;
struct UserConfigClass;

/// The calls the host, the session and their handlers make upward, into the parts of the game that are
/// built above the client: the screens and dialogs, the translations, the sound and the bundles. src/app/
/// fills them once at start-up. One that is empty stands for a part the game does not have: its step is
/// skipped, and where the player would have seen something, a warning says what is missing.
struct ClientHooks {
  /// The deployment's own settings (the server's address, self-test, games sign-in, the input
  /// method), laid over every built-in game configuration the host makes.
  std::function<void(GameConfigClass& config)> applyDeploymentSettings;

  // The session's parts, made in the order the session is built.
  struct PerfParts {
    std::shared_ptr<PerfCollector> collector;
    Ref<SceneObject> overlay;  // kept across scene loads; the next restart destroys it
  };
  std::function<PerfParts(GameInstance& session)> makePerfCollector;
  /// Steps the session's performance collector.
  std::function<void(GameInstance& session, float time)> stepPerfCollector;
  std::function<std::shared_ptr<LoadingProgress>()> makeLoader;
  /// Binds the session's loading-screen controller to a new screen object (and leaves that object hidden).
  std::function<void(GameInstance& session, SceneObject& screen)> bindLoadingScreen;
  std::function<std::shared_ptr<SettingsManager>(GameInstance& session)> makeSettings;
  /// The session's settings manager's reaction to a new user record.
  std::function<void(GameInstance& session)> settingsConfigChanged;
  std::function<void()> initTranslations;

  // Content.
  /// A copy of one of the game's built-in object templates ("Interface001Loading/Interface001Loading"),
  /// or null when there is no such template.
  std::function<SceneObject*(const std::string& path)> instantiateBuiltIn;
  std::function<void(const std::string& manifestJson)> updateBundleManifest;
  /// Steps every live shot view with the frame's engine time.
  std::function<void(float time)> stepShotViews;

  // The interface.
  /// Shows a registered panel by moving it to the zero position.
  std::function<void(const std::string& panelName)> showPanel;
  /// Fills the confirmation dialog found among the object's children; false when it has none.
  std::function<bool(SceneObject& confirmation, const std::string& msg, std::function<void()> ok)>
      setConfirmDialog;
  /// The translated text component on the object or among its children, or empty.
  std::function<Ref<Component>(SceneObject& root)> findText;
  std::function<void(Component& text, const std::string& value, bool translate)> setText;
  /// The text typed into an input field, or nothing when the object has none.
  std::function<std::optional<std::string>(SceneObject& field)> inputText;
  /// The translation of a text the server sent, fixed for right-to-left display.
  std::function<std::string(const std::string& text)> translate;
  /// The modal message box: a title, a text and an OK button.
  std::function<void(const std::string& title, const std::string& text, std::function<void()> ok)>
      showMessage;
  /// The screenshot dialog, which asks the player for a comment on the captured picture.
  std::function<void(const std::string& title, const Image& picture,
                     std::function<void(const std::string& comment)> ok)>
      showScreenshotDialog;
  std::function<Image(const Image& picture, int height, int width, int radius, int centreX, int centreY)>
      cropToCircle;

  // Sound, camera and reminders.
  std::function<void()> stopMusic;
  /// Stops whatever still moves the main camera (the intro), and moves the camera to the scene's root,
  /// zoomed out, kept across the coming scene load.
  std::function<void()> cameraToScene;
  /// Gives back what the screens hold for the whole game while a hint or a pop-up is open, and only
  /// its click gives back: the carousels' swiping. A restart removes the hint with its session.
  std::function<void()> releaseScreens;
  std::function<void(const UserConfigClass& user, const GameConfigClass& game)> refreshNotifications;

  static std::shared_ptr<const ClientHooks> Current();
  static void Set(ClientHooks hooks);
};

}  // namespace nimbrel
