#pragma once
// How the hangar's screens write times and statistics.

#include <cstdint>
#include <string>

namespace nimbrel::HangarText {

/// "MM:SS" of the minutes and seconds within the hour of a number of seconds.
std::string MinutesSeconds(int64_t seconds);
/// "HH:MM:SS" of the hours within the day, minutes and seconds of a number of seconds.
std::string HoursMinutesSeconds(int64_t seconds);
/// Rounded to the nearest whole number, halves to the even one, written without a fraction.
std::string Rounded(float value);
/// value / maximum, or 0 when the maximum is 0 or either is not a number.
float Ratio(float value, float maximum);

}  // namespace nimbrel::HangarText
