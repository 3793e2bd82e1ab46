#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/components/frame_collector.h"
#include "platform/core/clock.h"
#include "platform/core/image.h"
#include "platform/device/desktop_notifications.h"
#include "platform/storage/data_directories.h"
#include "platform/window/device_event.h"
#include "platform/window/window.h"

namespace nimbrel {

class AudioSystem;
class BundleCache;
class Engine;
class HttpClient;
class Renderer;
class Scene;

struct EngineOptions {
  /// The name of the game's folders under the user's XDG directories.
  std::string appName = "nimbrel";
  /// Everything the game writes goes under this folder; empty keeps the XDG directories.
  std::filesystem::path dataDirectory;
  /// With `headless`, no window shows, no sound device opens and a frame is drawn only when a picture is
  /// asked for.
  WindowOptions window;
  /// In place of the machine's clock: the engine moves it on by one frame before each frame and never
  /// waits, so a battle runs as fast as the machine allows and the same way each time.
  std::shared_ptr<ManualTimeSource> steppedClock;
  /// Registers the game's component classes, after the engine's own.
  std::function<void()> registerComponents;
  /// Starts the game once everything is open, before the first frame.
  std::function<void(Engine& engine)> boot;
  /// Shows a reminder whose time has come while the game runs; without one it goes to the engine log.
  std::function<void(const Notification& notification)> showNotification;
  /// SIGINT and SIGTERM ask for a clean quit.
  bool catchSignals = true;
};

/// Runs the game: it opens, in this order, the data directories, the window (or none, headless), the
/// renderer, the sound output, the HTTP client, the bundle cache, the player's input and the scene,
/// and closes them in the reverse order. Each frame it hands the window's device events to the input,
/// the interface's pointer events and the scene, runs the scene's frame, draws it once OnGui has drawn
/// (the scene through the frame collector, the interface's canvases on top), moves the sound on by the
/// frame's time, and brings downloads, bundles and reminders up to date. A timer, not the
/// display, holds it at sixty frames a second. Closing the window, SIGINT and SIGTERM end it cleanly.
/// It knows nothing of the game: the game gives it its component classes and a boot callback.
class Engine {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
  /// Exit statuses of Run.
  static constexpr int kCleanExit = 0;
  static constexpr int kCannotStart = 1;

  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Opens everything and boots the game. Without a display, a GL driver or writable folders it says
  /// in one line on standard error what to do, and returns false.
  bool Start();
  /// Starts, runs frames until a quit is asked for, and closes: kCleanExit after a quit, kCannotStart
  /// when it could not start.
  int Run();
  /// One frame; Start must have succeeded.
  void Step();
  /// Frames until `count` have run or a quit is asked for.
  void RunFrames(int count);

  /// Safe from any thread: the next frame is the last.
  void RequestQuit();
  bool QuitRequested() const { return quitting.load(); }

  /// The next frame is drawn, headless too, and handed to `done` at the end of its drawing.
  void CapturePicture(std::function<void(const Image& picture)> done);
  /// Every batch of device events, after the input and the interface's event systems have taken them.
  void SetEventHook(std::function<void(const std::vector<DeviceEvent>& events)> hook);

  const DataDirectories& Directories() const { return directories; }
  Window& GetWindow() { return *window; }
  Renderer& GetRenderer() { return *renderer; }
  AudioSystem& Audio() { return *audio; }
  HttpClient& Http() { return *http; }
  BundleCache& Bundles() { return *bundles; }
  DesktopNotifications& Notifications() { return *notifications; }
  Scene& GetScene() { return *scene; }
  FrameCollector& Frames() { return collector; }

 private:
  void OpenEverything();
  void ReadInput(const std::vector<DeviceEvent>& frameEvents);
  void Draw();
  void PollReminders();
  void HoldFrameRate();

  EngineOptions options;
  DataDirectories directories;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<BundleCache> bundles;
  std::unique_ptr<DesktopNotifications> notifications;
  std::unique_ptr<Scene> scene;
  FrameCollector collector;

  std::vector<DeviceEvent> events;
  std::function<void(const std::vector<DeviceEvent>&)> eventHook;
  std::vector<std::function<void(const Image&)>> pictureWanted;
  std::chrono::steady_clock::time_point nextFrame;
  double nextReminderCheck = 0;
  bool started = false;
  std::atomic<bool> quitting{false};
  bool quitNoticed = false;
  bool signalsCaught = false;
};

}  // namespace nimbrel
