#include "client/watchdog/clock_text.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

namespace nimbrel {

std::string DateText(std::chrono::system_clock::time_point moment) {
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03}", local, millis < 0 ? millis + 1000 : millis);
}

std::string SecondsText(std::chrono::duration<double> span) {
  return fmt::format("{:.3f}", span.count());
}

}  // namespace nimbrel
