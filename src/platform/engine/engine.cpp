#include "platform/engine/engine.h"

#include <malloc.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <thread>
#include <type_traits>

#include "platform/audio/audio_system.h"
#include "platform/bundles/bundle_cache.h"
#include "platform/components/platform_components.h"
#include "platform/components/screen.h"
#include "platform/components/sound.h"
#include "platform/core/engine_log.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/gui/gui.h"
#include "platform/ui/ui_components.h"

namespace nimbrel {
namespace {

constexpr const char* kLogFile = "engine.log";
constexpr const char* kBundleFolder = "bundles";
constexpr const char* kReminderFile = "notifications.json";
/// Reminders are due to the second; looking once a second is enough.
constexpr double kReminderInterval = 1;

/// Blocks at least this large are mapped on their own and handed back to the system when freed.
constexpr int kLargeBlockBytes = 128 * 1024;

/// Loading a scene decodes sounds, pictures and bundles into large blocks that live a moment. Left to
/// itself the allocator learns from them to keep such blocks in its heap, where they leave holes that
/// the process keeps: a headless battle's process stayed some 100 MB larger for them. A headless
/// game, which draws only for a screenshot, gives them back at once instead; a game on screen keeps
/// them, since the graphics driver takes and frees large blocks in every frame it draws.
void HandLargeBlocksBack() {
#ifdef __GLIBC__
  ::mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

// Written by the signal handler, read by the frame loop.
std::atomic<bool> quitSignalled{false};
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

void OnQuitSignal(int) {
  quitSignalled.store(true);
}

void CatchQuitSignals() {
  quitSignalled.store(false);
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInterrupt);
  sigaction(SIGTERM, &action, &previousTerminate);
}

void ReleaseQuitSignals() {
  sigaction(SIGINT, &previousInterrupt, nullptr);
  sigaction(SIGTERM, &previousTerminate, nullptr);
}

/// What the player reads when the game cannot start: one line, saying what to do.
void Say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

int64_t SecondsSinceEpoch() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Engine::Engine(EngineOptions given) : options(std::move(given)) {
  collector.SetInterfaceHook([](Scene& drawn, std::vector<UiQuad>& quads, glm::ivec2 pictureSize) {
    const std::vector<UiQuad> canvases = Canvases::Collect(drawn, pictureSize);
    quads.insert(quads.end(), canvases.begin(), canvases.end());
  });
}

Engine::~Engine() {
  // The scene's components hold sounds, meshes and downloads: they go first, while all of it is open.
  scene.reset();
  notifications.reset();
  bundles.reset();
  http.reset();
  if (Sound::System() == audio.get()) Sound::SetSystem(nullptr);
  audio.reset();
  renderer.reset();
  window.reset();
  if (signalsCaught) ReleaseQuitSignals();
  if (started) EngineLog::CloseFile();
}

bool Engine::Start() {
  if (started) return true;
  try {
    OpenEverything();
  } catch (const WindowError& error) {
    Say(error.what());
    return false;
  } catch (const std::filesystem::filesystem_error& error) {
    Say(std::string("The game cannot write its files (") + error.what() +
        "): make the folder writable, or choose another with --data-dir");
    return false;
  } catch (const std::exception& error) {
    Say(std::string("The game cannot start: ") + error.what());
    return false;
  }
  return true;
}

void Engine::OpenEverything() {
  directories = options.dataDirectory.empty() ? DataDirectories::FromEnvironment(options.appName)
                                              : DataDirectories::Under(options.dataDirectory);
  directories.Create();
  EngineLog::OpenFile((directories.state / kLogFile).string());
  started = true;

  if (options.window.headless) HandLargeBlocksBack();
  window = std::make_unique<Window>(options.window);
  try {
    renderer = std::make_unique<Renderer>(*window);
  } catch (const std::runtime_error& error) {
    throw WindowError(
        std::string("The graphics driver cannot draw the game (") + error.what() +
        "): install the Mesa drivers (packages libgl1-mesa-dri and libegl1) or your graphics card's "
        "driver");
  }
  audio = AudioSystem::Open(AudioSettings{options.window.headless, {}});
  Sound::SetSystem(audio.get());
  http = std::make_unique<HttpClient>();
  bundles = std::make_unique<BundleCache>(directories.cache / kBundleFolder, *http);
  notifications =
      std::make_unique<DesktopNotifications>(directories.state / kReminderFile, SecondsSinceEpoch);
  Input::Current().Reset();

  RegisterPlatformComponents();
  RegisterUiComponents();
  if (options.registerComponents) options.registerComponents();
  scene = options.steppedClock ? std::make_unique<Scene>(options.steppedClock) : std::make_unique<Scene>();
  scene->SetInputHook([this] { ReadInput(events); });
  scene->SetPresentHook([this] { Draw(); });
  Screen::SetSize(window->PictureSize());

  if (options.catchSignals) {
    CatchQuitSignals();
    signalsCaught = true;
  }
  nextFrame = std::chrono::steady_clock::now();
  if (options.boot) options.boot(*this);
}

int Engine::Run() {
  if (!Start()) return kCannotStart;
  while (!quitting.load()) Step();
  return kCleanExit;
}

void Engine::RunFrames(int count) {
  for (int frame = 0; frame < count && !quitting.load(); ++frame) Step();
}

void Engine::RequestQuit() {
  quitting.store(true);
}

void Engine::CapturePicture(std::function<void(const Image&)> done) {
  if (done) pictureWanted.push_back(std::move(done));
}

void Engine::SetEventHook(std::function<void(const std::vector<DeviceEvent>&)> hook) {
  eventHook = std::move(hook);
}

void Engine::Step() {
  if (quitSignalled.exchange(false)) window->RequestQuit();
  if (options.steppedClock) options.steppedClock->Advance(kFrameSeconds);
  events.clear();
  window->PollEvents(events);
  Screen::SetSize(window->PictureSize());

  scene->Frame();

  audio->Advance(scene->GetClock().UnscaledDeltaTime());
  http->Poll();
  bundles->Poll();
  PollReminders();
  if (quitting.load() && !quitNoticed) {
    quitNoticed = true;
    scene->NotifyQuit();
  }
  HoldFrameRate();
}

void Engine::ReadInput(const std::vector<DeviceEvent>& frameEvents) {
  Input::Current().Update(frameEvents, scene->GetClock().UnscaledDeltaTime());
  EventSystem::ProcessFrame(*scene, window->PictureSize());
  for (const DeviceEvent& event : frameEvents) {
    if (const auto* focus = std::get_if<FocusEvent>(&event)) scene->NotifyPause(!focus->focused);
    if (std::holds_alternative<QuitEvent>(event)) RequestQuit();
  }
  if (eventHook) eventHook(frameEvents);
}

void Engine::Draw() {
  Sound::Follow(*scene);
  const bool capture = !pictureWanted.empty();
  if (!window->Headless() || capture) {
    const FrameDescription& frame = collector.Collect(*scene, window->PictureSize());
    if (capture) renderer->RequestPicture();
    renderer->Draw(frame);
    if (capture) {
      const Image picture = renderer->TakePicture();
      // A callback may ask for the next frame's picture.
      auto callbacks = std::move(pictureWanted);
      pictureWanted.clear();
      for (auto& done : callbacks) done(picture);
    }
  } else {
    // Nothing is drawn, but the immediate-mode windows still end their frame: their controls are
    // known again by the next frame's order, and what they would have drawn does not pile up.
    std::vector<UiQuad> undrawn;
    Gui::TakeQuads(undrawn);
  }
  collector.FinishFrame(*scene, scene->GetClock().DeltaTime());
}

void Engine::PollReminders() {
  const double now = scene->GetClock().UnscaledTime();
  if (now < nextReminderCheck) return;
  nextReminderCheck = now + kReminderInterval;
  for (const auto& due : notifications->Poll()) {
    if (options.showNotification) {
      options.showNotification(due.notification);
    } else {
      EngineLog::Info("Reminder: " + due.notification.title + ": " + due.notification.message);
    }
  }
}

void Engine::HoldFrameRate() {
  if (options.steppedClock) return;
  using namespace std::chrono;
  const auto frame = duration_cast<steady_clock::duration>(duration<double>(kFrameSeconds));
  nextFrame += frame;
  const auto now = steady_clock::now();
  // After a stall the loop starts counting again from now rather than racing to catch up.
  if (nextFrame < now - frame) {
    nextFrame = now;
    return;
  }
  std::this_thread::sleep_until(nextFrame);
}

}  // namespace nimbrel
