#include "platform/text/text_edit.h"

#include <gtest/gtest.h>

#include "platform/text/arabic_shaper.h"

namespace nimbrel {
namespace {

TEST(TextEdit, BackspaceRemovesOneWholeCharacter) {
  const struct {
    const char* text;
    size_t caret;
    const char* left;
    size_t caretAfter;
  } cases[] = {
      {"Pilot", 5, "Pilo", 4},     {"سلام", 4, "سلا", 3},
      {"سلام", 2, "سام", 1},       {"بَت", 2, "ت", 0},  // the letter goes with its vowel sign
      {"cafe\u0301", 5, "caf", 3},                     // and an accent with its letter
      {"ab", 0, "ab", 0},
  };
  for (const auto& c : cases) {
    TextEdit edit(c.text);
    edit.SetCaret(c.caret);
    EXPECT_EQ(edit.Backspace(), c.caret > 0) << c.text;
    EXPECT_EQ(edit.Text(), c.left) << c.text;
    EXPECT_EQ(edit.Caret(), c.caretAfter) << c.text;
  }
}

TEST(TextEdit, ShowsArabicJoinedAsItIsTyped) {
  TextEdit edit;
  for (const char* letter : {"س", "ل", "ا", "م"}) edit.Insert(letter);
  EXPECT_EQ(edit.Text(), "سلام");
  EXPECT_EQ(edit.DisplayText(), ArabicShaper::Shape("سلام"));
  EXPECT_EQ(edit.DisplayCaret(), 0u);  // after the last letter, at the left end
  edit.SetCaret(0);
  EXPECT_EQ(edit.DisplayCaret(), 3u);  // before the first, at the right end of three glyphs
}

TEST(TextEdit, InsertsAtTheCaretAndLeavesOutWhatCannotBeTyped) {
  TextEdit edit("Ace");
  edit.SetCaret(1);
  edit.Insert("st\xff\n\t");
  EXPECT_EQ(edit.Text(), "Astce");
  EXPECT_EQ(edit.Caret(), 3u);
  EXPECT_EQ(edit.DisplayCaret(), 3u);
  edit.SetText("Ali سلم");
  EXPECT_EQ(edit.DisplayCaret(), 4u);  // the Arabic run's last letter is drawn first after "Ali "
}

TEST(TextEdit, CaretStepsOverVowelSigns) {
  TextEdit edit("بَت");
  edit.SetCaret(0);
  edit.MoveCaret(1);
  EXPECT_EQ(edit.Caret(), 2u);
  edit.MoveCaret(-1);
  EXPECT_EQ(edit.Caret(), 0u);
  edit.SetCaret(1);  // between the letter and its sign
  EXPECT_EQ(edit.Caret(), 0u);
  edit.MoveCaret(10);
  EXPECT_EQ(edit.Caret(), 3u);
}

}  // namespace
}  // namespace nimbrel
