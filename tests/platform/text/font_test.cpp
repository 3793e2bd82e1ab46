/*
 * Checks font faces, the fallback between the faces of a font, and the atlas that packs drawn
 * glyphs into pages. The font tests hold what a Font or a newly loaded face reports against the
 * fixture's shared faces. Those stay the same objects for the whole run, so faces can be compared
 * by pointer. The atlas tests each make their own atlas, fill it through Get and then read back
 * its pages and version, so none depends on glyphs that another test drew.
 */
#include "platform/text/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/text/glyph_atlas.h"
#include "text_fixture.h"

namespace nimbrel {
namespace {

using testing::ArabicFace;
using testing::LatinFace;

// Both face orders are tried with the same two faces. The bracket case shows that the Arabic-first
// font still takes punctuation from the Latin face behind it.
TEST(Font, FallbackFillsMissingGlyphs) {
  const Font gothic({LatinFace(), ArabicFace()});
  const Font cairo({ArabicFace(), LatinFace()});
  const Font latinOnly({LatinFace()});
  const struct {
    const Font* font;
    char32_t code;
    const FontFace* face;
  } cases[] = {
      {&gothic, U'A', LatinFace().get()},      {&gothic, U'\u0628', ArabicFace().get()},
      {&cairo, U'\uFE91', ArabicFace().get()}, {&cairo, U'A', LatinFace().get()},
      {&cairo, U'(', LatinFace().get()},       {&latinOnly, U'\u0628', LatinFace().get()},
  };
  for (const auto& c : cases) {
    const Font::Glyph glyph = c.font->Find(c.code);
    EXPECT_EQ(glyph.face, c.face) << static_cast<uint32_t>(c.code);
    EXPECT_EQ(glyph.index, c.face->GlyphIndex(c.code)) << static_cast<uint32_t>(c.code);
  }
  EXPECT_EQ(latinOnly.Find(U'\u0628').index, 0u);  // drawn as the missing-character glyph
}

TEST(Font, LoadsFromMemoryAsFromAFile) {
  std::ifstream file(std::string(NIMBREL_TEST_DATA) + "/fonts/Play-Regular.ttf", std::ios::binary);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto face = FontFace::FromMemory(std::move(bytes));
  EXPECT_EQ(face->FamilyName(), "Play");
  // Both faces hold the same font file, so an Id tells loaded faces apart, not fonts.
  EXPECT_NE(face->Id(), LatinFace()->Id());
  EXPECT_EQ(face->GlyphIndex(U'A'), LatinFace()->GlyphIndex(U'A'));
  EXPECT_EQ(face->Advance(face->GlyphIndex(U'A'), 20, false),
            LatinFace()->Advance(LatinFace()->GlyphIndex(U'A'), 20, false));
  const FontMetrics metrics = face->Metrics(20);
  EXPECT_GT(metrics.ascent, 0);
  // Descent is measured upwards from the baseline and so is negative; ascent minus descent is the
  // full height.
  EXPECT_LT(metrics.descent, 0);
  EXPECT_NEAR(metrics.lineHeight, metrics.ascent - metrics.descent, 2);
}

TEST(Font, RefusesWhatIsNotAFont) {
  EXPECT_THROW(FontFace::FromMemory({1, 2, 3, 4}), std::runtime_error);
  EXPECT_THROW(FontFace::FromMemory({}), std::runtime_error);
  EXPECT_THROW(FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/none.ttf"), std::runtime_error);
  // An empty list or a null face is the caller's mistake, hence a different exception from the one
  // for unreadable data.
  EXPECT_THROW(Font({}), std::invalid_argument);
  EXPECT_THROW(Font({nullptr}), std::invalid_argument);
}

TEST(Font, BoldIsWider) {
  const uint32_t glyph = LatinFace()->GlyphIndex(U'W');
  EXPECT_GT(LatinFace()->Advance(glyph, 30, true), LatinFace()->Advance(glyph, 30, false));
}

// The comparisons are strict, so neighbours that share an edge do not overlap: x 0 with width 10
// and x 10 pass.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

TEST(GlyphAtlas, DrawsEachGlyphOnceAndChangesVersionOnlyThen) {
  GlyphAtlas atlas;
  const FontFace& face = *LatinFace();
  const uint32_t glyph = face.GlyphIndex(U'M');
  const AtlasGlyph first = atlas.Get(face, glyph, 24, false);
  const uint64_t version = atlas.Version();
  ASSERT_EQ(atlas.Pages().size(), 1u);
  EXPECT_EQ(atlas.Pages()[0].version, version);
  const AtlasGlyph again = atlas.Get(face, glyph, 24, false);
  EXPECT_EQ(atlas.Version(), version);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  // Bold is part of what identifies a glyph, so this draws a new one and raises the version.
  atlas.Get(face, glyph, 24, true);
  EXPECT_GT(atlas.Version(), version);

  int inked = 0;
  const Image& page = atlas.Pages()[0].image;
  for (int row = first.y; row < first.y + first.height; ++row) {
    for (int column = first.x; column < first.x + first.width; ++column) inked += page.Row(row)[column] > 128;
  }
  EXPECT_GT(inked, first.width);  // an M at 24 pixels has solid strokes
  EXPECT_EQ(atlas.Get(face, face.GlyphIndex(U' '), 24, false).width, 0);
}

TEST(GlyphAtlas, OpensNewPagesWithoutOverlap) {
  constexpr int kPageSize = 64;
  GlyphAtlas atlas(kPageSize);
  std::vector<AtlasGlyph> placed;
  for (char32_t code = U'A'; code <= U'Z'; ++code) {
    placed.push_back(atlas.Get(*LatinFace(), LatinFace()->GlyphIndex(code), 20, false));
  }
  placed.push_back(atlas.Get(*LatinFace(), LatinFace()->GlyphIndex(U'W'), 120, false));  // larger than a page
  EXPECT_GT(atlas.Pages().size(), 2u);
  for (size_t a = 0; a < placed.size(); ++a) {
    // The page's own size is read, not kPageSize, because the oversized W needs a page larger than
    // 64.
    const Image& page = atlas.Pages()[static_cast<size_t>(placed[a].page)].image;
    EXPECT_LE(placed[a].x + placed[a].width, page.width);
    EXPECT_LE(placed[a].y + placed[a].height, page.height);
    for (size_t b = a + 1; b < placed.size(); ++b)
      EXPECT_FALSE(Overlap(placed[a], placed[b])) << a << " " << b;
  }
}

}  // namespace
}  // namespace nimbrel
