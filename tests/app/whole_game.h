#pragma once
// The whole game in this process against its local server over loopback sockets, on a stepped clock:
// the game's own wiring, scenes and bundles, with the player's keys and mouse handed to its window as
// the device would hand them. The server's clock moves on with the game's frames. Every line the game
// and the server log goes to one file, so that a test can tell whether anything went wrong on the way.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/client_wiring.h"
#include "app/options.h"
#include "battle/beacon.h"
#include "battle/player.h"
#include "battle_view/beacons/beacon_view.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "client/sign_in/stored_account.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "manual_clock.h"
#include "platform/components/screen.h"
#include "platform/core/engine_log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/image_codec.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/ui_text.h"
#include "platform/window/window.h"
#include "relay.h"
#include "server/account_store.h"
#include "server/local_server.h"

namespace nimbrel {

/// A pilot who has flown the lesson, known to the server and stored on the device of a game played in
/// `folder`, so that the hangar's button leads straight into a battle.
inline void StoreVeteranPilot(const std::filesystem::path& folder) {
  server::AccountStore accounts(folder / "server");
  UserConfigClass veteran;
  veteran.CountBattles = 1;
  const auto account = accounts.Register("", veteran);
  const ClientServices services = ClientWiring::MakeServices(DataDirectories::Under(folder / "player"));
  StoredAccount(services.preferences, services.secrets).Store(account.id, account.password);
}

/// The named button, once it is there and takes clicks.
inline SceneObject* FindButton(Scene& scene, const std::string& name) {
  for (SceneObject* object : scene.FindAllNamed(name, false))
    if (auto* button = object->GetComponent<Button>(); button && button->IsInteractable()) return object;
  return nullptr;
}

/// How a game reaches its server: straight, or through a relay that can cut the connection and slip
/// records in, under the server's own limits on what it takes from the game.
struct GameLink {
  bool relayed = false;
  std::optional<server::ServerLimits> limits;
  /// The content the server hands out; the built content when none.
  std::optional<std::filesystem::path> content;
};

/// One player's device with the game on it, and the server it plays against.
class WholeGame {
 public:
  static constexpr int kSecond = Engine::kFramesPerSecond;
  static constexpr int kMinute = 60 * kSecond;

  /// `rules` are the server's numbers; the built-in ones when null.
  explicit WholeGame(const std::filesystem::path& folder, std::shared_ptr<GameConfigClass> rules = nullptr,
                     GameLink link = {})
      : folder(folder) {
    server::LocalServer::Options serverOptions;
    serverOptions.dataDirectory = folder / "server";
    serverOptions.contentDirectory = link.content.value_or(std::filesystem::path(NIMBREL_CONTENT));
    serverOptions.clock = serverClock;
    if (rules) serverOptions.gameConfig = std::move(rules);
    if (link.limits) {
      serverOptions.limits = *link.limits;
    } else {
      // The game runs here many times faster than on a device, and sends its log lines as fast.
      serverOptions.limits.recordsPerSecond = 1e9;
      serverOptions.limits.recordBurst = 1e9;
    }
    server = std::make_unique<server::LocalServer>(std::move(serverOptions));
    server->Start();
    if (link.relayed) relay = std::make_unique<Relay>(server->Port());

    options.headless = true;
    options.dataDir = folder / "player";
    options.serverHost = "127.0.0.1";
    options.serverPort = relay ? relay->Port() : server->Port();
    EngineOptions engineOptions;
    engineOptions.dataDirectory = folder / "player";
    engineOptions.window.headless = true;
    // Pictures for a person to look at can be taken at another screen size: NIMBREL_SCREENS_SIZE=WxH.
    if (const char* size = std::getenv("NIMBREL_SCREENS_SIZE"))
      std::sscanf(size, "%dx%d", &engineOptions.window.width, &engineOptions.window.height);
    engineOptions.steppedClock = std::make_shared<ManualTimeSource>();
    engineOptions.catchSignals = false;
    engineOptions.registerComponents = &ClientWiring::RegisterComponents;
    engineOptions.boot = [this](Engine& booted) {
      ClientWiring::Install(booted, options);
      ClientWiring::UseScenes(booted.GetScene());
      booted.GetScene().LoadScene(0);
    };
    engine = std::make_unique<Engine>(std::move(engineOptions));
    // The engine's own file is capped and turned over; the test's holds the whole game.
    EngineLog::OpenFile(LogPath().string(), std::numeric_limits<size_t>::max());
  }
  ~WholeGame() {
    engine.reset();
    relay.reset();
    server.reset();
    EngineLog::CloseFile();
  }
  WholeGame(const WholeGame&) = delete;
  WholeGame& operator=(const WholeGame&) = delete;

