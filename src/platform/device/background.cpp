/*
 * Runs the window's hook if one is set, and otherwise warns and returns false.
 */
#include "platform/device/background.h"

#include "platform/core/engine_log.h"

namespace nimbrel {

bool WindowBackground::MoveToBackground() {
  if (!hook) {
    EngineLog::Warning("The game cannot move to the background: there is no window");
    return false;
  }
  hook();
  return true;
}

}  // namespace nimbrel
