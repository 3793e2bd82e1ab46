/*
 * Turns a text and its settings into quads for the sink. Layout happens in canvas units multiplied
 * by the sink's scale, and each finished rectangle is divided by that scale before it is handed
 * over. A LayoutKey records what the last layout was made from, so an unchanged text reuses its
 * glyph quads. Tint, page textures and the caret are worked out at each call, the caret last
 * because it takes its place from the finished layout.
 */
#include "platform/ui/graphics/ui_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/quad_sink.h"
#include "platform/ui/graphics/ui_resources.h"

namespace nimbrel {
namespace {

// Rounds to a whole pixel but never below 1: size 14 at scale 1.5 gives 21, and size 1 at scale
// 0.3 gives 1, not 0.
int ScaledSize(int size, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

// Sizes in the markup are written in canvas units, like the text's own size, and are drawn at the
// matching number of screen pixels. A tag the markup would not read is left as written.
std::string ScaleSizeTags(std::string_view text, float scale) {
  constexpr std::string_view kOpen = "<size=";
  // Four digits at most also keep the number within what std::stoi can return.
  constexpr size_t kMostDigits = 4;
  std::string scaled;
  size_t from = 0;
  // Each round copies the text up to and including "<size=", then writes the scaled number and
  // goes on from the '>'. At scale 2, "a<size=20>b" becomes "a<size=40>b".
  for (size_t at = text.find(kOpen); at != std::string_view::npos; at = text.find(kOpen, from)) {
    const size_t digits = at + kOpen.size();
    size_t end = digits;
    while (end < text.size() && end - digits < kMostDigits && text[end] >= '0' && text[end] <= '9') ++end;
    scaled.append(text.substr(from, digits - from));
    from = digits;
    // Without digits, with more than four, or without '>' right after them, `from` already stands
    // behind the "<size=", so what follows is copied unchanged with the next piece.
    if (end == digits || end >= text.size() || text[end] != '>') continue;
    scaled += std::to_string(ScaledSize(std::stoi(std::string(text.substr(digits, end - digits))), scale));
    from = end;
  }
  scaled.append(text.substr(from));
  return scaled;
}

nimbrel::Rect Divide(const nimbrel::Rect& rect, float scale) {
  return {rect.x / scale, rect.y / scale, rect.width / scale, rect.height / scale};
}

}  // namespace

// A setting that affects the layout must be compared here, or changing it would keep the old
// layout on show. The font inside the settings needs no comparison of its own, as `font` is the
// same pointer.
bool UiText::LayoutKey::Matches(const LayoutKey& other) const {
  const TextSettings& a = settings;
  const TextSettings& b = other.settings;
  return text == other.text && font == other.font && width == other.width && height == other.height &&
         x == other.x && y == other.y && atlas == other.atlas && a.size == b.size && a.color == b.color &&
         a.horizontal == b.horizontal && a.vertical == b.vertical && a.wrap == b.wrap &&
         a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.bestFit == b.bestFit &&
         a.minSize == b.minSize && a.maxSize == b.maxSize;
}

void UiText::SetBestFit(bool value, int minimum, int maximum) {
  bestFit = value;
  minSize = minimum;
  maxSize = maximum;
}

void UiText::SetCaret(int position, Color colorOfCaret, float width) {
  caret = position;
  caretColor = colorOfCaret;
  caretWidth = width;
}

void UiText::Populate(QuadSink& sink) {
  const RectTransform* rectangle = Rectangle();
  const float scale = sink.Scale();
  // Written as a negation so that a scale that is not a number is turned away too; Divide relies
  // on a positive, finite scale.
  if (!rectangle || !(scale > 0) || !std::isfinite(scale)) return;
  const std::shared_ptr<const Font> used = font ? font : UiResources::DefaultFont();
  if (!used) return;

  const nimbrel::Rect rect = rectangle->LocalRect();
  LayoutKey next;
  next.text = text;
  next.font = used.get();
  // The key shares ownership of the font, so no other font can take the address compared in
  // Matches while the key is kept.
  next.settings.font = used;
  next.settings.size = ScaledSize(fontSize, scale);
  next.settings.color = color;
  next.settings.horizontal = HorizontalOf(alignment);
  next.settings.vertical = VerticalOf(alignment);
  next.settings.wrap = wrap;
  next.settings.lineSpacing = lineSpacing;
  next.settings.richText = richText;
  next.settings.bestFit = bestFit;
  next.settings.minSize = ScaledSize(minSize, scale);
  next.settings.maxSize = ScaledSize(maxSize, scale);
  next.x = rect.x * scale;
  next.y = rect.y * scale;
  next.width = rect.width * scale;
  next.height = rect.height * scale;
  // Glyph places in a replaced atlas no longer hold, so a new generation forces a new layout even
  // for the same text.
  next.atlas = UiResources::Generation();
  const nimbrel::Rect scaled{next.x, next.y, next.width, next.height};
  if (!laidOut || !next.Matches(key)) {
    const bool rescale = richText && scale != 1 && text.find("<size=") != std::string::npos;
    layout =
        LayoutText(rescale ? ScaleSizeTags(text, scale) : text, scaled, next.settings, UiResources::Atlas());
    // Moved only after LayoutText has read the settings; from here on they are found in `key`,
    // where AddCaret gets them.
    key = std::move(next);
    laidOut = true;
  }

  const Color tint = CurrentTint();
  for (const GlyphQuad& glyph : layout.quads) {
    sink.AddRect(Divide(glyph.rect, scale), {glyph.u0, glyph.v0, glyph.u1 - glyph.u0, glyph.v1 - glyph.v0},
                 glyph.color * tint, UiResources::PageTexture(glyph.page), QuadKind::Text);
  }
  if (caret >= 0) AddCaret(sink, scaled, key.settings, scale);
}

// Places the caret on the first line only, and holds a position beyond the line's last stop to
// that stop. With no lines, the caret stands where the alignment would put an empty line.
void UiText::AddCaret(QuadSink& sink, const nimbrel::Rect& scaled, const TextSettings& settings,
                      float scale) {
  const FontMetrics metrics = settings.font->Metrics(layout.size > 0 ? layout.size : settings.size);
  float x = scaled.x;
  float baseline = 0;
  if (!layout.lines.empty()) {
    const TextLine& line = layout.lines.front();
    const size_t stop = std::min(static_cast<size_t>(caret), line.stops.size() - 1);
    x = line.x + line.stops[stop];
    baseline = line.baseline;
  } else {
    if (settings.horizontal == HorizontalAlignment::Center) x = scaled.x + scaled.width / 2;
    if (settings.horizontal == HorizontalAlignment::Right) x = scaled.XMax();
    // The descent is negative, below the baseline. With ascent 12 and descent -4 the line is 16
    // high; in the middle of a box from 0 to 40 its top is at 28, its baseline at 16, and the bar
    // runs from 12 to 28.
    const float lineHeight = metrics.ascent - metrics.descent;
    float top = scaled.YMax();
    if (settings.vertical == VerticalAlignment::Middle) top = scaled.y + (scaled.height + lineHeight) / 2;
    if (settings.vertical == VerticalAlignment::Bottom) top = scaled.y + lineHeight;
    baseline = top - metrics.ascent;
  }
  const float width = caretWidth * scale;
  const nimbrel::Rect bar{x - width / 2, baseline + metrics.descent, width, metrics.ascent - metrics.descent};
  sink.AddRect(Divide(bar, scale), {0, 0, 1, 1}, caretColor * CurrentTint(), nullptr);
}

}  // namespace nimbrel
