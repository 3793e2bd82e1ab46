#pragma once

#include <string>

#include "foundation/log/logger.h"

namespace nimbrel::server {

/// A logger of the server's own. Its lines go to the console and the engine's log but never to the
/// session's server sink: inside the game's process that sink sends lines to this very server, and a
/// server that logged what it received would feed itself.
inline Logger ServerLogger(std::string name) {
  LogConfigClass config;
  config.EnableWriteToServer = false;
  return Logger(std::move(name), config);
}

}  // namespace nimbrel::server
