#include "platform/text/text_layout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "platform/text/characters.h"
#include "platform/text/rich_text.h"

namespace nimbrel {
namespace {

// Widths are sums of float advances; a line exactly as wide as the rectangle must still fit.
constexpr float kFitTolerance = 0.01f;

struct PlacedCharacter {
  char32_t code;
  TextStyle style;
  Font::Glyph glyph;
  float advance;
};

struct Line {
  std::vector<PlacedCharacter> characters;
  float width = 0;
  FontMetrics metrics;
};

struct Arrangement {
  std::vector<Line> lines;
  float width = 0;
  float height = 0;
  bool brokeWord = false;
};

/// A blank where a line may break. The no-break space is drawn as a blank but holds its words together.
bool IsBlank(char32_t code) {
  return code == U' ' || code == U'\t' || code == 0x3000;
}

bool DrawnAsSpace(char32_t code) {
  return code == U'\t' || code == 0x00A0 || code == 0x3000;
}

bool IsInvisible(char32_t code) {
  return IsFormatCharacter(code) || code < 0x20 || code == 0x7F;
}

/// Line heights per size, so that a paragraph asks the face once for each of its sizes.
/// Each face's metrics at each size, worked out once per layout.
class MetricsCache {
 public:
  explicit MetricsCache(const Font& font) : font(font) {}
  /// The metrics of the font's own face.
  const FontMetrics& At(int size) { return At(nullptr, size); }
  /// The metrics of the face that draws a character; the font's own when none is named.
  const FontMetrics& At(const FontFace* face, int size) {
    const FontFace& drawing = face ? *face : *font.Faces().front();
    auto found = cache.find({&drawing, size});
    if (found == cache.end())
      found = cache.emplace(std::make_pair(&drawing, size), drawing.Metrics(size)).first;
    return found->second;
  }

