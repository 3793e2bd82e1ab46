#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace nimbrel {

/// A failure that may come back with every record sent, such as a datagram the network refuses: the
/// first is reported at once, then one line in a while at most, saying how many like it went
/// unreported in between, so that a link that stays broken cannot flood the logs. One thread at a
/// time.
class RepeatedFailure {
 public:
  static constexpr std::chrono::seconds kQuietTime{60};

  /// The line to report for this failure now, or nothing while failures repeat within the quiet time.
  std::optional<std::string> Report(const std::string& text);

 private:
  std::optional<std::chrono::steady_clock::time_point> lastReport;
  int64_t unreported = 0;
};

}  // namespace nimbrel
