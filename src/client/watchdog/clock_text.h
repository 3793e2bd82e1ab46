#pragma once

#include <chrono>
#include <string>

namespace nimbrel {

/// A wall-clock moment as the watchdogs' log lines show it: local time, "yyyy-MM-dd HH:mm:ss.fff".
std::string DateText(std::chrono::system_clock::time_point moment);
/// A span as seconds with three decimals.
std::string SecondsText(std::chrono::duration<double> span);

}  // namespace nimbrel
