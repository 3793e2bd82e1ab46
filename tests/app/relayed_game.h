#pragma once
// The whole game in this process against its local server, with a relay between the two on loopback,
// on stepped clocks: what a server that misbehaves does to the game, seen through the real sockets.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "app/client_wiring.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "client/sign_in/stored_account.h"
#include "foundation/scene/registry.h"
#include "manual_clock.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/window/window.h"
#include "relay.h"
#include "server/account_store.h"
#include "server/local_server.h"

namespace nimbrel {

/// A pilot who has flown the lesson, known to the server and stored on the device, so that the
/// hangar's button leads straight into a battle.
inline void StoreVeteranPilot(const std::filesystem::path& folder) {
  server::AccountStore accounts(folder / "server");
  UserConfigClass veteran;
  veteran.CountBattles = 1;
  const auto account = accounts.Register("", veteran);
  const ClientServices services = ClientWiring::MakeServices(DataDirectories::Under(folder));
  StoredAccount(services.preferences, services.secrets).Store(account.id, account.password);
}

/// The named button, once it is there and takes clicks.
inline SceneObject* FindButton(Scene& scene, const char* name) {
  for (SceneObject* object : scene.FindAllNamed(name, false))
    if (auto* button = object->GetComponent<Button>(); button && button->IsInteractable()) return object;
  return nullptr;
}

class RelayedGame {
 public:
  static constexpr int kMinute = 60 * Engine::kFramesPerSecond;

  /// `rules` changes the server's built-in configuration for the test; `limits` are what the server
  /// takes from the game before it closes the connection.
  RelayedGame(const std::filesystem::path& folder, const std::function<void(GameConfigClass&)>& rules,
              server::ServerLimits limits = {}) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    StoreVeteranPilot(folder);
    server::LocalServer::Options serverOptions;
    serverOptions.dataDirectory = folder / "server";
    serverOptions.contentDirectory = std::filesystem::path(NIMBREL_CONTENT);
    serverOptions.clock = serverClock;
    serverOptions.limits = limits;
    auto config = std::make_shared<GameConfigClass>();
    // Battles follow one another: no ship waits to be prepared, none costs energy.
    for (const auto& ship : config->SpaceshipsContainer) {
      ship->PreparationTime = 0;
      ship->EnergyConsumption = 0;
    }
    if (rules) rules(*config);
    serverOptions.gameConfig = std::move(config);
    server = std::make_unique<server::LocalServer>(std::move(serverOptions));
    server->Start();
    relay = std::make_unique<Relay>(server->Port());

    options.headless = true;
    options.dataDir = folder;
    options.serverHost = "127.0.0.1";
    options.serverPort = relay->Port();
    EngineOptions engineOptions;
    engineOptions.dataDirectory = folder;
    engineOptions.window.headless = true;
    engineOptions.steppedClock = std::make_shared<ManualTimeSource>();
    engineOptions.catchSignals = false;
    engineOptions.registerComponents = &ClientWiring::RegisterComponents;
    engineOptions.boot = [this](Engine& booted) {
      ClientWiring::Install(booted, options);
      ClientWiring::UseScenes(booted.GetScene());
      booted.GetScene().LoadScene(0);
    };
    engine = std::make_unique<Engine>(std::move(engineOptions));
  }
  ~RelayedGame() {
    engine.reset();
    relay.reset();
    server.reset();
  }
  RelayedGame(const RelayedGame&) = delete;
  RelayedGame& operator=(const RelayedGame&) = delete;

  bool Start() { return engine->Start(); }
  /// One frame of the game, and as much time on the server's clock.
  void Step() {
    engine->Step();
    serverClock->Advance(kFrame);
  }
  /// Frames until the condition holds, with `pilot` at the controls before each; false after
  /// `frames`. The bundles come over HTTP and the server answers on its own threads: they get a
  /// moment of the machine between frames, which the stepped clock never waits for, and the loading
  /// screen's patience is counted in game time.
  bool Until(const std::function<bool()>& done, int frames, const std::function<void()>& pilot = {},
             std::chrono::microseconds pause = std::chrono::milliseconds(2)) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      if (pilot) pilot();
      Step();
      std::this_thread::sleep_for(pause);
    }
    return done();
  }

  /// Signed in, in the hangar, with the pilot's ship made and the way to battle open.
  bool InHangar() {
    const GameInstance* session = Instance::Get();
    return session && session->ClientState() == ClientStateEnum::SignedIn &&
           Scene::Current().ActiveSceneName().starts_with("Hangar") && Registry::HangarSpaceship() &&
           FindButton(GetScene(), "ToBattle");
  }
  /// The local ship, once the battle has made it.
  PlayerView* LocalShip() {
    const Ref<View> local = Registry::LocalPlayer();
    return local ? dynamic_cast<PlayerView*>(local.Get()) : nullptr;
  }
  bool Flying() {
    const PlayerView* ship = LocalShip();
    return ship && !ship->isStationary;
  }
  /// A click of the left button in the middle of the control, as the pointer would make it.
  void Click(SceneObject& control) {
    // A control made in this frame is laid out in the next: the player sees it only then.
    Step();
    const auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return;
    glm::vec2 middle(0);
    for (const glm::vec3& corner : rect->WorldCorners()) middle += glm::vec2(corner) / 4.0f;
    Window& window = engine->GetWindow();
    window.Supply(MouseMoveEvent{middle});
    window.Supply(MouseButtonEvent{MouseButton::Left, true, middle});
    Step();
    window.Supply(MouseButtonEvent{MouseButton::Left, false, middle});
    Step();
  }
  /// The hangar's way to battle taken, as the server hears of a click on it.
  void ToBattle() { Instance::Get()->DesignEvent("PointerClick_ToBattle"); }

  Scene& GetScene() { return engine->GetScene(); }
  Engine& GetEngine() { return *engine; }
  Relay& GetRelay() { return *relay; }

 private:
  static constexpr std::chrono::milliseconds kFrame{1000 / Engine::kFramesPerSecond};
  Options options;
  std::shared_ptr<server::ManualClock> serverClock = std::make_shared<server::ManualClock>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()));
  std::unique_ptr<server::LocalServer> server;
  std::unique_ptr<Relay> relay;
  std::unique_ptr<Engine> engine;
};

}  // namespace nimbrel
