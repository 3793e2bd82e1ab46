#pragma once
// UTF-8 and the few character classes that the text code needs: the game's texts arrive as UTF-8
// (translations, server records, typed names) and are laid out one code point at a time.

#include <string>
#include <string_view>

namespace nimbrel {

/// Code points of `text`; a byte that starts no valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// An Arabic vowel sign or other combining mark of the Arabic block: it belongs to the letter
/// before it, and the game's Arabic text is shown without them.
bool IsArabicMark(char32_t code);

/// A mark that combines with the character before it, in the scripts the game writes.
bool IsCombiningMark(char32_t code);

/// Invisible format characters: bidirectional marks, joiners and the zero-width no-break space.
/// They take no room on a line.
bool IsFormatCharacter(char32_t code);

}  // namespace nimbrel
