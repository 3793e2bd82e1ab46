#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// A text that a template shows, and where it stands ("bundles/Hangar/Hangar.prefab.json: ...").
struct ShownText {
  std::string key;
  std::string place;
};

/// Whether every shown text has its translation: each key, or each of its fragments between ';'
/// that is not a number, must be a member of both locale tables (JSON texts) with a text as its
/// value. Returns one fault for each text that lacks one, naming its place and the table.
std::vector<std::string> FindUntranslatedTexts(std::string_view englishTable, std::string_view arabicTable,
                                               const std::vector<ShownText>& texts);

/// The texts that the templates of a folder show: the `text` field of every translated text
/// component (I18nText) in the documents given, as JSON texts with their display names.
std::vector<ShownText> ShownTexts(const std::vector<std::pair<std::string, std::string>>& documents);

}  // namespace nimbrel
