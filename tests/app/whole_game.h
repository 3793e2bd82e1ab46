#pragma once
// The whole game inside a test's own process: the engine with the game's wiring and scenes, headless on
// a stepped clock, against a server on this machine; and a pilot who has flown the lesson.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/client_wiring.h"
#include "app/options.h"
#include "client/sign_in/stored_account.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "server/account_store.h"

namespace nimbrel::testing {

/// A pilot who has flown the lesson, known to the server whose accounts lie under `folder`/server and
/// stored on the device whose data lie in `folder`, so that To Battle leads straight into a battle.
inline void StoreVeteranPilot(const std::filesystem::path& folder) {
  server::AccountStore accounts(folder / "server");
  UserConfigClass veteran;
  veteran.CountBattles = 1;
  const auto account = accounts.Register("", veteran);
  const ClientServices services = ClientWiring::MakeServices(DataDirectories::Under(folder));
  StoredAccount(services.preferences, services.secrets).Store(account.id, account.password);
}

/// The engine's options for the game, headless on a stepped clock, writing under `data` and playing
/// against the server on `port` of this machine.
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
