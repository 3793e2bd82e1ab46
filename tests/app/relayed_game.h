#pragma once
// The whole game against its local server with a relay between the two on loopback: what a server that
// misbehaves, or a connection that is cut, does to the game, seen through the real sockets.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/scene/registry.h"
#include "platform/scene/scene.h"
#include "whole_game.h"

namespace nimbrel {

/// A veteran pilot's game whose battles follow one another: no ship waits to be prepared, none costs
/// energy.
class RelayedGame : public WholeGame {
 public:
  /// `rules` changes the server's built-in configuration for the test; `limits` are what the server
  /// takes from the game before it closes the connection.
  RelayedGame(const std::filesystem::path& folder, const std::function<void(GameConfigClass&)>& rules,
              server::ServerLimits limits = {})
      : WholeGame(Veteran(folder), Rules(rules), GameLink{true, limits}) {}

  /// Frames until the condition holds, with `pilot` at the controls before each; false after
  /// `frames`. The server gets a longer moment between frames than in a plain game, as the relay
  /// passes everything on.
  bool Until(const std::function<bool()>& done, int frames, const std::function<void()>& pilot = {},
             std::chrono::microseconds pause = std::chrono::milliseconds(2)) {
    return WholeGame::Until(done, frames, pilot, pause);
  }

  /// Signed in, in the hangar, with the pilot's ship made and the way to battle open.
  bool InHangar() {
    const GameInstance* session = Instance::Get();
    return session && session->ClientState() == ClientStateEnum::SignedIn &&
           Scene::Current().ActiveSceneName().starts_with("Hangar") && Registry::HangarSpaceship() &&
           Button("ToBattle");
  }
  /// The local ship, once the battle has made it.
  PlayerView* LocalShip() {
    const Ref<View> local = Registry::LocalPlayer();
    return local ? dynamic_cast<PlayerView*>(local.Get()) : nullptr;
  }
  /// A click of the left button in the middle of the control, as the pointer would make it; a control
  /// made in this frame is laid out in the next, and the player sees it only then.
  void Click(SceneObject& control) {
    Step();
    ClickAt(CentreOf(control));
  }
  /// The hangar's way to battle taken, as the server hears of a click on it.
  void ToBattle() { Instance::Get()->DesignEvent("PointerClick_ToBattle"); }

 private:
  static const std::filesystem::path& Veteran(const std::filesystem::path& folder) {
    StoreVeteranPilot(folder);
    return folder;
  }
  static std::shared_ptr<GameConfigClass> Rules(const std::function<void(GameConfigClass&)>& change) {
    auto config = std::make_shared<GameConfigClass>();
    for (const auto& ship : config->SpaceshipsContainer) {
      ship->PreparationTime = 0;
      ship->EnergyConsumption = 0;
    }
    if (change) change(*config);
    return config;
  }
};

}  // namespace nimbrel
