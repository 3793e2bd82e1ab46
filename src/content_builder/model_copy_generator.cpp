#include <cstring>

#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/generators.h"

namespace nimbrel {
namespace {

constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kGlbVersion = 2;
constexpr size_t kGlbHeaderBytes = 12;

uint32_t LittleEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

/// A model an artist made as glTF binary goes into the bundle as it is, once its header shows that
/// it is one whole glTF 2 file: a wrong or cut-off file fails here rather than in the game.
class ModelCopy final : public Generator {
 public:
  std::string_view Suffix() const override { return ".glb"; }

  std::vector<std::string> AssetNames(const Source& source) const override { return {source.relative}; }

  std::vector<Job> Jobs(const Source& source, const GeneratorContext&) const override {
    return {[source] {
      std::vector<uint8_t> bytes = ReadFile(source.file);
      if (bytes.size() < kGlbHeaderBytes || LittleEndian(bytes, 0) != kGlbMagic)
        throw ContentError(source.display + ": not a glTF binary file");
      if (LittleEndian(bytes, 4) != kGlbVersion) throw ContentError(source.display + ": not glTF version 2");
      if (LittleEndian(bytes, 8) != bytes.size())
        throw ContentError(source.display + ": its header gives another length than the file has");
      return std::vector<Asset>{{source.relative, std::move(bytes), false}};
    }};
  }
};

}  // namespace

const Generator& ModelCopyGenerator() {
  static const ModelCopy generator;
  return generator;
}

}  // namespace nimbrel
