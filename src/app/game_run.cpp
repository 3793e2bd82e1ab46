#include "app/game_run.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/client_wiring.h"
#include "app/frame_loop.h"
#include "client/host/client_services.h"
#include "platform/core/engine_log.h"
#include "platform/net/http_client.h"
#include "platform/scene/scene.h"
#include "platform/storage/data_directories.h"

#ifdef NIMBREL_LOCAL_SERVER
#include "server/local_server.h"
#endif

namespace nimbrel {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kCannotStart = 1;

}  // namespace

int RunGame(const Options& given, const std::atomic<bool>& quit) {
  Options options = given;
  DataDirectories directories;
  try {
    directories =
        options.dataDir ? DataDirectories::Under(*options.dataDir) : DataDirectories::FromEnvironment();
    directories.Create();
  } catch (const std::exception& error) {
    std::cerr << "nimbrel: cannot make the data directories: " << error.what() << std::endl;
    return kCannotStart;
  }
  EngineLog::OpenFile((directories.state / "engine.log").string());

#ifdef NIMBREL_LOCAL_SERVER
  std::unique_ptr<server::LocalServer> local;
  if (!options.serverHost) {
    server::LocalServer::Options serverOptions;
    serverOptions.dataDirectory = directories.data / "server";
    auto config = std::make_shared<GameConfigClass>();
    options.ApplyTo(*config);
    serverOptions.gameConfig = config;
    try {
      local = std::make_unique<server::LocalServer>(std::move(serverOptions));
      local->Start();
    } catch (const std::exception& error) {
      std::cerr << "nimbrel: the local server cannot start: " << error.what() << std::endl;
      return kCannotStart;
    }
    options.serverHost = kLoopback;
    options.serverPort = local->Port();
  }
#else
  if (!options.serverHost) {
    std::cerr << "nimbrel: this build has no local server; name one with --server HOST[:PORT]" << std::endl;
    return kCannotStart;
  }
#endif

  ClientWiring::Run run;
  try {
    run = ClientWiring::Install(directories, options);
  } catch (const std::exception& error) {
    std::cerr << "nimbrel: " << error.what() << std::endl;
    return kCannotStart;
  }
  {
    Scene scene;
    ClientWiring::UseScenes(scene);
    scene.LoadScene(0);
    FrameLoop().Run(scene, quit, [&run] { run.Poll(); });
    scene.NotifyQuit();
  }
  EngineLog::CloseFile();
  return 0;
}

}  // namespace nimbrel
