/*
 * Checks that texts shown in the game have a translation in both the English and the Arabic table.
 * The first test uses small tables with deliberate gaps and compares the exact faults; the second
 * takes the keys of the game's own two tables and expects no faults at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content_builder/translation_check.h"

namespace nimbrel {
namespace {

// The tables differ on purpose: "Only English" is absent from the Arabic one, and "Broken" appears
// only there, with an object where a string belongs.
constexpr const char* kEnglish =
    R"({"Settings": "Settings", "You can change your name": "You can change your name",
                                    "more time.": "more time.", "Only English": "Only English"})";
constexpr const char* kArabic = R"({"Settings": "الإعدادات", "You can change your name": "يمكنك تغيير اسمك",
                                   "more time.": "مرة أخرى.", "Broken": {"a": "b"}})";

TEST(TranslationCheck, FailsATemplateTextThatATableLacks) {
  // Only the last two children may give faults. The Notice text is split at its semicolons, and
  // its parts are looked up one by one; neither {0} nor the bare number in Count needs an entry,
  // and Plain isn't an I18nText.
  const std::string hangar = R"({"name": "Hangar", "components": [], "children": [
      {"name": "Title", "components": [{"type": "I18nText", "fields": {"text": "Settings"}}]},
      {"name": "Notice", "components": [{"type": "I18nText", "fields": {"text": "You can change your name;{0};more time."}}]},
      {"name": "Count", "components": [{"type": "I18nText", "fields": {"text": "0"}}]},
      {"name": "Plain", "components": [{"type": "UiText", "fields": {"text": "Not translated"}}]},
      {"name": "Gone", "components": [{"type": "I18nText", "fields": {"text": "Only English"}}]},
      {"name": "Odd", "components": [{"type": "I18nText", "fields": {"text": "Broken"}}]}]})";
  const std::vector<std::string> faults =
      FindUntranslatedTexts(kEnglish, kArabic, ShownTexts({{"bundles/Hangar/Hangar.prefab.json", hangar}}));
  const std::vector<std::string> expected = {
      "bundles/Hangar/Hangar.prefab.json: children[4].components[0].fields.text: \"Only English\" has no "
      "translation in Locales/Arabic",
      "bundles/Hangar/Hangar.prefab.json: children[5].components[0].fields.text: \"Broken\" has no "
      "translation "
      "in Locales/English",
      "bundles/Hangar/Hangar.prefab.json: children[5].components[0].fields.text: \"Broken\" has no "
      "translation "
      "in Locales/Arabic",
  };
  EXPECT_EQ(faults, expected);
}

// A file that can't be opened gives an empty string, which is why the caller checks for one.
std::string Read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TranslationCheck, TheGamesTwoTablesTranslateTheSameTexts) {
  const std::string folder = std::string(NIMBREL_TEST_DATA) + "/../../content/resources/Locales/";
  const std::string english = Read(folder + "English.locale.json");
  const std::string arabic = Read(folder + "Arabic.locale.json");
  ASSERT_FALSE(english.empty());
  std::vector<ShownText> texts;
  for (const std::string& table : {english, arabic}) {
    // Every key of either table is a text the game shows, so the other must have it too.
    for (size_t at = table.find("\n  \""); at != std::string::npos; at = table.find("\n  \"", at + 1)) {
      // Skips the four characters matched: the line break, two spaces and the opening quote. The
      // scan therefore relies on each key starting its own line with an indent of two.
      const size_t start = at + 4;
      std::string key = table.substr(start, table.find('"', start) - start);
      // A key that breaks its line is written with an escape in the file.
      for (size_t escape = key.find("\\n"); escape != std::string::npos; escape = key.find("\\n", escape))
        key.replace(escape, 2, "\n");
      texts.push_back({key, "Locales"});
    }
  }
  // Guards against a scan that matches nothing, for which the check below would pass without
  // testing anything. A key in both tables counts twice.
  EXPECT_GT(texts.size(), 40u);
  EXPECT_EQ(FindUntranslatedTexts(english, arabic, texts), std::vector<std::string>{});
}

}  // namespace
}  // namespace nimbrel
