/*
 * Takes one run of the game from its options to an exit status: it fills the engine's options,
 * hands over a boot callback and runs the engine. The callback starts a local server if the build
 * has one and no server was named, then installs the wiring and loads the first scene. It works by
 * reference on locals declared ahead of the engine, which therefore outlive it.
 */
#include "app/game_run.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/client_wiring.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/storage/built_in_resources.h"

#ifdef NIMBREL_LOCAL_SERVER
#include "server/local_server.h"
#endif

namespace nimbrel {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kFirstScene = 0;

}  // namespace

int RunGame(const Options& given) {
  // A copy, because boot writes the local server's host and port into it before the wiring reads
  // them.
  Options options = given;
#ifdef NIMBREL_LOCAL_SERVER
  // Made before the engine, so that it outlives the game's last goodbye.
  std::unique_ptr<server::LocalServer> local;
#endif
  bool booted = false;

  EngineOptions engineOptions;
  if (options.dataDir) engineOptions.dataDirectory = *options.dataDir;
  engineOptions.window.width = options.windowWidth;
  engineOptions.window.height = options.windowHeight;
  engineOptions.window.fullscreen = options.fullscreen;
  engineOptions.window.headless = options.headless;
  engineOptions.registerComponents = &ClientWiring::RegisterComponents;
  engineOptions.boot = [&](Engine& engine) {
    try {
#ifdef NIMBREL_LOCAL_SERVER
      if (!options.serverHost) {
        server::LocalServer::Options serverOptions;
        serverOptions.dataDirectory = engine.Directories().data / "server";
        auto config = std::make_shared<GameConfigClass>();
        // Laid over before the loopback address is filled in, so the server's configuration keeps
        // the host and port it came with.
        options.ApplyTo(*config);
        serverOptions.gameConfig = config;
        // The content build lies beside the built-in resources.
        serverOptions.contentDirectory = BuiltInResources::Folder().parent_path() / "content";
        local = std::make_unique<server::LocalServer>(std::move(serverOptions));
        local->Start();
        options.serverHost = kLoopback;
        options.serverPort = local->Port();
      }
#else
      if (!options.serverHost)
        throw std::runtime_error("this build has no local server; name one with --server");
#endif
      ClientWiring::Install(engine, options);
      ClientWiring::UseScenes(engine.GetScene());
      engine.GetScene().LoadScene(kFirstScene);
      booted = true;
    } catch (const std::exception& error) {
      std::cerr << "nimbrel: the game cannot start: " << error.what() << std::endl;
      // Caught here, a failure becomes a printed line and a request to quit instead of an
      // exception passing through the engine.
      engine.RequestQuit();
    }
  };

  int status = Engine::kCannotStart;
  {
    Engine engine(std::move(engineOptions));
    status = engine.Run();
  }
  // Whatever status Run gives, a boot that threw leaves `booted` false and reports kCannotStart.
  return booted ? status : Engine::kCannotStart;
}

}  // namespace nimbrel
