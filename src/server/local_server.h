#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/asset_catalogue.h"
#include "server/server_limits.h"

namespace nimbrel {
struct GameConfigClass;
}

namespace nimbrel::server {

class ServerClock;

/// The server the game plays against on one machine. It listens on loopback only, TCP and UDP on one
/// port, keeps its accounts in its data folder and carries each client from the hello through sign-in
/// to the hangar, speaking nothing but the wire protocol. Every rule takes its numbers from the game
/// configuration it was made with; its clock can be supplied. Its threads are its own and are joined
/// when it stops.
class LocalServer {
 public:
  struct Options {
    /// Where the accounts file lives; made when missing.
    std::filesystem::path dataDirectory;
    /// The configuration pushed to every pilot; the built-in one when empty.
    std::shared_ptr<const GameConfigClass> gameConfig;
    /// The server's time; the machine's clock when empty.
    std::shared_ptr<const ServerClock> clock;
    AssetCatalogue assets = AssetCatalogue::BuiltIn();
    /// The content build's folder (manifest.json and the bundles), served over HTTP on loopback; the
    /// configuration pushed to every pilot then names its manifest. Nothing is served when empty.
    std::optional<std::filesystem::path> contentDirectory;
    ServerLimits limits;
  };

  /// Opens the accounts; throws when they can be neither read nor set aside.
  explicit LocalServer(Options options);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  /// Listens on `port`, or on a free port for 0, and starts serving. Throws std::system_error when
  /// the port is taken.
  void Start(uint16_t port = 0);
  /// The port it listens on, for TCP and UDP alike; 0 before Start.
  uint16_t Port() const;
  /// The address of the manifest it serves; empty when it serves no content.
  std::string ManifestUrl() const;
  /// Closes every connection and joins the threads; also done by the destructor.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace nimbrel::server
