#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"

namespace nimbrel {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// Which end of a paragraph its first words are at. Text reaches the layout already shaped, in the
/// order it is drawn, so a right-to-left paragraph is broken into lines from its right end. `Auto`
/// reads the direction from the drawn text: a paragraph whose leftmost letter is Arabic (or Hebrew)
/// is right to left, one whose rightmost letter is Latin is left to right, and between the two the
/// script with more letters decides.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

/// How a text component wants its text laid out.
struct TextSettings {
  std::shared_ptr<const Font> font;
  int size = 14;  // pixels
  Color color;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  bool wrap = true;
  float lineSpacing = 1;  // times the font's line height
  bool richText = true;
  /// The largest size from `minSize` to `maxSize` at which the text fits the rectangle without
  /// breaking a word; `minSize` when none does. Sizes set by <size=N> stay as written.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  TextDirection direction = TextDirection::Auto;
};

/// One glyph to draw: its rectangle in pixels from the lower left, like the interface's, and the
/// matching part of atlas page `page`. (u0, v0) is the atlas point at the rectangle's upper left
/// corner and (u1, v1) at its lower right, both from 0 to 1 with v counted from the page's top row.
struct GlyphQuad {
  Rect rect;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int page = 0;
  Color color;
};

/// One laid-out line: its characters in drawn order, its left end and baseline, and the x of every
/// boundary between its characters from the left end (one more than the characters), where an
/// input field draws its caret.
struct TextLine {
  std::string text;
  float x = 0;
  float baseline = 0;
  float width = 0;
  std::vector<float> stops;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  /// The size the laid-out lines take, from the top of the first to the bottom of the last.
  float width = 0;
  float height = 0;
  /// The size used: the settings' own, or the best fit.
  int size = 0;
};

/// Lays out `text` (UTF-8, shaped, in drawn order) in `rect`, rasterising into `atlas` the glyphs it
/// has not drawn before. Lines break at blanks, or inside a word longer than a line, and at '\n'.
/// Throws std::invalid_argument without a font.
TextLayoutResult LayoutText(std::string_view text, const Rect& rect, const TextSettings& settings,
                            GlyphAtlas& atlas);

}  // namespace nimbrel
