/*
 * Turns a sky's JSON description into a material and its PNG faces. Read fills a SkyDescription,
 * from which Jobs builds one SkyPainter that the face jobs share, while the material job only
 * writes names. FaceName is the common source of those names, so the announced assets, the
 * material's entries and the painted files agree.
 */
#include <limits>
#include <nlohmann/json.hpp>

#include "content_builder/files.h"
#include "content_builder/generators.h"
#include "content_builder/png_writer.h"
#include "content_builder/sky_painter.h"
#include "content_builder/source_value.h"

namespace nimbrel {
namespace {

constexpr int kSmallestFace = 8;
constexpr int kLargestFace = 2048;
constexpr std::string_view kSkyShader = "Skybox";

SkyDescription Read(const Source& source) {
  const SourceValue root = SourceValue::Parse(ReadText(source.file), source.display);
  root.OnlyKeys({"seed", "size", "palette", "nebula", "stars"});
  SkyDescription sky;
  // The lower bound of 0 means the cast to unsigned keeps the value as written.
  sky.seed = static_cast<uint64_t>(root.Get("seed").Int(0, std::numeric_limits<int>::max()));
  sky.size = root.Int("size", sky.size, kSmallestFace, kLargestFace);
  const SourceValue palette = root.Get("palette");
  // SkyPainter blends between neighbouring palette entries and its constructor refuses fewer than
  // two; checking here lets the failure be reported against the source.
  if (palette.Size() < 2)
    palette.Fail("a palette needs at least two colours, from the background to the glow");
  for (size_t i = 0; i < palette.Size(); ++i) sky.palette.push_back(palette.At(i).Colour());
  // Without this section the fields keep the values SkyDescription starts with.
  if (const auto nebula = root.Find("nebula")) {
    nebula->OnlyKeys({"scale", "density", "warp", "dust", "brightness"});
    sky.nebulaScale = static_cast<float>(nebula->Number("scale", sky.nebulaScale, 0.1, 20));
    sky.nebulaDensity = static_cast<float>(nebula->Number("density", sky.nebulaDensity, 0, 1));
    sky.warp = static_cast<float>(nebula->Number("warp", sky.warp, 0, 4));
    sky.dust = static_cast<float>(nebula->Number("dust", sky.dust, 0, 1));
    sky.brightness = static_cast<float>(nebula->Number("brightness", sky.brightness, 0, 10));
  }
  if (const auto stars = root.Find("stars")) {
    stars->OnlyKeys({"density", "brightness"});
    sky.starDensity = static_cast<float>(stars->Number("density", sky.starDensity, 0, 10));
    sky.starBrightness = static_cast<float>(stars->Number("brightness", sky.starBrightness, 0, 10));
  }
  return sky;
}

std::string FaceName(const Source& source, size_t face) {
  return source.stem + "_" + std::string(kSkyFaces[face]) + ".png";
}

/// A sky becomes a material that names its six faces, and the faces themselves, one job each.
class Sky final : public Generator {
 public:
  std::string_view Suffix() const override { return ".sky.json"; }

  // These names must match what the jobs return: the material first, then the faces in kSkyFaces
  // order.
  std::vector<std::string> AssetNames(const Source& source) const override {
    std::vector<std::string> names = {source.stem + ".mat"};
    for (size_t face = 0; face < kSkyFaces.size(); ++face) names.push_back(FaceName(source, face));
    return names;
  }

  std::vector<Job> Jobs(const Source& source, const GeneratorContext&) const override {
    // The file is read and the stars are placed here, before any job exists, so a bad description
    // fails at once. Each face job holds a reference to the painter, and PaintFace changes none of
    // its state.
    const auto painter = std::make_shared<const SkyPainter>(Read(source));
    std::vector<Job> jobs;
    // The source is captured by copy because the job can run after Jobs has returned.
    jobs.emplace_back([source] {
      nlohmann::ordered_json properties;
      for (size_t face = 0; face < kSkyFaces.size(); ++face) {
        std::string key(kSkyFaces[face]);
        // Lowers an ASCII capital, so 'F' becomes 'f'; a name that began with anything else would
        // be garbled.
        key[0] = static_cast<char>(key[0] - 'A' + 'a');
        properties[key] = FaceName(source, face);
      }
      const std::string text =
          nlohmann::ordered_json{{"shader", kSkyShader}, {"properties", properties}}.dump();
      return std::vector<Asset>{{source.stem + ".mat", {text.begin(), text.end()}, false}};
    });
    for (size_t face = 0; face < kSkyFaces.size(); ++face) {
      jobs.emplace_back([source, painter, face] {
        // The index into kSkyFaces is also the face number that SkyDirection switches on, so
        // reordering the names would put pictures on the wrong sides.
        return std::vector<Asset>{
            {FaceName(source, face), EncodePng(painter->PaintFace(static_cast<int>(face))), true}};
      });
    }
    return jobs;
  }
};

}  // namespace

const Generator& SkyGenerator() {
  static const Sky generator;
  return generator;
}

}  // namespace nimbrel
