#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/enums.h"

namespace nimbrel {

/// The translator every text the player sees goes through. The game's texts are written in English,
/// and an English text is its own key; the Arabic table is a built-in resource, and its texts are
/// shaped for drawing right to left. A key may hold fragments between ';', so that a number between
/// two of them passes through while the words around it are translated one by one. The table follows
/// the player's language: a change of language loads the new table at the next lookup. Main thread
/// only.
class I18n {
 public:
  /// The one translator.
  static I18n& Instance();

  /// Loads the table of the player's current language. An unsupported language is reported and
  /// leaves the table as it was; a missing or unreadable locale file is reported and leaves no table.
  static void InitConfig();
  /// The player's current language.
  static SystemLanguage GetLocale();
  /// A new folder of locale files, and the table loaded again from it; nothing does nothing.
  static void SetPath(const std::optional<std::string>& localePath);

  /// The text to show for `key`. Interface texts are shaped (`isFixable`); a notice for the phone's
  /// notification service is not.
  // Every screen calls the translation by this short name, so it keeps it, although names with a
  // double underscore are reserved to the implementation.
  // NOLINTNEXTLINE(bugprone-reserved-identifier)
  std::string __(std::string_view key, bool isFixable = true, bool FixInEnglish = false);

  /// The languages with a locale file, English first.
  static const std::vector<SystemLanguage>& Locales();
  /// The language's name as the device names it ("Arabic", "English"), also its locale file's name.
  static std::string_view LanguageName(SystemLanguage language);

 private:
  I18n() = default;
};

}  // namespace nimbrel
