/*
 * Switches both logs off once per process: the static's initializer runs on the first call, and
 * later calls skip it.
 */
#include "fuzz/fuzz_refusal.h"

#include <string_view>

#include "foundation/log/logger.h"
#include "platform/core/engine_log.h"

namespace nimbrel::FuzzInputs {

void Quiet() {
  static const bool quiet = [] {
    Logger::Disabled = true;
    EngineLog::SetHook([](LogSeverity, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
}

}  // namespace nimbrel::FuzzInputs
