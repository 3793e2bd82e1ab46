// The game in its window against a local server whose configuration draws the pilots' debug window and
// always shows the camera buttons, with a pilot who has flown the lesson, so that a person can go to
// battle, switch the camera to an AI ship, look at the window and press its buttons: not run by ctest.
//
//   nimbrel-ai-debug-game DATA_DIR [WIDTHxHEIGHT]

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/client_wiring.h"
#include "app/game_run.h"
#include "app/options.h"
#include "client/sign_in/stored_account.h"
#include "foundation/config/game_config.h"
#include "server/account_store.h"
#include "server/local_server.h"

using namespace nimbrel;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: nimbrel-ai-debug-game DATA_DIR [WIDTHxHEIGHT]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  Options options;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &options.windowWidth, &options.windowHeight) != 2) {
    std::fprintf(stderr, "the window is WIDTHxHEIGHT\n");
    return 2;
  }
  const ClientServices services = ClientWiring::MakeServices(DataDirectories::Under(folder));
  StoredAccount stored(services.preferences, services.secrets);
  if (!stored.HasId()) {
    server::AccountStore accounts(folder / "server");
    UserConfigClass veteran;
    veteran.CountBattles = 1;
    const auto account = accounts.Register("", veteran);
    stored.Store(account.id, account.password);
  }

  auto rules = std::make_shared<GameConfigClass>();
  rules->PerfCollector->GuiEnabled = true;
  rules->BattleCamera->AlwaysShowChangeButtons = true;
  server::LocalServer::Options serverOptions;
  serverOptions.dataDirectory = folder / "server";
  serverOptions.contentDirectory = NIMBREL_CONTENT;
  serverOptions.gameConfig = rules;
  server::LocalServer local(std::move(serverOptions));
  local.Start();

  options.dataDir = folder;
  options.serverHost = "127.0.0.1";
  options.serverPort = local.Port();
  return RunGame(options);
}
