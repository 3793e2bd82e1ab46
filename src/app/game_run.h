#pragma once

#include <atomic>

#include "app/options.h"

namespace nimbrel {

/// One run of the game with these options until `quit` is set: the data directories, the local server
/// when no server is named, the wiring, and the frame loop. Returns the process's exit status.
int RunGame(const Options& options, const std::atomic<bool>& quit);

}  // namespace nimbrel
