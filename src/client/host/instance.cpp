/*
 * Runs the game's one session from a host object that survives scene loads. OnCreate claims the
 * place of live host, then makes, publishes and connects a session; OnUpdate steps that session
 * and drains the action queue, which carries posted work to the main thread. A restart is such a
 * posted action: RestartGame queues it and RunRestart swaps the session during the drain. The host
 * pointer, the flags and the main thread's id are atomic, while the session pointer belongs to the
 * main thread. OnDestroyed ends in Shutdown, which detaches everything in a fixed order.
 */
#include "client/host/instance.h"

#include <atomic>
#include <optional>
#include <utility>

#include "client/host/client_hooks.h"
#include "client/host/client_services.h"
#include "client/session/custome_google_analytics_v3.h"
#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/registry.h"
#include "platform/core/action_queue.h"
#include "platform/core/engine_log.h"
#include "platform/input/input.h"
#include "platform/scene/game_time.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

constexpr const char* kScreenshotTitle = "Please provide a comment.";
constexpr const char* kSelfTestScreenshot = "Self Test ScreenShot";
// Used when the configuration has no screenshot section.
constexpr int32_t kDefaultJpgQuality = 60;
constexpr int kFirstScene = 0;
constexpr float kFullSpeed = 1.0f;

// Claimed in OnCreate and cleared in Shutdown; while it is null a queued restart does nothing.
std::atomic<Instance*> liveHost{nullptr};
// Set when a restart is queued, not when it starts, so requests made in between fold into one.
std::atomic<bool> isRestarting{false};
/// Set while the live host takes its session down: nothing restarts any more.
std::atomic<bool> closing{false};
// A default id stands for no thread, so OnMainThread is false everywhere until OnCreate stores the
// real one.
std::atomic<std::thread::id> mainThread{};
/// Set while the logger hands a line to the engine's log, so the line does not come back as a warning.
thread_local bool writingFromLogger = false;

/// Main thread only.
std::shared_ptr<GameInstance>& CurrentSession() {
  static std::shared_ptr<GameInstance> session;
  return session;
}

/// Made once, when first used, and never replaced; its lock is held for the whole of each drain.
ActionQueue& ExecutionQueue() {
  static ActionQueue queue;
  return queue;
}

/// For the host's class-wide work, which any thread may reach.
Logger& HostLog() {
  static Logger log = Logger::Get("Instance");
  return log;
}

// Every level other than WARN and ERROR becomes Info.
LogSeverity SeverityOf(LogLevel level) {
  switch (level) {
    case LogLevel::WARN:
      return LogSeverity::Warning;
    case LogLevel::ERROR:
      return LogSeverity::Error;
    default:
      return LogSeverity::Info;
  }
}

// Looks the session up at the moment of sending, since the dialog may be answered long after the
// capture. The picture goes to whichever session is current then, and is dropped when there is
// none.
void SendScreenshot(const std::string& message, const ByteArray& jpg) {
  GameInstance* session = Instance::Get();
  if (!session) return;
  auto shot = std::make_shared<ReqScreenShot>();
  shot->message = message;
  shot->screenshot = jpg;
  session->Send(shot);
}

}  // namespace

// The pointer does not own the session and is null before boot and after Shutdown. A restart
// replaces the session, so look it up again rather than keep it.
GameInstance* Instance::Get() {
  return CurrentSession().get();
}

Instance* Instance::GetInstance() {
  return liveHost.load();
}

bool Instance::OnMainThread() {
  return std::this_thread::get_id() == mainThread.load();
}

// The action runs on the thread that drains the queue, in OnUpdate or in Shutdown.
void Instance::Enqueue(std::function<void()> action) {
  ExecutionQueue().Enqueue(std::move(action));
}

// The exchange tests and sets the flag in one step, so of two threads asking together only one
// queues the work. Leaving the swap to the drain also spares a caller inside the session from
// losing it in mid-call.
void Instance::RestartGame() {
  if (closing.load()) return;
  if (isRestarting.exchange(true)) {
    HostLog().d("Restart already happening");
    return;
  }
  Enqueue([] {
    if (Instance* host = liveHost.load()) {
      host->RunRestart();
    } else {
      // Nobody took the restart, so the flag is released here; left set, it would turn requests
      // away until another host is created.
      isRestarting = false;
    }
  });
}

std::shared_ptr<GameConfigClass> Instance::NewGameConfig() {
  auto config = std::make_shared<GameConfigClass>();
  const auto hooks = ClientHooks::Current();
  if (hooks->applyDeploymentSettings) hooks->applyDeploymentSettings(*config);
  return config;
}

std::shared_ptr<GameInstance> Instance::NewSession() {
  return std::make_shared<GameInstance>(NewGameConfig(), std::make_shared<UserConfigClass>());
}