  /// Starts the game. The engine opens its own capped log as it starts; the test's file goes on
  /// taking every line after that.
  bool Start() {
    const bool started = engine->Start();
    EngineLog::OpenFile(LogPath().string(), std::numeric_limits<size_t>::max());
    return started;
  }

  /// One frame of the game, and as much time on the server's clock.
  void Step() {
    engine->Step();
    serverClock->Advance(kFrame);
  }
  /// Frames until the condition holds, steering with `pilot` before each; false after `frames`.
  bool Until(const std::function<bool()>& done, int frames, const std::function<void()>& pilot = {}) {
    return Until(done, frames, pilot, std::chrono::microseconds(100));
  }
  /// While bundles download, the game's clock keeps close to the machine's, as the loading screen's
  /// patience is counted in game time.
  bool Loading(const std::function<bool()>& done, int frames = 5 * kMinute) {
    return Until(done, frames, {}, std::chrono::microseconds(4000));
  }
  bool Until(const std::function<bool()>& done, int frames, const std::function<void()>& pilot,
             std::chrono::microseconds pause) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      if (pilot) pilot();
      Step();
      // The bundles come over HTTP and the server answers on its own threads: they get a moment of
      // the machine between frames, which the stepped clock never waits for.
      std::this_thread::sleep_for(pause);
    }
    return done();
  }
  void Frames(int count) {
    Until([] { return false; }, count);
  }

  // The player's hands.

  void Hold(Key key, bool down) {
    if (Input::Current().GetKey(key) != down) engine->GetWindow().Supply(KeyEvent{key, down, false});
  }
  void ReleaseAll() {
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space}) Hold(key, false);
    Stick(glm::vec2(0));
  }
  /// Pushes the left stick, as a pad in the player's hands would, for the turns too fine for the keys.
  void Stick(glm::vec2 push) {
    Window& window = engine->GetWindow();
    if (push.x != stick.x) window.Supply(GamepadAxisEvent{0, push.x});
    if (push.y != stick.y) window.Supply(GamepadAxisEvent{1, push.y});
    stick = push;
  }
  /// A press and release of the left button at that point of the screen.
  void ClickAt(glm::vec2 at) {
    Window& window = engine->GetWindow();
    window.Supply(MouseMoveEvent{at});
    window.Supply(MouseButtonEvent{MouseButton::Left, true, at});
    Step();
    window.Supply(MouseButtonEvent{MouseButton::Left, false, at});
    Step();
  }
  /// A click in the middle of the control, once it shows and has come to rest; false when it never
  /// shows.
  bool Click(const std::string& name) {
    if (!Loading([&] { return Showing(name); })) return false;
    // A panel that slides in is let come to rest, and a button takes a click only a while after the
    // last one.
    Frames(kFramesBetweenClicks);
    if (!Showing(name)) return false;
    ClickAt(CentreOf(*Find(name)));
    Frames(kFramesBetweenClicks);
    return true;
  }

  // What the player sees.

  Scene& GetScene() { return engine->GetScene(); }
  Engine& GetEngine() { return *engine; }
  SceneObject* Find(const std::string& name) { return GetScene().Find(name); }
  static glm::vec2 CentreOf(const SceneObject& control) {
    const auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return glm::vec2(-1);
    const auto corners = rect->WorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }
  static bool OnScreen(glm::vec2 at) {
    return at.x > 0 && at.y > 0 && at.x < static_cast<float>(Screen::Width()) &&
           at.y < static_cast<float>(Screen::Height());
  }
  /// Whether the control is active and lies on the screen (a hidden panel is parked far off it).
  bool Showing(const std::string& name) {
    SceneObject* control = Find(name);
    return control && control->IsActiveInHierarchy() && OnScreen(CentreOf(*control));
  }
  /// The first text at or under the object, as it reads on the screen.
  std::string TextOf(const std::string& name) {
    SceneObject* object = Find(name);
    const UiText* text = object ? object->GetComponentInChildren<UiText>(true) : nullptr;
    return text ? text->Text() : "";
  }
  /// The named button, once it is there and takes clicks.
  SceneObject* Button(const std::string& name) { return FindButton(GetScene(), name); }
  bool InScene(const std::string& scene) { return GetScene().ActiveSceneName() == scene; }

  std::shared_ptr<UserConfigClass> User() const {
    const GameInstance* session = Instance::Get();
    return session ? session->UserConfig() : nullptr;
  }

  // The battle.

  SceneObject* Ship() const {
    const Ref<View> local = Registry::LocalPlayer();
    return local ? &local->Object() : nullptr;
  }
  std::shared_ptr<Player> Pilot() const {
    const Ref<View> local = Registry::LocalPlayer();
    auto* view = local ? dynamic_cast<PlayerView*>(local.Get()) : nullptr;
    return view ? view->player : nullptr;
  }
  /// Whether the local ship is in the battle and under the player's hands.
  bool Flying() const {
    const auto pilot = Pilot();
    const auto* view = Ship() ? Ship()->GetComponent<PlayerView>() : nullptr;
    return pilot && view && !view->isStationary && !pilot->Destroyed();
  }

  /// Turns the ship until the point lies under the cross-hair, in the middle of the battle camera's
  /// view; fires while it does when `fire` is set.
  void SteerTowards(glm::vec3 point, bool fire) {
    Stick(glm::vec2(0));
    SceneObject* eye = Registry::MainCamera().Get();
    if (!eye) return;
    const glm::vec3 toward = glm::inverse(eye->Rotation()) * (point - eye->Position());
    const float length = glm::length(toward);
    if (length < 1e-3f) return;
    const glm::vec3 aim = toward / length;
    constexpr float kSlack = 0.02f;
    // The trigger is held while the ship sweeps across the sight, as a player would hold it.
    const bool inSight = aim.z > 0.97f;
    const bool behind = aim.z < 0;
    Hold(Key::Right, aim.x > kSlack || (behind && aim.x >= 0));
    Hold(Key::Left, aim.x < -kSlack || (behind && aim.x < 0));
    Hold(Key::Up, aim.y > kSlack || (behind && aim.y >= 0));
    Hold(Key::Down, aim.y < -kSlack || (behind && aim.y < 0));
    Hold(Key::Space, fire && inSight);
  }

  /// The nearest registered object of the list that `wanted` accepts.
  template <class List, class Wanted>
  SceneObject* Nearest(const List& list, Wanted wanted) const {
    SceneObject* ship = Ship();
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& [object, view] : list) {
      if (!object || !view || !ship || !object->IsActiveInHierarchy() || !wanted(*view)) continue;
      const float distance = glm::distance(object->Position(), ship->Position());
      if (distance < bestDistance) best = object.Get(), bestDistance = distance;
    }
    return best;
  }
  SceneObject* NearestEnemy() const {
    const auto pilot = Pilot();
    return Nearest(Registry::Players(), [&](View& view) {
      const auto* ship = dynamic_cast<PlayerView*>(&view);
      return pilot && ship && ship->player && !ship->player->Destroyed() &&
             ship->player->TeamId() != pilot->TeamId();
    });
  }
  /// The nearest beacon that the pilot's team does not hold.
  SceneObject* NearestBeaconToTake() const {
    const auto pilot = Pilot();
    return Nearest(Registry::Beacons(), [&](View& view) {
      const auto* standing = dynamic_cast<BeaconView*>(&view);
      return pilot && standing && standing->beacon && standing->beacon->TeamId() != pilot->TeamId();
    });
  }

  /// Closes on the enemy, holding it in the middle of the view with small pushes of the stick, where
  /// the sight locks on and the cross-hair settles on it; the trigger is held while the enemy is in range,
  /// locked or dead ahead. Too close, the ship's own body is in the way of the sight, so it breaks off and
  /// comes round again. With `holdFire` it only closes.
  void Attack(SceneObject& enemy, bool locked, bool holdFire = false) {
    SceneObject* ship = Ship();
    SceneObject* eye = Registry::MainCamera().Get();
    if (!ship || !eye) return;
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) Hold(key, false);
    constexpr float kTooClose = 12;
    constexpr float kInRange = 90;
    const glm::vec3 from = ship->Position();
    const float distance = glm::distance(enemy.Position(), from);
    const glm::vec3 point = distance < kTooClose ? from + (from - enemy.Position()) : enemy.Position();
    glm::vec3 aim = glm::inverse(eye->Rotation()) * (point - eye->Position());
    if (glm::length(aim) < 1e-3f) return;
    aim = glm::normalize(aim);
    // Proportional pushes, full when the point is behind; small errors are left to the sight. Behind,
    // the ship pitches as well as turns: a turn alone never brings round a nose that points straight
    // up or down, as it does when the ship is pressed against the arena's ceiling or floor.
    constexpr float kGain = 6;
    glm::vec2 push =
        aim.z < 0 ? glm::vec2(aim.x >= 0 ? 1 : -1, aim.y >= 0 ? 1 : -1) : glm::vec2(aim.x, aim.y) * kGain;
    push = glm::clamp(push, glm::vec2(-1), glm::vec2(1));
    Stick(push);
    // A beam or a shot along the nose can hit without the lock, so the trigger is also held while the
    // enemy is dead ahead.
    constexpr float kDeadAhead = 0.99f;
    Hold(Key::Space,
         !holdFire && (locked || aim.z > kDeadAhead) && distance < kInRange && distance >= kTooClose);
  }

  /// Writes the screen as the player sees it now to a PNG file; false when no picture came.
  bool Capture(const std::filesystem::path& file) {
    bool taken = false;
    engine->CapturePicture([&](const Image& picture) {
      const std::vector<uint8_t> png = ImageCodec::EncodePng(picture);
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      taken = true;
    });
    for (int frame = 0; frame < kFramesForAPicture && !taken; ++frame) Step();
    return taken;
  }

  // The log.

  std::filesystem::path LogPath() const { return folder / "whole-game.log"; }
  /// The logged lines that begin with one of the labels ("Error", "Exception", "Warning").
  std::vector<std::string> Logged(const std::vector<std::string>& labels) const {
    std::vector<std::string> found;
    std::ifstream file(LogPath());
    for (std::string line; std::getline(file, line);) {
      for (const std::string& label : labels)
        if (line.rfind(label + ": ", 0) == 0) found.push_back(line);
    }
    return found;
  }
  /// What went wrong on the way: every error and exception logged.
  std::vector<std::string> Failures() const { return Logged({"Error", "Exception"}); }
  /// How often the text stands in everything logged so far.
  size_t LoggedTimes(const std::string& text) const {
    std::ifstream file(LogPath());
    const std::string logged{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    size_t count = 0;
    for (size_t at = logged.find(text); at != std::string::npos; at = logged.find(text, at + text.size()))
      ++count;
    return count;
  }

  server::LocalServer& Server() { return *server; }
  /// The relay between the game and its server; only for a game made relayed.
  Relay& GetRelay() { return *relay; }

 private:
  static constexpr std::chrono::milliseconds kFrame{1000 / Engine::kFramesPerSecond};
  static constexpr int kFramesBetweenClicks = 40;
  static constexpr int kFramesForAPicture = 10;

  std::filesystem::path folder;
  Options options;
  std::shared_ptr<server::ManualClock> serverClock = std::make_shared<server::ManualClock>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()));
  std::unique_ptr<server::LocalServer> server;
  std::unique_ptr<Relay> relay;
  std::unique_ptr<Engine> engine;
  glm::vec2 stick{0};
};

}  // namespace nimbrel

namespace nimbrel::testing {

/// The engine's options for the game, headless on a stepped clock, writing under `data` and playing
/// against the server on `port` of this machine: for a test that drives the engine itself.
inline EngineOptions WholeGameOptions(const std::filesystem::path& data, uint16_t port) {
  EngineOptions options;
  options.dataDirectory = data;
  options.window.headless = true;
  options.steppedClock = std::make_shared<ManualTimeSource>();
  options.catchSignals = false;
  options.registerComponents = &ClientWiring::RegisterComponents;
  options.boot = [port](Engine& running) {
    Options game;
    game.headless = true;
    game.serverHost = "127.0.0.1";
    game.serverPort = port;
    ClientWiring::Install(running, game);
    ClientWiring::UseScenes(running.GetScene());
    running.GetScene().LoadScene(0);
  };
  return options;
}

}  // namespace nimbrel::testing
