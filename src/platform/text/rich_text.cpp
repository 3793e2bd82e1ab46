/*
 * Turns marked-up text into a flat list of characters, each carrying the complete style it is
 * drawn in, so that whoever reads the list needs no knowledge of tags. ParseRichText scans once
 * from left to right: at a '<' it hands the text up to the next '>' to ParseTag, and a recognised
 * tag goes on to StyleStack, which holds the open tags and works out the style that follows.
 * Whatever is not accepted as a tag is emitted one character at a time.
 */
#include "platform/text/rich_text.h"

#include <iterator>
#include <optional>

#include "platform/text/font_face.h"

namespace nimbrel {
namespace {

enum class TagKind { Bold, Color, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  Color color;
  int size = 0;
};

std::optional<int> HexDigit(char32_t code) {
  if (code >= U'0' && code <= U'9') return static_cast<int>(code - U'0');
  if (code >= U'a' && code <= U'f') return static_cast<int>(code - U'a' + 10);
  if (code >= U'A' && code <= U'F') return static_cast<int>(code - U'A' + 10);
  return std::nullopt;
}

/// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::u32string_view value) {
  if ((value.size() != 7 && value.size() != 9) || value[0] != U'#') return std::nullopt;
  uint32_t rgba = 0;
  for (char32_t code : value.substr(1)) {
    const auto digit = HexDigit(code);
    if (!digit) return std::nullopt;
    rgba = (rgba << 4) | static_cast<uint32_t>(*digit);
  }
  // Six digits leave the alpha byte out, so it is filled in as opaque: #FF8000 is read as 0xFF8000
  // and becomes 0xFF8000FF.
  if (value.size() == 7) rgba = (rgba << 8) | 0xFF;
  return Color::Hex(rgba);
}

/// A whole number of pixels from 1 to the largest size a face draws.
std::optional<int> ParseSize(std::u32string_view value) {
  // At most four digits keep the sum at 9999 or below, so it cannot overflow before the range
  // check. Leading zeros count: 0014 is 14, but 00014 is refused.
  if (value.empty() || value.size() > 4) return std::nullopt;
  int size = 0;
  for (char32_t code : value) {
    if (code < U'0' || code > U'9') return std::nullopt;
    size = size * 10 + static_cast<int>(code - U'0');
  }
  if (size < 1 || size > FontFace::kMaxPixelSize) return std::nullopt;
  return size;
}

/// The tag written between '<' and '>', when it is one the markup knows.
std::optional<Tag> ParseTag(std::u32string_view inside) {
  if (inside == U"b") return Tag{TagKind::Bold};
  if (inside == U"/b") return Tag{TagKind::Bold, true};
  if (inside == U"/color") return Tag{TagKind::Color, true};
  if (inside == U"/size") return Tag{TagKind::Size, true};
  constexpr std::u32string_view kColor = U"color=";
  constexpr std::u32string_view kSize = U"size=";
  if (inside.starts_with(kColor)) {
    const auto color = ParseColor(inside.substr(kColor.size()));
    if (color) return Tag{TagKind::Color, false, *color};
  }
  if (inside.starts_with(kSize)) {
    const auto size = ParseSize(inside.substr(kSize.size()));
    if (size) return Tag{TagKind::Size, false, {}, *size};
  }
  return std::nullopt;
}

/// The styles opened so far, innermost last.
class StyleStack {
 public:
  explicit StyleStack(const TextStyle& style) : base(style) {}

  /// False when a closing tag has nothing of its kind open.
  bool Apply(const Tag& tag) {
    if (!tag.closing) {
      open.push_back(tag);
      return true;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      if (it->kind == tag.kind) {
        // base() of a reverse iterator points one past its element, hence the extra step. Only the
        // innermost tag of the kind goes, wherever it stands: with <b> and then <color> open, </b>
        // leaves the colour in force.
        open.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  TextStyle Current() const {
    TextStyle style = base;
    // Going from outermost to innermost lets the inner tag win: inside <size=20><size=30> the size
    // is 30, and one </size> brings back 20.
    for (const Tag& tag : open) {
      if (tag.kind == TagKind::Bold) style.bold = true;
      if (tag.kind == TagKind::Color) style.color = tag.color;
      if (tag.kind == TagKind::Size) style.size = tag.size;
    }
    return style;
  }

 private:
  TextStyle base;
  std::vector<Tag> open;
};

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::u32string_view text, const TextStyle& style, bool markup) {
  std::vector<StyledCharacter> characters;
  characters.reserve(text.size());
  StyleStack styles(style);
  TextStyle current = style;
  size_t at = 0;
  while (at < text.size()) {
    if (markup && text[at] == U'<') {
      // In "<<b>" the first '<' yields the inside "<b", which is no tag, so that '<' is emitted
      // and the scan finds <b> at the second.
      const size_t close = text.find(U'>', at + 1);
      if (close != std::u32string_view::npos) {
        const auto tag = ParseTag(text.substr(at + 1, close - at - 1));
        if (tag && styles.Apply(*tag)) {
          current = styles.Current();
          at = close + 1;
          continue;
        }
      }
    }
    characters.push_back({text[at], current});
    ++at;
  }
  return characters;
}

}  // namespace nimbrel
