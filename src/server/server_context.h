#pragma once

#include <memory>

#include "foundation/config/game_config.h"
#include "server/server_limits.h"

namespace nimbrel::server {

class AccountStore;
class HandlerTable;
class ServerClock;
struct AssetCatalogue;

/// What every session of one server shares. The game configuration is the server's own copy: it is
/// pushed to every pilot and gives every rule its numbers, and nothing changes it while the server
/// runs, so its threads may read it at once.
struct ServerContext {
  std::shared_ptr<GameConfigClass> config;
  /// The configuration's connection settings, or the built-in ones when it has none.
  std::shared_ptr<const ConnectionClass> connection;
  AccountStore& accounts;
  const ServerClock& clock;
  const AssetCatalogue& assets;
  const HandlerTable& handlers;
  ServerLimits limits;
};

}  // namespace nimbrel::server
