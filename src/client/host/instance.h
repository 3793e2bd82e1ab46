#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"

namespace nimbrel {

class GameInstance;

/// The host of the game: the one engine behaviour that lives from the first scene to the end of the
/// run, across every scene load. At its creation it boots the client (the main thread for the log, the
/// built-in configuration with the deployment's settings, the session and its connection, the console
/// hook, the analytics tracker). Each frame it pumps the session, runs what other threads have posted
/// for the main thread, and watches for the screenshot gesture. On request, from any thread, it
/// restarts the whole client by throwing the session away and building a new one; there is no
/// reconnecting without a restart. Plain objects without a behaviour of their own run their frame-stepped
/// tasks on it, and a restart stops them all. A copy of the host in a later load of the first scene
/// removes itself, so only the first lives.
class Instance : public Component {
 public:
  /// The current session: null before the first host boots, replaced by every restart. Main thread.
  static GameInstance* Get();
  /// The live host, or null before the first one's creation.
  static Instance* GetInstance();
  /// Posts an action for the main thread's next drain, after everything posted before it. Any thread.
  static void Enqueue(std::function<void()> action);
  /// Asks for a restart; a request while one is queued or running is ignored. Any thread.
  static void RestartGame();
  /// Whether the calling thread runs the game.
  static bool OnMainThread();

  /// Captures the screen at the end of this frame and sends it, with the player's comment when asked.
  void StartTakeSnapshot(bool showDialogBox);

  Logger Log = Logger::Get("Instance");
  /// The analytics tracker's object, once made.
  Ref<SceneObject> Analytics;

  NIMBREL_COMPONENT(Instance, Component)

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroyed() override;

 private:
  static std::shared_ptr<GameConfigClass> NewGameConfig();
  static std::shared_ptr<GameInstance> NewSession();
  static void MakeCurrent(const std::shared_ptr<GameInstance>& session);
  static void InstallConsoleHook();
  static Task TakeSnapshot(Ref<Instance> host, bool showDialogBox);

  void RunRestart();
  void CheckScreenshotGesture(const GameConfigClass& config);
  void CreateAnalytics();
  void RefreshNotifications() const;
  void Shutdown();

  bool isLive = false;
  /// A screenshot is being captured or waits for its comment; the gesture starts no other meanwhile.
  bool startedTakeSnapShot = false;
};

}  // namespace nimbrel
