/*
 * Lets one failure line through per quiet period and counts those held back for the next line.
 */
#include "client/net/repeated_failure.h"

namespace nimbrel {

std::optional<std::string> RepeatedFailure::Report(const std::string& text) {
  const auto now = std::chrono::steady_clock::now();
  if (lastReport && now - *lastReport < kQuietTime) {
    ++unreported;
    return std::nullopt;
  }
  std::string line = text;
  if (unreported > 0) line += " (" + std::to_string(unreported) + " more failed since the last report)";
  unreported = 0;
  // Held-back failures leave this time alone, so steady repeats cannot postpone the next line.
  lastReport = now;
  return line;
}

}  // namespace nimbrel
