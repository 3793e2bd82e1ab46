/*
 * Formats times and statistics as text, dropping whatever exceeds the largest unit shown.
 */
#include "hangar/hangar_text.h"

#include <cmath>
#include <cstdio>

namespace nimbrel::HangarText {
namespace {
constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

std::string TwoDigits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}
}  // namespace

// 3725 seconds give "02:05": the full hour is dropped.
std::string MinutesSeconds(int64_t seconds) {
  return TwoDigits(seconds % kHour / kMinute) + ":" + TwoDigits(seconds % kMinute);
}

// 90061 seconds give "01:01:01": the full day is dropped.
std::string HoursMinutesSeconds(int64_t seconds) {
  return TwoDigits(seconds % kDay / kHour) + ":" + MinutesSeconds(seconds);
}

std::string Rounded(float value) {
  // Infinity and not-a-number have no integer value, so converting them below would be undefined.
  if (!std::isfinite(value)) return "0";
  const double rounded = std::nearbyint(static_cast<double>(value));
  return std::to_string(static_cast<long long>(rounded));
}

float Ratio(float value, float maximum) {
  if (maximum == 0 || std::isnan(value) || std::isnan(maximum)) return 0;
  return value / maximum;
}

}  // namespace nimbrel::HangarText
