/*
 * Shows translated text and, while UseConfigFonts is on, the configured font and line spacing of
 * the player's language. OnStart sends the scene's own text through the same SetText before the
 * base class starts.
 */
#include "ui/i18n/i18n_text.h"

#include <string>

#include "foundation/config/foundation_config.h"
#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "ui/i18n/i18n.h"
#include "ui/i18n/resource_fonts.h"

namespace nimbrel {
namespace {

constexpr std::string_view kFontsFolder = "Fonts/";
constexpr size_t kLatinFont = 0;
constexpr size_t kArabicFont = 1;

}  // namespace

void I18nText::OnStart() {
  const std::string written = Text();
  SetText(written);
  UiText::OnStart();
}

void I18nText::SetText(std::string_view text) {
  UiText::SetText(I18n::Instance().__(text, true, false));
  if (!UseConfigFonts) return;
  const bool arabic = I18n::GetLocale() == SystemLanguage::Arabic;
  const std::vector<std::string>& names = ConfigProvider::GetGameConfig()->Settings->Fonts;
  const size_t index = arabic ? kArabicFont : kLatinFont;
  // With a single configured name, Arabic (index 1) ends here: the translation is already shown,
  // but font and spacing stay as they were.
  if (index >= names.size()) {
    static Logger log("I18nText");
    log.w("Settings.Fonts names no font for ", I18n::LanguageName(I18n::GetLocale()));
    return;
  }
  std::vector<std::string> fallbacks;
  fallbacks.reserve(names.size());
  // The list includes the chosen font itself; ResourceFonts::Get skips that entry.
  for (const std::string& name : names) fallbacks.push_back(std::string(kFontsFolder) + name);
  SetFont(ResourceFonts::Get(std::string(kFontsFolder) + names[index], fallbacks));
  SetLineSpacing(arabic ? kArabicLineSpacing : kLineSpacing);
}

}  // namespace nimbrel
