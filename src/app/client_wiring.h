#pragma once

#include "app/options.h"
#include "client/host/client_hooks.h"
#include "client/host/client_services.h"
#include "platform/scene/scene.h"
#include "platform/storage/data_directories.h"

namespace nimbrel {

/// How the game is put together for one run: the device services under its data directories, the hooks
/// through which the client reaches the parts above it, the route and component tables, and the first
/// scene, which holds the host.
namespace ClientWiring {

/// The name of the first scene, index 0, which every restart loads again.
constexpr const char* kBootScene = "Boot";

ClientServices MakeServices(const DataDirectories& directories, const Options& options);
ClientHooks MakeHooks(const Options& options);
/// Sets the services and hooks, installs the route tables and registers the component classes.
void Install(const DataDirectories& directories, const Options& options);
/// Lets the scene load the first scene by its index.
void UseScenes(Scene& scene);

}  // namespace ClientWiring
}  // namespace nimbrel
