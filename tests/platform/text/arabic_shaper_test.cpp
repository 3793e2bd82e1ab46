#include "platform/text/arabic_shaper.h"

#include <gtest/gtest.h>

#include "platform/text/characters.h"

namespace nimbrel {
namespace {

std::u32string Shaped(std::string_view text) {
  return DecodeUtf8(ArabicShaper::Shape(text));
}

TEST(ArabicShaper, LettersTakeTheirJoinedForms) {
  const struct {
    const char* word;
    std::u32string drawn;  // left to right
  } cases[] = {
      {"بيت", U"\uFE96\uFEF4\uFE91"},         // final ta, medial ya, initial ba
      {"محمد", U"\uFEAA\uFEE4\uFEA4\uFEE3"},  // dal final, meem and hah medial, meem initial
      {"باب", U"\uFE8F\uFE8E\uFE91"},         // alef joins nothing after it: the last ba stands alone
      {"ب", U"\uFE8F"},                       // isolated
  };
  for (const auto& c : cases) EXPECT_EQ(Shaped(c.word), c.drawn) << c.word;
}

TEST(ArabicShaper, LamAlefIsOneGlyphWithNothingLeftBehind) {
  const struct {
    const char* word;
    std::u32string drawn;
  } cases[] = {
      {"لا", U"\uFEFB"},                // isolated lam-alef
      {"سلام", U"\uFEE1\uFEFC\uFEB3"},  // meem, final lam-alef, initial seen
      {"الإسلام", U"\uFEE1\uFEFC\uFEB3\uFEF9\uFE8D"},
  };
  for (const auto& c : cases) {
    const std::u32string drawn = Shaped(c.word);
    EXPECT_EQ(drawn, c.drawn) << c.word;
    EXPECT_EQ(drawn.find(U'\uFEFF'), std::u32string::npos) << c.word;
  }
}

TEST(ArabicShaper, OrdersMixedTextRightToLeft) {
  const struct {
    const char* logical;
    std::string drawn;
  } cases[] = {
      // The first word of an Arabic sentence is drawn at its right end; digits keep their order.
      {"لدي 25 نقطة", ArabicShaper::Shape("نقطة") + " 25 " + ArabicShaper::Shape("لدي")},
      {"مرحبا Ali", "Ali " + ArabicShaper::Shape("مرحبا")},
      {"Ali مرحبا", "Ali " + ArabicShaper::Shape("مرحبا")},
      {"(مرحبا)", "(" + ArabicShaper::Shape("مرحبا") + ")"},  // brackets mirrored
      {"Weapon range is not enough", "Weapon range is not enough"},
      // Each line is its own paragraph and the lines keep their order.
      {"سلام\nبيت", ArabicShaper::Shape("سلام") + "\n" + ArabicShaper::Shape("بيت")},
  };
  for (const auto& c : cases) EXPECT_EQ(ArabicShaper::Shape(c.logical), c.drawn) << c.logical;
}

TEST(ArabicShaper, LeavesOutVowelSignsAndKeepsWesternDigits) {
  EXPECT_EQ(ArabicShaper::Shape("مَرْحَبًا"), ArabicShaper::Shape("مرحبا"));
  EXPECT_EQ(ArabicShaper::Shape("لَا"), ArabicShaper::Shape("لا"));
  EXPECT_EQ(ArabicShaper::Shape("12 بيت"), ArabicShaper::Shape("بيت") + " 12");
}

TEST(ArabicShaper, TellsWhereEachCharacterWent) {
  const std::u32string logical = U"ab \u0633\u0644\u0627\u0645";  // "ab سلام"
  const ArabicShaper::Shaped shaped = ArabicShaper::Shape(std::u32string_view(logical));
  ASSERT_EQ(shaped.position.size(), logical.size());
  EXPECT_EQ(shaped.position[0], 0);
  EXPECT_FALSE(shaped.rightToLeft[0]);
  EXPECT_EQ(shaped.position[3], 5);  // seen, the first Arabic letter, is the rightmost
  EXPECT_TRUE(shaped.rightToLeft[3]);
  EXPECT_EQ(shaped.position[6], 3);  // meem, the last, is leftmost of its run
  // Lam and alef share one glyph: one of them is drawn, the other is not.
  EXPECT_EQ((shaped.position[4] < 0) + (shaped.position[5] < 0), 1);
}

}  // namespace
}  // namespace nimbrel
