/*
 * Finds texts in JSON documents that lack an entry in the English or Arabic locale table.
 * ShownTexts parses the documents and walks their nodes through CollectTexts, which notes each
 * translated component's text with its place. FindUntranslatedTexts takes such a list, splits the
 * keys into fragments and looks them up in both tables. A document that does not parse is skipped,
 * but a broken locale table throws.
 */
#include "content_builder/translation_check.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "content_builder/content_error.h"
#include "ui/i18n/translation_key.h"

namespace nimbrel {
namespace {

using nlohmann::json;

// The panel text translates what the template wrote; the HUD's text sets its own at run time.
constexpr std::string_view kTranslatedComponent = "I18nText";
constexpr std::string_view kTextField = "text";

json ParseTable(std::string_view text, std::string_view name) {
  json table = json::parse(text, nullptr, false);
  // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
  // object either, so this one check covers both cases.
  if (!table.is_object()) throw ContentError(std::string(name) + ": the locale table is not a JSON object");
  return table;
}

bool IsNumber(std::string_view part) {
  // Braces count as digits, so a placeholder such as {0} passes as a number; an empty part does
  // not.
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '{' || c == '}';
  });
}

bool Translates(const json& table, std::string_view part) {
  const auto member = table.find(part);
  return member != table.end() && member->is_string();
}

void CollectTexts(const json& node, const std::string& place, std::vector<ShownText>& texts) {
  if (!node.is_object()) return;
  if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (size_t index = 0; index < components->size(); ++index) {
      const json& component = (*components)[index];
      if (component.value("type", "") != kTranslatedComponent) continue;
      const auto fields = component.find("fields");
      if (fields == component.end() || !fields->is_object()) continue;
      const auto text = fields->find(kTextField);
      if (text == fields->end() || !text->is_string()) continue;
      texts.push_back(
          {text->get<std::string>(), place + "components[" + std::to_string(index) + "].fields.text"});
    }
  }
  for (const char* list : {"children", "objects"}) {
    const auto children = node.find(list);
    if (children == node.end() || !children->is_array()) continue;
    // The path grows on the way down, so a text in the first component of the second child ends in
    // children[1].components[0].fields.text.
    for (size_t index = 0; index < children->size(); ++index)
      CollectTexts((*children)[index], place + list + "[" + std::to_string(index) + "].", texts);
  }
}

}  // namespace

std::vector<std::string> FindUntranslatedTexts(std::string_view englishTable, std::string_view arabicTable,
                                               const std::vector<ShownText>& texts) {
  // Both tables are parsed before the first text is looked at, so a broken one throws even when
  // the list is empty.
  const struct {
    const char* name;
    json table;
  } tables[] = {{"Locales/English", ParseTable(englishTable, "Locales/English")},
                {"Locales/Arabic", ParseTable(arabicTable, "Locales/Arabic")}};
  std::vector<std::string> faults;
  for (const ShownText& text : texts) {
    // A fragment missing from both tables yields two faults, one naming each table.
    for (const auto& [name, table] : tables) {
      const std::vector<std::string_view> parts = SplitFragments(text.key);
      for (const std::string_view part : parts) {
        // A number, alone or between words, is shown as it stands; the screens fill most of them in.
        if (IsNumber(part)) continue;
        if (!Translates(table, part))
          faults.push_back(text.place + ": \"" + std::string(part) + "\" has no translation in " + name);
      }
    }
  }
  return faults;
}

std::vector<ShownText> ShownTexts(const std::vector<std::pair<std::string, std::string>>& documents) {
  std::vector<ShownText> texts;
  for (const auto& [display, text] : documents) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) continue;  // the template check reports a broken document
    // The display name opens the place, so a fault leads back to its document.
    CollectTexts(document, display + ": ", texts);
  }
  return texts;
}

}  // namespace nimbrel
