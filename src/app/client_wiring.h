#pragma once

#include "app/options.h"
#include "client/host/client_hooks.h"
#include "client/host/client_services.h"
#include "platform/scene/scene.h"
#include "platform/storage/data_directories.h"

namespace nimbrel {

class Engine;

/// How the game is put together for one run: the device services under its data directories, the hooks
/// through which the client reaches the parts above it, the registry's and the asset loader's hooks,
/// the route and component tables, and the first scene, which holds the host.
namespace ClientWiring {

/// The name of the first scene, index 0, which every restart loads again.
constexpr const char* kBootScene = "Splash";
/// The game's scenes in their order, each a built-in resource under "Scenes/".
inline constexpr const char* kScenes[] = {"Splash", "HangarEarth", "HangarRed", "Battle", "BattleTutorial"};

/// The services the engine does not already own: preferences, secrets, the games service, analytics.
ClientServices MakeServices(const DataDirectories& directories);
ClientHooks MakeHooks(const Options& options);
/// The game's component classes; the engine registers its own first.
void RegisterComponents();
/// Sets every service and hook for a run of the engine, and installs the route tables.
void Install(Engine& engine, const Options& options);
/// Lets the scene load the first scene by its index.
void UseScenes(Scene& scene);

}  // namespace ClientWiring
}  // namespace nimbrel
