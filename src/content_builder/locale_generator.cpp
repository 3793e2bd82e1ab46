#include <nlohmann/json.hpp>

#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/generators.h"

namespace nimbrel {
namespace {

/// A locale table, "Locales/Arabic" from Locales/Arabic.locale.json: one object whose members are
/// the game's English texts and whose values are their translations. It is checked and written as
/// it is, so that a slip in a translation fails the build rather than the game.
class Locale final : public Generator {
 public:
  std::string_view Suffix() const override { return ".locale.json"; }

  std::vector<std::string> AssetNames(const Source& source) const override { return {source.stem + ".json"}; }

  std::vector<Job> Jobs(const Source& source, const GeneratorContext&) const override {
    return {[source] {
      const std::string text = ReadText(source.file);
      const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
      if (!table.is_object()) throw ContentError(source.display + ": a locale table is one JSON object");
      for (const auto& [key, value] : table.items())
        if (!value.is_string())
          throw ContentError(source.display + ": \"" + key + "\": a translation is a text");
      return std::vector<Asset>{
          {source.stem + ".json", std::vector<uint8_t>(text.begin(), text.end()), false}};
    }};
  }
};

}  // namespace

const Generator& LocaleGenerator() {
  static const Locale generator;
  return generator;
}

}  // namespace nimbrel
