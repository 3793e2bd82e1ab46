/*
 * Gives the network client usable settings and buffer sizes, falling back to built-in values when
 * the configuration lacks them.
 */
#include "client/net/connection_settings.h"

#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"

namespace nimbrel {

std::shared_ptr<const ConnectionClass> CurrentConnectionSettings() {
  const std::shared_ptr<GameConfigClass> config = ConfigProvider::GetGameConfig();
  if (config && config->Connection) return config->Connection;
  // Built once, on the first fallback, even when several threads arrive together.
  static const auto builtIn = std::make_shared<const ConnectionClass>();
  return builtIn;
}

size_t BufferSize(int32_t configured, int32_t builtIn) {
  // Tested before the cast: -1 would otherwise become an enormous size_t.
  if (configured > 0) return static_cast<size_t>(configured);
  static Logger log = Logger::Get("FramingClient");
  log.w("A buffer of ", configured, " bytes cannot be made; using ", builtIn);
  return static_cast<size_t>(builtIn);
}

}  // namespace nimbrel