 private:
  const Font& font;
  std::map<std::pair<const FontFace*, int>, FontMetrics> cache;
};

bool ReadsRightToLeft(const std::vector<PlacedCharacter>& paragraph, TextDirection direction) {
  if (direction != TextDirection::Auto) return direction == TextDirection::RightToLeft;
  int rightToLeft = 0;
  int leftToRight = 0;
  int leftmost = 0;  // +1 right to left, -1 left to right, 0 no letter yet
  int rightmost = 0;
  for (const PlacedCharacter& character : paragraph) {
    const FriBidiCharType type = fribidi_get_bidi_type(character.code);
    if (!FRIBIDI_IS_LETTER(type)) continue;
    const int side = FRIBIDI_IS_RTL(type) ? 1 : -1;
    (side > 0 ? rightToLeft : leftToRight)++;
    if (leftmost == 0) leftmost = side;
    rightmost = side;
  }
  if (leftmost > 0) return true;
  if (rightmost < 0) return false;
  return rightToLeft > leftToRight;
}

/// Breaks a paragraph into lines from its start, at the last blank before the width runs out, or
/// inside a word that is wider than a line on its own. Blanks where a line breaks are dropped.
std::vector<std::vector<PlacedCharacter>> BreakFromStart(const std::vector<PlacedCharacter>& paragraph,
                                                         float maxWidth, bool& brokeWord) {
  std::vector<std::vector<PlacedCharacter>> lines;
  const size_t count = paragraph.size();
  size_t begin = 0;
  while (begin < count || lines.empty()) {
    float width = 0;
    size_t end = begin;
    size_t lastBlank = count;
    while (end < count) {
      const PlacedCharacter& character = paragraph[end];
      const bool blank = IsBlank(character.code);
      if (!blank && end > begin && width + character.advance > maxWidth + kFitTolerance) break;
      if (blank) lastBlank = end;
      width += character.advance;
      ++end;
    }
    size_t next = end;
    if (end < count) {
      if (lastBlank < count && lastBlank >= begin) {
        end = lastBlank;
        next = lastBlank + 1;
      } else {
        brokeWord = true;
      }
      while (end > begin && IsBlank(paragraph[end - 1].code)) --end;
      while (next < count && IsBlank(paragraph[next].code)) ++next;
    }
    lines.emplace_back(paragraph.begin() + static_cast<ptrdiff_t>(begin),
                       paragraph.begin() + static_cast<ptrdiff_t>(end));
    begin = next;
    if (begin >= count) break;
  }
  return lines;
}

Line MakeLine(std::vector<PlacedCharacter> characters, int baseSize, MetricsCache& metrics) {
  Line line;
  line.characters = std::move(characters);
  // An empty line is as tall as the text's own size; any other as its largest characters, each
  // measured in the face that draws it, since a fallback face may reach higher and lower than the first.
  if (line.characters.empty()) line.metrics = metrics.At(baseSize);
  for (const PlacedCharacter& character : line.characters) {
    line.width += character.advance;
    const FontMetrics& size = metrics.At(character.glyph.face, character.style.size);
    line.metrics.ascent = std::max(line.metrics.ascent, size.ascent);
    line.metrics.descent = std::min(line.metrics.descent, size.descent);
    line.metrics.lineHeight = std::max(line.metrics.lineHeight, size.lineHeight);
  }
  return line;
}

/// How far the baseline of line `index` lies below the one before it, or below the top for the first:
/// lines are spaced by the taller of the two, so a tall line keeps clear of its neighbours on both sides.
float Descent(const Arrangement& arrangement, size_t index, const TextSettings& settings) {
  const Line& line = arrangement.lines[index];
  if (index == 0) return line.metrics.ascent;
  return settings.lineSpacing *
         std::max(line.metrics.lineHeight, arrangement.lines[index - 1].metrics.lineHeight);
}

Arrangement Arrange(std::u32string_view text, const TextSettings& settings, int baseSize, float maxWidth) {
  const Font& font = *settings.font;
  const TextStyle style{baseSize, false, settings.color};
  MetricsCache metrics(font);
  Arrangement arrangement;
  std::vector<PlacedCharacter> paragraph;
  const auto finishParagraph = [&] {
    const bool rightToLeft = ReadsRightToLeft(paragraph, settings.direction);
    // A right-to-left paragraph is broken from its right end: its first words are there.
    if (rightToLeft) std::reverse(paragraph.begin(), paragraph.end());
    for (auto& characters : BreakFromStart(paragraph, maxWidth, arrangement.brokeWord)) {
      if (rightToLeft) std::reverse(characters.begin(), characters.end());
      arrangement.lines.push_back(MakeLine(std::move(characters), baseSize, metrics));
    }
    paragraph.clear();
  };
  for (const StyledCharacter& styled : ParseRichText(text, style, settings.richText)) {
    if (styled.code == U'\n') {
      finishParagraph();
      continue;
    }
    if (styled.code == U'\r') continue;
    PlacedCharacter placed{styled.code, styled.style, {}, 0};
    if (!IsInvisible(styled.code)) {
      placed.glyph = font.Find(DrawnAsSpace(styled.code) ? U' ' : styled.code);
      placed.advance = placed.glyph.face->Advance(placed.glyph.index, styled.style.size, styled.style.bold);
    }
    paragraph.push_back(placed);
  }
  if (!text.empty()) finishParagraph();

  for (size_t index = 0; index < arrangement.lines.size(); ++index) {
    const Line& line = arrangement.lines[index];
    arrangement.width = std::max(arrangement.width, line.width);
    arrangement.height += Descent(arrangement, index, settings);
  }
  if (!arrangement.lines.empty()) arrangement.height -= arrangement.lines.back().metrics.descent;
  return arrangement;
}

bool Fits(const Arrangement& arrangement, const Rect& rect) {
  return !arrangement.brokeWord && arrangement.width <= rect.width + kFitTolerance &&
         arrangement.height <= rect.height + kFitTolerance;
}

float Snap(float value) {
  return std::floor(value + 0.5f);
}

void Emit(const Arrangement& arrangement, const Rect& rect, const TextSettings& settings, GlyphAtlas& atlas,
          TextLayoutResult& result) {
  float top = rect.YMax();
  if (settings.vertical == VerticalAlignment::Middle) top = rect.y + (rect.height + arrangement.height) / 2;
  if (settings.vertical == VerticalAlignment::Bottom) top = rect.y + arrangement.height;
  float baseline = top;
  for (size_t index = 0; index < arrangement.lines.size(); ++index) {
    const Line& line = arrangement.lines[index];
    baseline -= Descent(arrangement, index, settings);
    TextLine& out = result.lines.emplace_back();
    out.width = line.width;
    out.x = rect.x;
    if (settings.horizontal == HorizontalAlignment::Center) out.x = rect.x + (rect.width - line.width) / 2;
    if (settings.horizontal == HorizontalAlignment::Right) out.x = rect.XMax() - line.width;
    out.x = Snap(out.x);
    out.baseline = Snap(baseline);
    std::u32string codes;
    float pen = 0;
    out.stops.push_back(pen);
    for (const PlacedCharacter& character : line.characters) {
      codes.push_back(character.code);
      if (character.glyph.face) {
        const AtlasGlyph& glyph = atlas.Get(*character.glyph.face, character.glyph.index,
                                            character.style.size, character.style.bold);
        if (glyph.width > 0 && glyph.height > 0) {
          const Image& page = atlas.Pages()[static_cast<size_t>(glyph.page)].image;
          GlyphQuad quad;
          quad.rect = {Snap(out.x + pen) + static_cast<float>(glyph.left),
                       out.baseline + static_cast<float>(glyph.top - glyph.height),
                       static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
          quad.u0 = static_cast<float>(glyph.x) / static_cast<float>(page.width);
          quad.v0 = static_cast<float>(glyph.y) / static_cast<float>(page.height);
          quad.u1 = static_cast<float>(glyph.x + glyph.width) / static_cast<float>(page.width);
          quad.v1 = static_cast<float>(glyph.y + glyph.height) / static_cast<float>(page.height);
          quad.page = glyph.page;
          quad.color = character.style.color;
          result.quads.push_back(quad);
        }
      }
      pen += character.advance;
      out.stops.push_back(pen);
    }
    out.text = EncodeUtf8(codes);
  }
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const Rect& rect, const TextSettings& settings,
                            GlyphAtlas& atlas) {
  if (!settings.font) throw std::invalid_argument("A text needs a font to be laid out");
  const std::u32string codes = DecodeUtf8(text);
  const float maxWidth = settings.wrap ? std::max(rect.width, 0.0f) : std::numeric_limits<float>::infinity();
  int size = std::clamp(settings.size, 1, FontFace::kMaxPixelSize);
  if (settings.bestFit) {
    int low = std::clamp(settings.minSize, 1, FontFace::kMaxPixelSize);
    int high = std::clamp(settings.maxSize, low, FontFace::kMaxPixelSize);
    size = low;
    while (low <= high) {
      const int middle = low + (high - low) / 2;
      if (Fits(Arrange(codes, settings, middle, maxWidth), rect)) {
        size = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
  }
  const Arrangement arrangement = Arrange(codes, settings, size, maxWidth);
  TextLayoutResult result;
  result.width = arrangement.width;
  result.height = arrangement.height;
  result.size = size;
  Emit(arrangement, rect, settings, atlas, result);
  return result;
}

}  // namespace nimbrel
