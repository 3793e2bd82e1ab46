/*
 * Translates interface texts whose keys are the English wording itself, so English is answered
 * from the key and other languages from a JSON table among the built-in resources. The table, its
 * path and the language last asked for sit in one shared state. Each lookup compares the player's
 * current language with that last one and lets InitConfig load again when they differ. A key may
 * consist of several fragments, which are translated one by one and joined before the Arabic
 * shaping.
 */
#include "ui/i18n/i18n.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "foundation/config/game_config.h"
#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"
#include "platform/storage/built_in_resources.h"
#include "platform/text/arabic_shaper.h"
#include "ui/i18n/translation_key.h"

namespace nimbrel {
namespace {

constexpr std::string_view kDefaultLocalePath = "Locales/";

/// What stays loaded across restarts of the game: the table and the language it was asked for.
struct State {
  nlohmann::json translations;  // null until a table is loaded
  // Must end in a slash, because the language name is appended directly: "Locales/" and "Arabic"
  // give "Locales/Arabic". The same holds for a path given to SetPath.
  std::string localePath{kDefaultLocalePath};
  /// The language of the last load asked for; a lookup in another language loads again, so that
  /// the table never lags behind the player's choice.
  std::optional<SystemLanguage> requested;
  // Controls more than the warning about unsupported languages: it also decides whether an
  // untranslated fragment stays in a text of several fragments.
  bool isLoggingMissing = true;
};

// Built on first use, so a lookup made during static initialisation elsewhere still finds it
// constructed.
State& Shared() {
  static State state;
  return state;
}

Logger& Log() {
  static Logger log("I18n");
  return log;
}

// The position is the numeric value of SystemLanguage, so the order must match that enum: value 1
// reads "Arabic" and value 10 "English". The names also form the resource paths, so renaming one
// changes which table is loaded.
constexpr std::array<std::string_view, 43> kLanguageNames = {"Afrikaans",
                                                             "Arabic",
                                                             "Basque",
                                                             "Belarusian",
                                                             "Bulgarian",
                                                             "Catalan",
                                                             "Chinese",
                                                             "Czech",
                                                             "Danish",
                                                             "Dutch",
                                                             "English",
                                                             "Estonian",
                                                             "Faroese",
                                                             "Finnish",
                                                             "French",
                                                             "German",
                                                             "Greek",
                                                             "Hebrew",
                                                             "Hungarian",
                                                             "Icelandic",
                                                             "Indonesian",
                                                             "Italian",
                                                             "Japanese",
                                                             "Korean",
                                                             "Latvian",
                                                             "Lithuanian",
                                                             "Norwegian",
                                                             "Polish",
                                                             "Portuguese",
                                                             "Romanian",
                                                             "Russian",
                                                             "SerboCroatian",
                                                             "Slovak",
                                                             "Slovenian",
                                                             "Spanish",
                                                             "Swedish",
                                                             "Thai",
                                                             "Turkish",
                                                             "Ukrainian",
                                                             "Vietnamese",
                                                             "ChineseSimplified",
                                                             "ChineseTraditional",
                                                             "Unknown"};

/// The translation a table member gives, or nothing when the member is missing, null, or a
/// collection with members (which is not a translation).
std::optional<std::string> Translation(const nlohmann::json& table, std::string_view name) {
  if (!table.is_object()) return std::nullopt;
  const auto member = table.find(name);
  if (member == table.end() || member->is_null()) return std::nullopt;
  if (member->is_string()) return member->get<std::string>();
  // An empty collection passes this test and is written out as text below.
  if (member->is_structured() && !member->empty()) return std::nullopt;
  // Other values come out as their JSON text: 42 gives "42", true gives "true" and an empty object
  // "{}".
  return member->dump();
}

std::string Shape(const std::string& text) {
  return ArabicShaper::Shape(text);
}

}  // namespace

I18n& I18n::Instance() {
  static I18n instance;
  return instance;
}

// InitConfig loads tables only for languages listed here. A further language needs an entry here
// and a resource named as LanguageName gives it.
const std::vector<SystemLanguage>& I18n::Locales() {
  static const std::vector<SystemLanguage> locales = {SystemLanguage::English, SystemLanguage::Arabic};
  return locales;
}

std::string_view I18n::LanguageName(SystemLanguage language) {
  // A negative value becomes a huge index in this conversion, so the single upper bound below
  // catches it too and gives "Unknown".
  const auto index = static_cast<size_t>(language);
  return index < kLanguageNames.size() ? kLanguageNames[index] : std::string_view("Unknown");
}

// The user configuration must be in place before the first lookup, since each call reads the
// language through it.
SystemLanguage I18n::GetLocale() {
  return ConfigProvider::GetUserConfig()->SettingLanguage;
}

void I18n::InitConfig() {
  State& state = Shared();
  const SystemLanguage language = GetLocale();
  // Set before anything can fail. If it were set only after success, every lookup would start
  // another load while the resource is missing or broken.
  state.requested = language;
  const std::string name(LanguageName(language));
  if (std::find(Locales().begin(), Locales().end(), language) == Locales().end()) {
    if (state.isLoggingMissing) Log().w("Missing: locale [", name, "] not found in supported list");
    return;
  }
  const std::string path = state.localePath + name;
  const std::optional<std::string> text = BuiltInResources::LoadText(path);
  // Another language's table would show the player texts in a language they did not choose.
  state.translations = nullptr;
  if (!text) {
    Log().w("Failed to load language from ", path);
    return;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, which is not
  // an object and so ends in the same warning as a file holding, say, an array.
  nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
  if (!table.is_object()) {
    Log().w("Failed to load language from ", path);
    return;
  }
  Log().d("Loaded language ", name, " from ", path);
  state.translations = std::move(table);
}

// Without a path nothing changes. With one the table is loaded at once, even for the same
// language, because lookups notice only a change of language and would go on using the old table.
void I18n::SetPath(const std::optional<std::string>& localePath) {
  if (!localePath) return;
  Shared().localePath = *localePath;
  InitConfig();
}

// The two flags govern shaping in different cases: `FixInEnglish` counts only for English,
// `isFixable` only for texts found through a table. With true and false, as the dialogs pass them,
// English stays as it is and translations are shaped.
std::string I18n::__(std::string_view key, bool isFixable, bool FixInEnglish) {
  State& state = Shared();
  // Read anew at each lookup, so a changed setting takes effect with the next text. `requested`
  // starts empty and differs from every language, which makes the first lookup load.
  const SystemLanguage language = GetLocale();
  // A failed load is not tried again at every text, only when the language changes.
  if (state.requested != language) InitConfig();

  std::string text;
  if (language == SystemLanguage::English) {
    text = std::string(key);
    std::replace(text.begin(), text.end(), kFragmentSeparator, ' ');
    if (!FixInEnglish) return text;
    return Shape(text);
  }

  const std::vector<std::string_view> parts = SplitFragments(key);
  // This path ignores both flags: the text goes back unshaped.
  if (state.translations.is_null()) {
    // No table in force: the English text is the best the player can be shown.
    text = std::string(key);
    if (parts.size() > 1) std::replace(text.begin(), text.end(), kFragmentSeparator, ' ');
    return text;
  }
  // A text of one fragment is looked up under the whole key. If the table lacks it, the key comes
  // back unshaped and nothing is logged.
  if (parts.size() == 1) {
    std::optional<std::string> translation = Translation(state.translations, key);
    if (!translation) return std::string(key);
    if (!isFixable) return *translation;
    return Shape(*translation);
  }
  // Each fragment is followed by a space, the last one included: translations "A" and "B" give "A
  // B " with a space at the end.
  for (const std::string_view part : parts) {
    if (std::optional<std::string> translation = Translation(state.translations, part)) {
      text += *translation;
      text += ' ';
    } else if (state.isLoggingMissing) {
      // The fragment stays in its English wording; with the flag off it is left out of the text
      // altogether.
      text += part;
      text += ' ';
    }
  }
  if (!isFixable) return text;
  // Shaping comes last and sees the joined text, including any fragments left in English.
  return Shape(text);
}

}  // namespace nimbrel
