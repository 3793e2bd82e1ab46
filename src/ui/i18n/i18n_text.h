#pragma once

#include <string_view>

#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

/// The plain text of every panel: it shows the translation of the text it is given, and, unless the
/// scene chose a font of its own (`UseConfigFonts` off), the configured font and line spacing of the
/// player's language. The text set in the scene is translated when the panel starts.
class I18nText : public UiText {
 public:
  /// Arabic letters stand taller than Latin ones at the same size, so Arabic lines sit closer.
  static constexpr float kArabicLineSpacing = 0.7f;
  static constexpr float kLineSpacing = 1.0f;

  bool UseConfigFonts = true;

  void OnStart() override;
  /// Shows the translation of `text`, in the language's font when `UseConfigFonts`.
  void SetText(std::string_view text);

  NIMBREL_COMPONENT(I18nText, UiText, UseConfigFonts)
};

}  // namespace nimbrel
