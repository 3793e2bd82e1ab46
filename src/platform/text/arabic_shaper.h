#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// Turns text as it is written and stored (logical order) into text as it is drawn left to right:
/// Arabic letters take their initial, medial, final or isolated forms, lam and alef become one
/// ligature, right-to-left runs are reversed with their brackets mirrored, and Latin words and
/// digits inside them keep their own order. Vowel signs are left out and digits stay Western, as the
/// game shows Arabic everywhere. Each line of a text is its own paragraph, its direction taken from
/// its first letter. A wrapped right-to-left paragraph must be broken from its right end, which the
/// layout does.
namespace ArabicShaper {

/// A shaped text, and where each character of the source went.
struct Shaped {
  std::u32string text;
  /// For each source character, its index in `text`, or -1 when it is not drawn (a vowel sign, an
  /// invisible format character, the alef that a lam-alef ligature took in).
  std::vector<int> position;
  /// For each source character, whether it reads right to left.
  std::vector<bool> rightToLeft;
};

Shaped Shape(std::u32string_view text);
std::string Shape(std::string_view text);

}  // namespace ArabicShaper
}  // namespace nimbrel