// Points the configuration provider and the logger's server sink at the session, or detaches both
// for null. CurrentSession() is not changed here, so callers set it themselves.
void Instance::MakeCurrent(const std::shared_ptr<GameInstance>& session) {
  ConfigProvider::SetCurrentSession(session ? session->ConfigSource() : nullptr);
  Logger::SetServerSink(session ? session->LogSink() : nullptr);
}

// Boot.

void Instance::OnCreate() {
  Instance* expected = nullptr;
  if (!liveHost.compare_exchange_strong(expected, this)) {
    // A later load of the first scene brings its own copy of the host; the first one stays.
    GetScene().Destroy(Object());
    // This copy leaves before isLive is set, and the frame, pause, quit and destroy handlers test
    // that flag first.
    return;
  }
  isLive = true;
  Object().KeepAcrossLoads();
  mainThread = std::this_thread::get_id();
  Logger::SetMainThread(mainThread.load());
  Logger::SetFrameCounter(
      [] { return Scene::HasCurrent() ? static_cast<long long>(GameTime::FrameCount()) : 0LL; });
  // Both flags belong to the process, so a new host clears what an earlier one may have left.
  closing = false;
  isRestarting = false;
  startedTakeSnapShot = false;

  // The session is published before it connects, so code that runs during Connect already finds
  // it, its configuration and its log sink.
  auto session = NewSession();
  CurrentSession() = session;
  MakeCurrent(session);
  session->Connect();
  InstallConsoleHook();
  CreateAnalytics();
}

// Joins the two logs in both directions: logger lines go to the engine's log, and engine warnings
// and exceptions go to the host's logger. Without writingFromLogger a logged warning would come
// back through the hook and be logged again without end.
void Instance::InstallConsoleHook() {
  Logger::SetEngineSink([](LogLevel level, const std::string& line) {
    writingFromLogger = true;
    EngineLog::Write(SeverityOf(level), line);
    writingFromLogger = false;
  });
  EngineLog::SetHook([](LogSeverity severity, std::string_view text, std::string_view stackTrace) {
    if (writingFromLogger) return;
    const char* prefix = severity == LogSeverity::Warning     ? "Client side warning, "
                         : severity == LogSeverity::Exception ? "Client side exception, "
                                                              : nullptr;
    // Severities without a prefix, plain errors among them, are not passed on.
    if (!prefix) return;
    HostLog().w(prefix, text, stackTrace.empty() ? "" : " ", stackTrace);
  });
}

// Needs the session to exist, since it reads that session's configuration. The tracker survives
// scene loads and RunRestart leaves it in place.
void Instance::CreateAnalytics() {
  const auto config = CurrentSession()->GameConfig();
  if (!config->Analytics || !config->Analytics->Enabled || Analytics) return;
  SceneObject& tracker = GetScene().CreateObject("Analytics");
  tracker.AddComponent<Custome_GoogleAnalyticsV3>();
  tracker.KeepAcrossLoads();
  Analytics = &tracker;
}

// Each frame.

void Instance::OnUpdate() {
  if (!isLive) return;
  CurrentSession()->UpdateTime(GetScene().GetClock().Time());
  // Comes after the session's step, so a restart asked for during that step runs in the same
  // frame.
  ExecutionQueue().Drain();
  // Fetched after the drain, because a restart in it replaces the session and its configuration.
  const auto config = CurrentSession()->GameConfig();
  if (config->ScreenShot && config->ScreenShot->Enabled) CheckScreenshotGesture(*config);
}

void Instance::CheckScreenshotGesture(const GameConfigClass& config) {
  const Input& input = Input::Current();
  // Strictly more touches than the setting: with a TouchCount of 3 it takes four fingers.
  const bool touches = static_cast<int64_t>(input.TouchCount()) > config.ScreenShot->TouchCount;
  const bool keys = input.GetKey(Key::A) && input.GetKey(Key::S);
  // The gesture holds over many frames; the flag keeps it from starting a capture in each of them.
  if ((touches || keys) && !startedTakeSnapShot) StartTakeSnapshot(true);
}

void Instance::StartTakeSnapshot(bool showDialogBox) {
  startedTakeSnapShot = true;
  StartTask(TakeSnapshot(Ref<Instance>(this), showDialogBox));
}

