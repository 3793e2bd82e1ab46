#pragma once

#include <memory>

#include "foundation/config/session_config.h"

namespace nimbrel {

/// The connection settings of the game configuration current at this moment. The server may replace
/// the configuration while the sender threads read it; each call hands out one whole record. A tree
/// whose connection settings did not decode answers with the built-in ones.
std::shared_ptr<const ConnectionClass> CurrentConnectionSettings();

/// A buffer size from the settings, or the built-in one when the server's value cannot size a buffer.
size_t BufferSize(int32_t configured, int32_t builtIn);

}  // namespace nimbrel
