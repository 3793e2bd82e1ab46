/*
 * Converts between UTF-8 and code points and classifies code points by fixed ranges. Neither
 * conversion fails: what cannot be decoded or encoded becomes U+FFFD, so callers get a result for
 * malformed input as well.
 */
#include "platform/text/characters.h"

namespace nimbrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

bool InRange(char32_t code, char32_t first, char32_t last) {
  return code >= first && code <= last;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codes;
  // Enough for the worst case, since each code point uses up at least one byte.
  codes.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Stays 0 for a stray continuation byte or a lead from 0xF8 up, which makes the sequence
    // invalid.
    int length = 0;
    char32_t code = 0;
    // The least value that needs this length: C0 AF decodes to 0x2F, below 0x80, and is refused.
    char32_t smallest = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
      smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
      smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
      smallest = 0x10000;
    }
    // The length is checked before the following bytes are read, so a sequence cut off at the end
    // is not read past it.
    bool valid = length > 0 && at + length <= text.size();
    for (int i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      valid = IsContinuation(next);
      // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are refused like stray bytes.
    valid = valid && code >= smallest && code <= kLastCodePoint && !InRange(code, 0xD800, 0xDFFF);
    if (valid) {
      codes.push_back(code);
      at += length;
    } else {
      codes.push_back(kReplacement);
      // Only one byte is skipped, so a good character after a broken lead survives: C3 41 gives
      // U+FFFD and then A.
      ++at;
    }
  }
  return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char32_t code : text) {
    if (code > kLastCodePoint || InRange(code, 0xD800, 0xDFFF)) code = kReplacement;
    if (code < 0x80) {
      bytes.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      // U+1F600 becomes F0 9F 98 80.
      bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return bytes;
}

// The gaps between the ranges are deliberate limits of the class: U+06DD, the end of ayah sign,
// stands on its own and is not a mark.
bool IsArabicMark(char32_t code) {
  return InRange(code, 0x0610, 0x061A) || InRange(code, 0x064B, 0x065F) || code == 0x0670 ||
         InRange(code, 0x06D6, 0x06DC) || InRange(code, 0x06DF, 0x06E4) || InRange(code, 0x06E7, 0x06E8) ||
         InRange(code, 0x06EA, 0x06ED);
}

bool IsCombiningMark(char32_t code) {
  return IsArabicMark(code) || InRange(code, 0x0300, 0x036F) || InRange(code, 0x1AB0, 0x1AFF) ||
         InRange(code, 0x1DC0, 0x1DFF) || InRange(code, 0x20D0, 0x20FF) || InRange(code, 0xFE20, 0xFE2F);
}

bool IsFormatCharacter(char32_t code) {
  return InRange(code, 0x200B, 0x200F) || InRange(code, 0x202A, 0x202E) || InRange(code, 0x2060, 0x2064) ||
         InRange(code, 0x2066, 0x2069) || code == 0xFEFF;
}

}  // namespace nimbrel
