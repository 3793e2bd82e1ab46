#pragma once

#include <memory>

#include "app/options.h"
#include "client/host/client_hooks.h"
#include "client/host/client_services.h"
#include "platform/scene/scene.h"
#include "platform/storage/data_directories.h"

namespace nimbrel {

class BundleCache;

/// How the game is put together for one run: the device services under its data directories, the hooks
/// through which the client reaches the parts above it, the route and component tables, and the first
/// scene, which holds the host.
namespace ClientWiring {

/// The name of the first scene, index 0, which every restart loads again.
constexpr const char* kBootScene = "Boot";

/// What the wiring made for the run and the frame loop keeps up to date.
struct Run {
  std::shared_ptr<const ClientServices> services;
  std::unique_ptr<BundleCache> bundles;

  Run();
  Run(Run&&) noexcept;
  Run& operator=(Run&&) noexcept;
  ~Run();
  /// Between frames: the downloads and the bundle cache.
  void Poll() const;
};

ClientServices MakeServices(const DataDirectories& directories, const Options& options);
ClientHooks MakeHooks(const Options& options);
/// Sets the services and hooks, installs the route tables and registers the component classes. The
/// run must outlive every scene of it.
Run Install(const DataDirectories& directories, const Options& options);
/// Lets the scene load the first scene by its index.
void UseScenes(Scene& scene);

}  // namespace ClientWiring
}  // namespace nimbrel
