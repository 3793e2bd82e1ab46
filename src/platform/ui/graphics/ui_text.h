#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/text/font.h"
#include "platform/text/text_layout.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/ui_types.h"

namespace nimbrel {

/// A text in its rectangle: wrapped at blanks or on one line, placed by its alignment, with a line
/// spacing, an optional best fit (the largest size between two bounds at which it fits) and the simple
/// markup of bold, colour and size. The text arrives as it is drawn: Arabic already shaped. It is laid
/// out at the size it is shown on screen, so it stays crisp on a scaled canvas, and only again when
/// the text, its settings or its size on screen change; a text off screen is not laid out at all.
/// An input field uses the caret, a thin bar before one of the drawn characters.
class UiText : public Graphic {
 public:
  const std::string& Text() const { return text; }
  void SetText(std::string_view value) { text = value; }
  const std::shared_ptr<const Font>& GetFont() const { return font; }
  /// Null uses the interface's default font.
  void SetFont(std::shared_ptr<const Font> value) { font = std::move(value); }
  int FontSize() const { return fontSize; }
  void SetFontSize(int value) { fontSize = value; }
  TextAnchor Alignment() const { return alignment; }
  void SetAlignment(TextAnchor value) { alignment = value; }
  bool Wrap() const { return wrap; }
  void SetWrap(bool value) { wrap = value; }
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float value) { lineSpacing = value; }
  bool RichText() const { return richText; }
  void SetRichText(bool value) { richText = value; }
  bool BestFit() const { return bestFit; }
  void SetBestFit(bool value, int minimum, int maximum);

  /// Shows the caret before drawn character `position` (its count from the left), or hides it at -1.
  void SetCaret(int position, Color caretColor, float caretWidth);

  /// The lines as last laid out, in screen pixels of the text's own space times the scale it was
  /// drawn at; for tests and for the input field's caret.
  const TextLayoutResult& Layout() const { return layout; }

  void Populate(QuadSink& sink) override;

 private:
  struct LayoutKey {
    std::string text;
    const Font* font = nullptr;
    TextSettings settings;
    float width = 0, height = 0, x = 0, y = 0;
    uint64_t atlas = 0;
    bool Matches(const LayoutKey& other) const;
  };
  void AddCaret(QuadSink& sink, const nimbrel::Rect& scaled, const TextSettings& settings, float scale);

  std::string text;
  std::shared_ptr<const Font> font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool richText = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  int caret = -1;
  Color caretColor;
  float caretWidth = 2;

  LayoutKey key;
  bool laidOut = false;
  TextLayoutResult layout;

  NIMBREL_COMPONENT(UiText, Graphic, text, font, fontSize, alignment, wrap, lineSpacing, richText, bestFit,
                    minSize, maxSize)
};

}  // namespace nimbrel
