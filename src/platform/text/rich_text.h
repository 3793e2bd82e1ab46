#pragma once

#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace nimbrel {

/// How one character is drawn.
struct TextStyle {
  int size = 14;
  bool bold = false;
  Color color;
  bool operator==(const TextStyle&) const = default;
};

struct StyledCharacter {
  char32_t code;
  TextStyle style;
};

/// Reads the interface's simple markup: <b>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N>, each
/// closed by its </…> tag and nested freely. A tag the markup does not know, a malformed one and a
/// closing tag with nothing open are shown as written; a tag left open lasts to the end. With
/// `markup` false every character is shown as written (typed names, for one).
std::vector<StyledCharacter> ParseRichText(std::u32string_view text, const TextStyle& style, bool markup);

}  // namespace nimbrel
