/*
 * Turns coloured triangle regions into one binary glTF file in memory. Each region that has
 * triangles becomes a primitive with its own material, and its positions, normals and colours are
 * appended to one shared binary buffer. The JSON grows alongside and refers to stretches of that
 * buffer by index, so it becomes text only after the last region. Header, JSON chunk and binary
 * chunk are then written in that order.
 */
#include "content_builder/glb_writer.h"

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace nimbrel {
namespace {

using Json = nlohmann::ordered_json;

constexpr uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"
constexpr uint32_t kVersion = 2;
constexpr int kFloat = 5126;
constexpr int kArrayBuffer = 34962;
constexpr int kTriangles = 4;
constexpr double kMetallic = 0.25;
constexpr double kRoughness = 0.55;

// Lowest byte first whatever the host's own order, as GLB asks: kMagic goes out as 67 6C 54 46,
// the letters "glTF".
void PutWord(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutFloat(std::vector<uint8_t>& out, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutWord(out, bits);
}

/// Adds one attribute's floats as a buffer view and an accessor; returns the accessor's index.
int AddAttribute(Json& gltf, std::vector<uint8_t>& bin, const std::vector<glm::vec3>& values, bool bounds) {
  // Each vector takes 12 bytes, so `bin` stays a multiple of four: offsets are aligned and the
  // binary chunk needs no padding.
  const size_t offset = bin.size();
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& v : values) {
    PutFloat(bin, v.x);
    PutFloat(bin, v.y);
    PutFloat(bin, v.z);
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  gltf["bufferViews"].push_back(
      {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bin.size() - offset}, {"target", kArrayBuffer}});
  Json accessor = {{"bufferView", gltf["bufferViews"].size() - 1},
                   {"componentType", kFloat},
                   {"count", values.size()},
                   {"type", "VEC3"}};
  // glTF demands bounds for positions, so the caller asks for them there alone.
  if (bounds) {
    accessor["min"] = {low.x, low.y, low.z};
    accessor["max"] = {high.x, high.y, high.z};
  }
  gltf["accessors"].push_back(std::move(accessor));
  return static_cast<int>(gltf["accessors"].size() - 1);
}

glm::vec3 ToGltf(glm::vec3 v) {
  return {-v.x, v.y, v.z};
}

}  // namespace

std::vector<uint8_t> WriteGlb(const std::string& name, const std::vector<MeshRegion>& regions) {
  Json gltf;
  gltf["asset"] = {{"version", "2.0"}, {"generator", "nimbrel-content"}};
  gltf["scene"] = 0;
  gltf["scenes"] = Json::array({{{"nodes", {0}}}});
  gltf["nodes"] = Json::array({{{"name", name}, {"mesh", 0}}});
  gltf["bufferViews"] = Json::array();
  gltf["accessors"] = Json::array();
  gltf["materials"] = Json::array();
  Json primitives = Json::array();
  std::vector<uint8_t> bin;

  for (const MeshRegion& region : regions) {
    // A skipped region adds neither material nor primitive, so material indices count the regions
    // written, not places in `regions`.
    if (region.triangles.empty()) continue;
    std::vector<glm::vec3> positions, normals, colours;
    for (const MeshTriangle& t : region.triangles) {
      // Taken from the unmirrored corners, then mirrored. For a (0,0,0), b (1,0,0), c (0,1,0) it
      // is (0,0,1), which the mirrored corners in the order a, c, b give as well.
      const glm::vec3 normal = ToGltf(glm::normalize(glm::cross(t.b - t.a, t.c - t.a)));
      // Reflecting x turns the winding round: b and c change places to keep the front outside.
      for (const glm::vec3& corner : {t.a, t.c, t.b}) {
        positions.push_back(ToGltf(corner));
        // Triangles share no corners, since each corner carries the normal of its own face; that
        // keeps the facets flat.
        normals.push_back(normal);
        colours.emplace_back(region.colour.r, region.colour.g, region.colour.b);
      }
    }
    Json material = {{"name", region.name},
                     {"pbrMetallicRoughness",
                      {{"baseColorFactor", {1, 1, 1, 1}},
                       {"metallicFactor", kMetallic},
                       {"roughnessFactor", kRoughness}}}};
    if (region.emissive) material["emissiveFactor"] = {region.colour.r, region.colour.g, region.colour.b};
    gltf["materials"].push_back(std::move(material));
    // Braces are evaluated left to right, so the first region written gets accessors 0, 1 and 2
    // and the next 3, 4 and 5.
    Json attributes = {{"POSITION", AddAttribute(gltf, bin, positions, true)},
                       {"NORMAL", AddAttribute(gltf, bin, normals, false)},
                       {"COLOR_0", AddAttribute(gltf, bin, colours, false)}};
    primitives.push_back(
        {{"attributes", attributes}, {"material", gltf["materials"].size() - 1}, {"mode", kTriangles}});
  }
  if (primitives.empty()) throw std::invalid_argument("a mesh needs at least one triangle");
  gltf["meshes"] = Json::array({{{"name", name}, {"primitives", primitives}}});
  gltf["buffers"] = Json::array({{{"byteLength", bin.size()}}});

  std::string text = gltf.dump();
  while (text.size() % 4) text.push_back(' ');  // chunks are padded to four bytes: JSON with blanks
  // The file header takes 12 bytes, and each chunk has 8 more for its length and type. A single
  // triangle puts 3 corners x 3 attributes x 12 bytes = 108 in `bin`. The text must be padded by
  // now, as its length counts the blanks.
  const size_t total = 12 + 8 + text.size() + 8 + bin.size();
  std::vector<uint8_t> out;
  out.reserve(total);
  PutWord(out, kMagic);
  PutWord(out, kVersion);
  PutWord(out, static_cast<uint32_t>(total));
  PutWord(out, static_cast<uint32_t>(text.size()));
  PutWord(out, kJsonChunk);
  out.insert(out.end(), text.begin(), text.end());
  PutWord(out, static_cast<uint32_t>(bin.size()));
  PutWord(out, kBinChunk);
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

}  // namespace nimbrel
