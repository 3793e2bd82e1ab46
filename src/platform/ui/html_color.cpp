/*
 * Turns the hexadecimal digits after '#' into channels from 0 to 1, and gives nothing as soon as a
 * character does not fit.
 */
#include "platform/ui/html_color.h"

#include <cstdint>
#include <vector>

namespace nimbrel {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  const std::string_view digits = text.substr(1);
  const bool shortForm = digits.size() == 3 || digits.size() == 4;
  // Only 3, 4, 6 or 8 digits get past this, so the loop never reads beyond the end and leaves
  // three or four channels.
  if (!shortForm && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  const size_t width = shortForm ? 1 : 2;
  std::vector<float> channels;
  for (size_t at = 0; at < digits.size(); at += width) {
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
      const auto digit = HexDigit(digits[at + i]);
      if (!digit) return std::nullopt;
      // The first digit weighs 16: "8F" gives 8 * 16 + 15 = 143, about 0.56 once divided by 255.
      value = value * 16 + *digit;
    }
    // A short digit stands for itself twice: "F" is "FF".
    if (shortForm) value *= 17;
    channels.push_back(static_cast<float>(value) / 255.0f);
  }
  return Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f);
}

}  // namespace nimbrel