// Waits for the drawn frame, encodes it, then sends it directly or asks for a comment first. The
// host comes as a Ref that is tested before each use, since it may be gone when the task resumes,
// and each way out clears the flag or leaves that to the dialog's callback.
Task Instance::TakeSnapshot(Ref<Instance> host, bool showDialogBox) {
  const auto services = ClientServices::Current();
  if (!services->captureScreen || !services->encodeJpeg) {
    HostLog().w("The screen cannot be captured here; no screenshot is sent");
    if (host) host->startedTakeSnapShot = false;
    co_return;
  }
  // The picture is read once this frame has been drawn.
  auto captured = std::make_shared<std::optional<Image>>();
  // The callback shares ownership of the slot, so it still has somewhere to write if the task is
  // stopped before the picture arrives.
  services->captureScreen([captured](const Image& drawn) { *captured = drawn; });
  while (!captured->has_value()) {
    EndOfFrame frameEnd;
    co_await frameEnd;
  }
  const std::optional<Image> picture = std::move(*captured);
  HostLog().d("rawData length is ", picture->pixels.size());
  const GameInstance* session = Get();
  // The wait may have outlasted the session, in which case the provider supplies the
  // configuration.
  const auto config = session ? session->GameConfig() : ConfigProvider::GetGameConfig();
  const int quality = config->ScreenShot ? config->ScreenShot->JpgQuality : kDefaultJpgQuality;
  const ByteArray jpg = services->encodeJpeg(*picture, quality);
  HostLog().d("jpgData length is ", jpg.size());
  if (!showDialogBox) {
    if (host) host->startedTakeSnapShot = false;
    SendScreenshot(kSelfTestScreenshot, jpg);
    co_return;
  }
  const auto hooks = ClientHooks::Current();
  if (!hooks->showScreenshotDialog) {
    HostLog().w("There is no dialog to ask for the screenshot's comment; it is not sent");
    if (host) host->startedTakeSnapShot = false;
    co_return;
  }
  // The task ends before the player answers, so the callback carries its own copies of the host
  // reference and the JPEG. Until then the flag stays set and the gesture starts no second
  // capture.
  hooks->showScreenshotDialog(kScreenshotTitle, *picture, [host, jpg](const std::string& comment) {
    if (host) host->startedTakeSnapShot = false;
    SendScreenshot(comment, jpg);
  });
}

// Restart.

void Instance::RunRestart() {
  Log.d("Restarting Game...");
  StopAllTasks();
  // The screenshot task has just been stopped; its flag would otherwise block the gesture for good.
  startedTakeSnapShot = false;
  // A message box or the lesson's pop-up slows the game until its click, which the restart takes
  // away; the next session's battles would run at that pace.
  GameTime::SetScale(kFullSpeed);
  const auto hooks = ClientHooks::Current();
  // This extra owner keeps the old session alive after CurrentSession() is replaced, so that it
  // ends at the reset below and not in the middle of the swap.
  std::shared_ptr<GameInstance> old = CurrentSession();
  try {
    old->Disconnect();
    if (hooks->stopMusic) hooks->stopMusic();
    if (hooks->cameraToScene) hooks->cameraToScene();
    if (hooks->releaseScreens) hooks->releaseScreens();
    GetScene().LoadScene(kFirstScene);
    if (old->interface001Loading) GetScene().Destroy(*old->interface001Loading);
    // Loading a scene does not remove objects kept across loads, such as this overlay, so it is
    // destroyed by hand.
    if (old->perfCollectorObject) GetScene().Destroy(*old->perfCollectorObject);
    auto fresh = NewSession();
    CurrentSession() = fresh;
    // Done before the old session is released, so the configuration provider and the logger have
    // already moved to the new one.
    MakeCurrent(fresh);
    // The old session joins its threads here, before the new one connects.
    old.reset();
    fresh->Connect();
    Registry::Clear();
  } catch (...) {
    // Without this a failed restart would leave the flag set and block the next attempts.
    isRestarting = false;
    throw;
  }
  isRestarting = false;
}

// Pause, quit, destruction.

void Instance::RefreshNotifications() const {
  const auto hooks = ClientHooks::Current();
  const GameInstance* session = Get();
  if (hooks->refreshNotifications && session)
    hooks->refreshNotifications(*session->UserConfig(), *session->GameConfig());
}

// The argument is ignored, so the reminders are refreshed on resuming as well as on pausing.
void Instance::OnApplicationPause(bool /*paused*/) {
  if (isLive) RefreshNotifications();
}

void Instance::OnApplicationQuit() {
  if (!isLive) return;
  GameInstance* session = Get();
  if (!session) return;
  // Sent before the flush, so that the farewell is among what the flush deals with.
  session->Send(std::make_shared<ReqDisconnect>());
  session->FlushBeforeQuit();
}

void Instance::OnDestroyed() {
  if (!isLive) return;
  // Has to precede Shutdown, which releases the session whose records the reminders are made from.
  RefreshNotifications();
  Shutdown();
}

void Instance::Shutdown() {
  // Raised first, so that a restart asked for while the session is being torn down is refused.
  closing = true;
  // Empties the shared pointer before the session is destroyed, so Get() already returns null
  // during its destruction.
  std::shared_ptr<GameInstance> old = std::exchange(CurrentSession(), nullptr);
  MakeCurrent(nullptr);
  old.reset();
  liveHost = nullptr;
  // What is still posted finds no host and does nothing.
  ExecutionQueue().Drain();
  // The hook and the sinks are process-wide and would otherwise go on working after the host has
  // gone.
  EngineLog::SetHook({});
  Logger::SetEngineSink({});
  Logger::SetFrameCounter({});
  isRestarting = false;
  closing = false;
  isLive = false;
}

}  // namespace nimbrel
