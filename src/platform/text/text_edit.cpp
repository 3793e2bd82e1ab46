/*
 * Edits a string of decoded code points at a caret that is an index into it. Every change works on
 * the logical order, while DisplayText and DisplayCaret shape the text afresh on each call, so no
 * drawn copy has to be kept in step. Caret moves and deletion go through CharacterStart and
 * CharacterEnd, which step over combining marks.
 */
#include "platform/text/text_edit.h"

#include <algorithm>

#include "platform/text/arabic_shaper.h"
#include "platform/text/characters.h"

namespace nimbrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Refuses the control ranges below 0x20 and from 0x7F to 0x9F, and also U+FFFD, even when that
// character itself was typed.
bool IsTypeable(char32_t code) {
  return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && code != kReplacement;
}

}  // namespace

TextEdit::TextEdit(std::string_view text) {
  SetText(text);
}

std::string TextEdit::Text() const {
  return EncodeUtf8(text);
}

void TextEdit::SetText(std::string_view value) {
  text = DecodeUtf8(value);
  caret = text.size();
}

void TextEdit::SetCaret(size_t position) {
  // With a letter at 0 and its marks at 1 and 2, asking for 2 puts the caret at 0. A position past
  // the end becomes the end.
  caret = CharacterStart(std::min(position, text.size()));
}

void TextEdit::MoveCaret(int characters) {
  for (; characters > 0 && caret < text.size(); --characters) caret = CharacterEnd(caret);
  for (; characters < 0 && caret > 0; ++characters) caret = CharacterStart(caret - 1);
}

void TextEdit::Insert(std::string_view typed) {
  std::u32string codes = DecodeUtf8(typed);
  std::erase_if(codes, [](char32_t code) { return !IsTypeable(code); });
  text.insert(caret, codes);
  caret += codes.size();
}

bool TextEdit::Backspace() {
  if (caret == 0) return false;
  const size_t start = CharacterStart(caret - 1);
  text.erase(start, caret - start);
  caret = start;
  return true;
}

std::string TextEdit::DisplayText() const {
  return EncodeUtf8(ArabicShaper::Shape(std::u32string_view(text)).text);
}

size_t TextEdit::DisplayCaret() const {
  const ArabicShaper::Shaped shaped = ArabicShaper::Shape(std::u32string_view(text));
  // The caret follows the drawn character before it: on its left side when that character reads right
  // to left, on its right side otherwise. Characters that are not drawn pass the caret on.
  for (size_t before = caret; before > 0; --before) {
    // A right-to-left character drawn at 3 puts the caret at 3, a left-to-right one at 4.
    const int position = shaped.position[before - 1];
    if (position < 0 || text[before - 1] == U'\n') continue;
    return shaped.rightToLeft[before - 1] ? static_cast<size_t>(position) : static_cast<size_t>(position) + 1;
  }
  // Nothing drawn stands before the caret, so the next drawn character decides, with the sides
  // swapped: the caret belongs where that character begins.
  for (size_t after = caret; after < text.size(); ++after) {
    const int position = shaped.position[after];
    if (position < 0) continue;
    return shaped.rightToLeft[after] ? static_cast<size_t>(position) + 1 : static_cast<size_t>(position);
  }
  return 0;
}

size_t TextEdit::CharacterStart(size_t position) const {
  while (position > 0 && position < text.size() && IsCombiningMark(text[position])) --position;
  return position;
}

size_t TextEdit::CharacterEnd(size_t position) const {
  ++position;
  while (position < text.size() && IsCombiningMark(text[position])) ++position;
  return position;
}

}  // namespace nimbrel
