#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbrel {

/// The text of a one-line input field, such as the pilot's name, and its caret. The text is kept as
/// it is typed and sent (logical order, UTF-8); the field draws `DisplayText`, shaped, so Arabic
/// shows joined and right to left while it is typed. The caret counts characters from the start of
/// the text and never stands between a letter and its vowel signs.
class TextEdit {
 public:
  explicit TextEdit(std::string_view text = {});

  std::string Text() const;
  /// Replaces the text and puts the caret at its end.
  void SetText(std::string_view text);

  size_t Caret() const { return caret; }
  void SetCaret(size_t position);
  /// Moves the caret by whole characters toward the end of the text (positive) or its start.
  void MoveCaret(int characters);

  /// Inserts typed text at the caret and moves the caret past it. Bytes that are not UTF-8 and
  /// control characters (line breaks among them) are left out.
  void Insert(std::string_view typed);
  /// Removes the whole character before the caret, with its vowel signs or accents; false at the start.
  bool Backspace();

  /// The text as the field draws it.
  std::string DisplayText() const;
  /// Where the caret stands in `DisplayText`: the number of drawn characters to its left.
  size_t DisplayCaret() const;

 private:
  size_t CharacterStart(size_t position) const;
  size_t CharacterEnd(size_t position) const;

  std::u32string text;
  size_t caret = 0;
};

}  // namespace nimbrel
