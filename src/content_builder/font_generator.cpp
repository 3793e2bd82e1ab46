/*
 * Turns a small JSON source into two assets, a copy of an installed font and a copy of its
 * licence. Names, inputs and the job each parse the source afresh through one reader, so nothing
 * is kept between calls. The font's bytes are looked at only when the job runs, so a wrong file
 * surfaces there and not when names are listed.
 */
#include <array>

#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/generators.h"
#include "content_builder/source_value.h"

namespace nimbrel {
namespace {

constexpr std::string_view kLicenceExtension = ".licence";

/// The first four bytes of a TrueType or OpenType font.
constexpr std::array<std::array<uint8_t, 4>, 3> kFontSignatures = {{
    {0x00, 0x01, 0x00, 0x00},
    {'O', 'T', 'T', 'O'},
    {'t', 'r', 'u', 'e'},
}};

struct FontSource {
  std::filesystem::path font;
  std::filesystem::path licence;
};

FontSource Read(const Source& source) {
  const SourceValue root = SourceValue::Parse(ReadText(source.file), source.display);
  root.OnlyKeys({"file", "licence"});
  FontSource font{root.Get("file").Text(), root.Get("licence").Text()};
  // A relative path would depend on the folder the builder was started in.
  if (!font.font.is_absolute()) root.Get("file").Fail("the font's full path, as its package installs it");
  if (!font.licence.is_absolute())
    root.Get("licence").Fail("the licence's full path, as its package installs it");
  return font;
}

/// A built-in font is copied from the system's package, with its licence beside it: the resource
/// "Fonts/GOTHIC" comes from Fonts/GOTHIC.font.json, which names the package's files.
class Font final : public Generator {
 public:
  std::string_view Suffix() const override { return ".font.json"; }

  std::vector<std::string> AssetNames(const Source& source) const override {
    const FontSource font = Read(source);
    // The resource keeps the source's stem and takes only the extension from the package:
    // "Fonts/GOTHIC" with a font ending in ".ttf" gives "Fonts/GOTHIC.ttf" and
    // "Fonts/GOTHIC.licence". The job must build the same two names.
    return {source.stem + font.font.extension().string(), source.stem + std::string(kLicenceExtension)};
  }

  std::vector<std::filesystem::path> ExtraInputs(const Source& source) const override {
    const FontSource font = Read(source);
    return {font.font, font.licence};
  }

  std::vector<Job> Jobs(const Source& source, const GeneratorContext&) const override {
    // The source is captured by value because the job may run after the caller's object is gone.
    return {[source] {
      const FontSource font = Read(source);
      std::vector<uint8_t> face = ReadFile(font.font);
      bool known = false;
      // The size test comes first so that the comparison never reads past the end of a short or
      // empty file.
      for (const auto& signature : kFontSignatures)
        known = known || (face.size() > signature.size() &&
                          std::equal(signature.begin(), signature.end(), face.begin()));
      if (!known)
        throw ContentError(source.display + ": " + font.font.string() + " is no TrueType or OpenType font");
      return std::vector<Asset>{
          {source.stem + font.font.extension().string(), std::move(face), false},
          {source.stem + std::string(kLicenceExtension), ReadFile(font.licence), false}};
    }};
  }
};

}  // namespace

const Generator& FontGenerator() {
  static const Font generator;
  return generator;
}

}  // namespace nimbrel
