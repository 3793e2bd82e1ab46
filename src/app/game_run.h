#pragma once

#include "app/options.h"

namespace nimbrel {

/// One run of the game with these options: the engine with its window (or none), the local server when
/// no server is named, the wiring, and the frames until the player quits. Returns the process's exit
/// status.
int RunGame(const Options& options);

}  // namespace nimbrel
