/*
 * Checks LayoutText: how it breaks text into lines, reads tags, aligns and spaces lines, finds a
 * best-fit size and turns glyphs into quads that point into an atlas. Each test makes its own
 * atlas and starts from Settings, changing just what it is about. The rectangle's y grows upwards,
 * so a later line has a lower baseline. Where Arabic must be joined, it goes through
 * ArabicShaper::Shape first, and the layout receives it already in drawn order. Tests that need a
 * width just enough for certain words measure it with Width instead of relying on fixed numbers.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/arabic_shaper.h"
#include "text_fixture.h"

namespace nimbrel {
namespace {

using testing::CairoBlack;
using testing::Gothic;

// Whatever is not set here keeps its default. The tests rely on that: wrapping and rich text are
// on unless a test turns them off.
TextSettings Settings(std::shared_ptr<const Font> font, int size = 20) {
  TextSettings settings;
  settings.font = std::move(font);
  settings.size = size;
  return settings;
}

// Measures the text unwrapped in a rectangle far larger than it needs. The settings are copied, so
// the caller's still wrap afterwards.
float Width(std::string_view text, const TextSettings& settings, GlyphAtlas& atlas) {
  TextSettings single = settings;
  single.wrap = false;
  return LayoutText(text, {0, 0, 10000, 10000}, single, atlas).width;
}

// Puts one blank between lines, so the result equals the source text only if each line has dropped
// the blank it was broken at.
std::string Join(const std::vector<TextLine>& lines) {
  std::string joined;
  for (const TextLine& line : lines) joined += (joined.empty() ? "" : " ") + line.text;
  return joined;
}

TEST(TextLayout, WrappedArabicKeepsReadingOrderAcrossLines) {
  GlyphAtlas atlas;
  const TextSettings settings = Settings(CairoBlack());
  // "Destroy the enemy base before the time runs out" in six words.
  const std::vector<std::string> words = {"دمر", "قاعدة", "العدو", "قبل", "انتهاء", "الوقت"};
  std::string sentence;
  for (const auto& word : words) sentence += (sentence.empty() ? "" : " ") + word;
  const std::string firstTwo = ArabicShaper::Shape(words[0] + " " + words[1]);
  // The extra unit keeps rounding from splitting these two words, and is too little to let a third
  // one in.
  const float width = Width(firstTwo, settings, atlas) + 1;

  const auto result = LayoutText(ArabicShaper::Shape(sentence), {0, 0, width, 500}, settings, atlas);
  ASSERT_GE(result.lines.size(), 3u);
  EXPECT_EQ(result.lines.front().text, firstTwo);  // the first line on top holds the first words
  // In drawn order the end of an Arabic sentence is at the left, so the last word begins the last
  // line, even when other words share that line.
  EXPECT_TRUE(result.lines.back().text.starts_with(ArabicShaper::Shape(words.back())));
  for (const TextLine& line : result.lines) EXPECT_LE(line.width, width);
  for (size_t i = 1; i < result.lines.size(); ++i)
    EXPECT_LT(result.lines[i].baseline, result.lines[i - 1].baseline);
}

TEST(TextLayout, WrapsLatinWithinTheWidth) {
  GlyphAtlas atlas;
  const TextSettings settings = Settings(Gothic());
  const std::string text = "Failed to connect to the server. Please check your internet connection.";
  // The largest value lets the first width pass whatever its line count; after that, a wider
  // rectangle may not need more lines than the one before.
  size_t previousLines = SIZE_MAX;
  for (float width : {130.0f, 200.0f, 300.0f, 2000.0f}) {
    const auto result = LayoutText(text, {0, 0, width, 1000}, settings, atlas);
    EXPECT_EQ(Join(result.lines), text) << width;  // breaks at blanks and loses no word
    for (const TextLine& line : result.lines) EXPECT_LE(line.width, width) << line.text;
    EXPECT_LE(result.lines.size(), previousLines);
    previousLines = result.lines.size();
  }
  EXPECT_EQ(previousLines, 1u);

  TextSettings single = settings;
  single.wrap = false;
  // Without wrapping the text stays on one line even where it runs far past the 80 units.
  EXPECT_EQ(LayoutText(text, {0, 0, 80, 1000}, single, atlas).lines.size(), 1u);
}

TEST(TextLayout, BreaksAWordWiderThanTheLine) {
  GlyphAtlas atlas;
  const auto result = LayoutText("Supercalifragilistic", {0, 0, 50, 1000}, Settings(Gothic()), atlas);
  ASSERT_GT(result.lines.size(), 1u);
  // The pieces are put together with nothing between them, so a hyphen added at a break or a lost
  // letter would show.
  std::string joined;
  for (const TextLine& line : result.lines) {
    EXPECT_LE(line.width, 50);
    EXPECT_FALSE(line.text.empty());
    joined += line.text;
  }
  EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST(TextLayout, KeepsWordsJoinedByANoBreakSpaceTogether) {
  GlyphAtlas atlas;
  const TextSettings settings = Settings(Gothic());
  const float width = Width("Red Team", settings, atlas) + 1;
  const auto result = LayoutText("Red\u00A0Team wins", {0, 0, width, 500}, settings, atlas);
  ASSERT_EQ(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[0].text, "Red\u00A0Team");
  // Three letters, four and four again: neither kind of space adds a quad.
  EXPECT_EQ(result.quads.size(), 11u);  // the no-break space is drawn blank
}

// Tags and blanks make no quads, so quad i belongs to the i-th visible letter. The cases cover a
// closing tag that returns to the enclosing colour (red, blue, red, white), a colour left open to
// the end of the text, eight digits that carry alpha, and lower-case digits.
TEST(TextLayout, RichTextColoursEachCharacter) {
  GlyphAtlas atlas;
  const Color white;
  const Color red = Color::Hex(0xFF0000FF);
  const Color blue = Color::Hex(0x0000FFFF);
  const struct {
    const char* text;
    std::vector<Color> colours;
  } cases[] = {
      {"a<color=#FF0000>b</color>c", {white, red, white}},
      {"<color=#00FF0080>x", {Color::Hex(0x00FF0080)}},
      {"<color=#FF0000>a<color=#0000FF>b</color>c</color>d", {red, blue, red, white}},
      {"<b>a</b><color=#0000ff>b", {white, blue}},
  };
  for (const auto& c : cases) {
    const auto result = LayoutText(c.text, {0, 0, 500, 100}, Settings(Gothic()), atlas);
    ASSERT_EQ(result.quads.size(), c.colours.size()) << c.text;
    for (size_t i = 0; i < c.colours.size(); ++i)
      EXPECT_EQ(result.quads[i].color, c.colours[i]) << c.text << i;
  }
}

// A tag is hidden only when its name is known, its value is valid and, for a closing tag,
// something is open. Otherwise its characters stay in the line's text, so a player's "a < b" is
// not swallowed. With rich text off even valid tags are shown.
TEST(TextLayout, ShowsTagsItDoesNotKnowAsWritten) {
  GlyphAtlas atlas;
  const struct {
    const char* text;
    bool richText;
    const char* shown;
  } cases[] = {
      {"<b>x</b>", true, "x"},
      {"<size=30>x</size>", true, "x"},
      {"<i>x</i>", true, "<i>x</i>"},
      {"<color=#GG0000>x", true, "<color=#GG0000>x"},
      {"<color=red>x", true, "<color=red>x"},
      {"<size=100000>x", true, "<size=100000>x"},
      {"x</b>", true, "x</b>"},
      {"a < b", true, "a < b"},
      {"<b>x</b>", false, "<b>x</b>"},
  };
  for (const auto& c : cases) {
    TextSettings settings = Settings(Gothic());
    settings.richText = c.richText;
    const auto result = LayoutText(c.text, {0, 0, 500, 100}, settings, atlas);
    ASSERT_EQ(result.lines.size(), 1u) << c.text;
    EXPECT_EQ(result.lines[0].text, c.shown);
  }
}

TEST(TextLayout, BoldAndSizeTagsChangeTheGlyphs) {
  GlyphAtlas atlas;
  const TextSettings settings = Settings(Gothic(), 20);
  // Width keeps rich text on, so the tags themselves add nothing to the measured width; the
  // difference comes from the bold letters.
  EXPECT_GT(Width("<b>Wide</b>", settings, atlas), Width("Wide", settings, atlas));
  const auto plain = LayoutText("H", {0, 0, 500, 500}, settings, atlas);
  const auto large = LayoutText("<size=40>H</size>", {0, 0, 500, 500}, settings, atlas);
  ASSERT_EQ(plain.quads.size(), 1u);
  ASSERT_EQ(large.quads.size(), 1u);
  // The tolerance leaves room for both heights being rounded to pixels.
  EXPECT_NEAR(large.quads[0].rect.height, 2 * plain.quads[0].rect.height, 2);
}

TEST(TextLayout, AlignsInTheRectangle) {
  GlyphAtlas atlas;
  const Rect rect{10, 20, 200, 100};
  const FontMetrics metrics = Gothic()->Metrics(20);
  const float height = metrics.ascent - metrics.descent;
  // The rectangle spans x 10 to 210 and y 20 to 120. Centred, the line's middle is at 110 and its
  // top half a line above 70; at the bottom, its top is one line above 20.
  const struct {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float left;  // where the line's left end is, given its width w
    float top;   // where the top of the line is
  } cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, 10, 120},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, 110, 70 + height / 2},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, 210, 20 + height},
  };
  for (const auto& c : cases) {
    TextSettings settings = Settings(Gothic());
    settings.horizontal = c.horizontal;
    settings.vertical = c.vertical;
    const auto result = LayoutText("Hangar", rect, settings, atlas);
    ASSERT_EQ(result.lines.size(), 1u);
    const TextLine& line = result.lines[0];
    const float share = c.horizontal == HorizontalAlignment::Left     ? 0
                        : c.horizontal == HorizontalAlignment::Center ? 0.5f
                                                                      : 1;
    EXPECT_NEAR(line.x + share * line.width, c.left, 1);
    EXPECT_NEAR(line.baseline + metrics.ascent, c.top, 1);
    EXPECT_NEAR(result.height, height, 0.01);
    for (const GlyphQuad& quad : result.quads) {
      // A glyph's ink may reach slightly past the line's measured ends, so two units are allowed
      // on each side.
      EXPECT_GE(quad.rect.x, line.x - 2);
      EXPECT_LE(quad.rect.XMax(), line.x + line.width + 2);
    }
  }
}

TEST(TextLayout, SpacesLinesByTheLineSpacing) {
  GlyphAtlas atlas;
  const float lineHeight = Gothic()->Metrics(20).lineHeight;
  for (float spacing : {1.0f, 0.7f, 1.5f}) {
    TextSettings settings = Settings(Gothic());
    settings.lineSpacing = spacing;
    const auto result = LayoutText("Gold\nTrophies", {0, 0, 500, 500}, settings, atlas);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_NEAR(result.lines[0].baseline - result.lines[1].baseline, spacing * lineHeight, 1) << spacing;
  }
}

TEST(TextLayout, LinesDrawnByAFallbackFaceAreAsTallAsThatFace) {
  // Arabic in the Latin-first font is drawn by its Arabic face, which reaches higher and lower: its
  // lines are spaced by that face, or their letters run into each other.
  GlyphAtlas atlas;
  const float latin = testing::LatinFace()->Metrics(20).lineHeight;
  const float arabic = testing::ArabicFace()->Metrics(20).lineHeight;
  // The checks below allow 1 either way, so the two heights must differ by more than 2 for them to
  // tell the faces apart.
  ASSERT_GT(arabic, latin + 2);
  const auto spacing = [&](std::string_view text) {
    const auto result = LayoutText(text, {0, 0, 500, 500}, Settings(Gothic()), atlas);
    EXPECT_EQ(result.lines.size(), 2u) << text;
    // The count is checked again because a failed EXPECT does not stop the lambda, and the
    // subscripts need two lines. An ASSERT cannot be used in a function that returns a value.
    return result.lines.size() == 2 ? result.lines[0].baseline - result.lines[1].baseline : 0.0f;
  };
  EXPECT_NEAR(spacing("Gold\nTrophies"), latin, 1);
  EXPECT_NEAR(spacing("\u0630\u0647\u0628\n\u0643\u0623\u0633"), arabic, 1);
  // One Arabic word in a line is enough to space the whole line by the Arabic face.
  EXPECT_NEAR(spacing("Gold \u0630\u0647\u0628\nTrophies"), arabic, 1);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  GlyphAtlas atlas;
  TextSettings settings = Settings(Gothic());
  settings.wrap = false;
  settings.bestFit = true;
  settings.minSize = 8;
  settings.maxSize = 80;
  const Rect rect{0, 0, 300, 60};
  const auto fitted = LayoutText("Weapon range is not enough", rect, settings, atlas);
  // Strictly between the limits, so the rectangle decided the size and not minSize or maxSize.
  EXPECT_GT(fitted.size, 8);
  EXPECT_LT(fitted.size, 80);
  EXPECT_LE(fitted.width, rect.width);
  EXPECT_LE(fitted.height, rect.height);
  settings.bestFit = false;
  // One size up, set as a fixed size, must overflow; that shows the fitted size was the largest
  // and not just one that fits.
  settings.size = fitted.size + 1;
  const auto larger = LayoutText("Weapon range is not enough", rect, settings, atlas);
  EXPECT_TRUE(larger.width > rect.width || larger.height > rect.height);

  settings.bestFit = true;
  // When even the smallest size is too large, minSize is used and the text overflows.
  EXPECT_EQ(LayoutText("Weapon range is not enough", {0, 0, 5, 5}, settings, atlas).size, 8);
}

TEST(TextLayout, QuadsPointIntoTheAtlas) {
  GlyphAtlas atlas;
  const auto result =
      LayoutText("Ali " + ArabicShaper::Shape("مرحبا"), {0, 0, 500, 100}, Settings(Gothic()), atlas);
  EXPECT_EQ(result.quads.size(), 3u + 5u);  // three Latin letters, five Arabic from the fallback face
  for (const GlyphQuad& quad : result.quads) {
    // The cast turns a negative page into a huge number, so this one check guards both ends before
    // the subscript below.
    ASSERT_LT(static_cast<size_t>(quad.page), atlas.Pages().size());
    const Image& page = atlas.Pages()[static_cast<size_t>(quad.page)].image;
    EXPECT_GE(quad.u0, 0);
    EXPECT_LE(quad.u1, 1);
    EXPECT_GE(quad.v0, 0);
    EXPECT_LE(quad.v1, 1);
    // The part of the page a quad covers is as large in pixels as the quad itself, so glyphs are
    // drawn without scaling.
    EXPECT_NEAR((quad.u1 - quad.u0) * page.width, quad.rect.width, 0.01);
    EXPECT_NEAR((quad.v1 - quad.v0) * page.height, quad.rect.height, 0.01);
  }
}

TEST(TextLayout, AutoDirectionReadsTheDrawnText) {
  GlyphAtlas atlas;
  const TextSettings settings = Settings(Gothic());
  const float width = Width("alpha beta", settings, atlas) + 1;
  // An English sentence ending in an Arabic name still breaks from its left end.
  const std::string english = ArabicShaper::Shape("alpha beta gamma delta محمد");
  // Read as right-to-left text, the sentence would be broken from its other end, and the first
  // line would hold the name instead.
  EXPECT_EQ(LayoutText(english, {0, 0, width, 500}, settings, atlas).lines.front().text, "alpha beta");
}

}  // namespace
}  // namespace nimbrel
