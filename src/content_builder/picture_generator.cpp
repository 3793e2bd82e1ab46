#include <filesystem>

#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/generators.h"
#include "content_builder/tool_runner.h"

namespace nimbrel {
namespace {

/// A picture, icon or frame drawn as SVG becomes a PNG of the size the SVG gives itself.
class Picture final : public Generator {
 public:
  std::string_view Suffix() const override { return ".svg"; }

  std::vector<std::string> AssetNames(const Source& source) const override { return {source.stem + ".png"}; }

  std::vector<Job> Jobs(const Source& source, const GeneratorContext& context) const override {
    return {[source, scratchParent = context.scratch] {
      const ScratchFolder scratch(scratchParent);
      const std::filesystem::path output = scratch.Path() / "picture.png";
      // Absolute paths throughout, so that no file name can read as an option.
      try {
        RunTool({"rsvg-convert", "--format", "png", "--output", output.string(),
                 std::filesystem::absolute(source.file).string()},
                scratch.Path() / "rsvg.log");
      } catch (const ContentError& error) {
        throw ContentError(source.display + ": " + error.what());
      }
      return std::vector<Asset>{{source.stem + ".png", ReadFile(output), true}};
    }};
  }
};

}  // namespace

const Generator& PictureGenerator() {
  static const Picture generator;
  return generator;
}

}  // namespace nimbrel
