/*
 * Shapes text with FriBidi one paragraph at a time, appending each result to a single Shaped.
 * ShapeParagraph drops the vowel signs, resolves directions, joins the letters and reorders them,
 * then records where each remaining character went. Positions count from the start of the whole
 * output, not of the paragraph.
 */
#include "platform/text/arabic_shaper.h"

#include <fribidi.h>

#include <numeric>

#include "platform/text/characters.h"

namespace nimbrel::ArabicShaper {
namespace {

constexpr FriBidiFlags kFlags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;

/// Shapes the source characters from `begin` to `end`, one paragraph, onto the end of `shaped`.
void ShapeParagraph(std::u32string_view source, size_t begin, size_t end, Shaped& shaped) {
  std::vector<FriBidiChar> codes;
  // Needed because dropped marks shift the indices: for lam, fatha, alef it holds 0 and 2, and the
  // two letters become neighbours that can form a ligature.
  std::vector<size_t> origin;  // the source index of each code
  for (size_t at = begin; at < end; ++at) {
    if (IsArabicMark(source[at])) continue;
    codes.push_back(source[at]);
    origin.push_back(at);
  }
  if (codes.empty()) return;
  const auto length = static_cast<FriBidiStrIndex>(codes.size());
  std::vector<FriBidiCharType> types(codes.size());
  std::vector<FriBidiBracketType> brackets(codes.size());
  std::vector<FriBidiLevel> levels(codes.size());
  std::vector<FriBidiArabicProp> joining(codes.size());
  std::vector<FriBidiStrIndex> visualToLogical(codes.size());
  // Reordering permutes this map, so it must start as the identity; if ordering fails, characters
  // keep their written places.
  std::iota(visualToLogical.begin(), visualToLogical.end(), 0);

  fribidi_get_bidi_types(codes.data(), length, types.data());
  fribidi_get_bracket_types(codes.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  bool ordered = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                     levels.data()) != 0;
  if (ordered) {
    // Joining depends on the neighbours in logical order, so the letters are shaped before the
    // line is reordered.
    fribidi_get_joining_types(codes.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(kFlags, levels.data(), length, joining.data(), codes.data());
    ordered = fribidi_reorder_line(kFlags, types.data(), length, 0, direction, levels.data(), codes.data(),
                                   visualToLogical.data()) != 0;
  }
  for (size_t visual = 0; visual < codes.size(); ++visual) {
    // The ligature leaves a zero-width no-break space where its alef was; it must not be drawn.
    if (IsFormatCharacter(codes[visual])) continue;
    // Two steps lead back to the source: in a right-to-left run of three letters, visual 0 is
    // logical 2, so the last letter gets position 0.
    const auto logical = static_cast<size_t>(visualToLogical[visual]);
    shaped.position[origin[logical]] = static_cast<int>(shaped.text.size());
    shaped.rightToLeft[origin[logical]] = ordered && FRIBIDI_LEVEL_IS_RTL(levels[logical]);
    shaped.text.push_back(codes[visual]);
  }
}

}  // namespace

Shaped Shape(std::u32string_view text) {
  Shaped shaped;
  // Characters that are never placed keep -1.
  shaped.position.assign(text.size(), -1);
  shaped.rightToLeft.assign(text.size(), false);
  size_t begin = 0;
  while (true) {
    // The last line has no newline, and the minimum turns "not found" into the end of the text. A
    // text ending in a newline gets one more, empty paragraph.
    const size_t end = std::min(text.find(U'\n', begin), text.size());
    ShapeParagraph(text, begin, end, shaped);
    if (end == text.size()) break;
    shaped.position[end] = static_cast<int>(shaped.text.size());
    shaped.text.push_back(U'\n');
    begin = end + 1;
  }
  return shaped;
}

std::string Shape(std::string_view text) {
  return EncodeUtf8(Shape(std::u32string_view(DecodeUtf8(text))).text);
}

}  // namespace nimbrel::ArabicShaper
