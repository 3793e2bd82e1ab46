/*
 * Builds glTF binary files in memory and loads them. Glb wraps a JSON text and a binary chunk into
 * one file, and TriangleJson and TriangleBin supply a matching pair of them. The first test loads
 * that pair and checks geometry and surface; the second spoils one thing at a time and expects an
 * exception.
 */
#include "platform/render/gltf_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace nimbrel {
namespace {

// Lowest byte first, as the format asks: 0x46546C67 comes out as 67 6C 54 46, which reads "glTF".
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

/// A glTF binary file from its JSON text and its binary chunk.
std::vector<uint8_t> Glb(std::string json, std::vector<uint8_t> bin) {
  while (json.size() % 4) json += ' ';
  while (bin.size() % 4) bin.push_back(0);
  // Both chunks are padded to a multiple of four by now, JSON with spaces and binary with zeros,
  // so the lengths written below include the padding.
  std::vector<uint8_t> out;
  PutU32(out, 0x46546C67);  // "glTF"
  PutU32(out, 2);
  // Twelve bytes of file header, then eight of chunk header before each chunk. An empty binary
  // part adds nothing, since its chunk is left out below.
  PutU32(out, static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
  PutU32(out, static_cast<uint32_t>(json.size()));
  PutU32(out, 0x4E4F534A);  // "JSON"
  out.insert(out.end(), json.begin(), json.end());
  if (!bin.empty()) {
    PutU32(out, static_cast<uint32_t>(bin.size()));
    PutU32(out, 0x004E4942);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
  }
  return out;
}

// Copies the floats as they lie in memory, which matches the little-endian order of glTF on a
// little-endian machine.
std::vector<uint8_t> Floats(std::initializer_list<float> values) {
  std::vector<uint8_t> out(values.size() * sizeof(float));
  std::memcpy(out.data(), values.begin(), out.size());
  return out;
}

// One triangle facing +z in the file, two units ahead, on a glowing orange surface.
std::string TriangleJson(const std::string& bufferExtra = "", int accessorCount = 3) {
  // bufferExtra lands inside the buffer's JSON object, right after a number, so it has to be empty
  // or begin with a comma. The view holds 36 bytes, three corners of 12, so an accessorCount of 4
  // asks for 48 and runs past it.
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
    "nodes":[{"mesh":0,"translation":[0,0,2]}],
    "meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],
    "materials":[{"name":"hull","emissiveFactor":[1,0.5,0],
                  "pbrMetallicRoughness":{"baseColorFactor":[0.2,0.4,0.6,1],"roughnessFactor":0.25}}],
    "accessors":[{"bufferView":0,"componentType":5126,"count":)" +
         std::to_string(accessorCount) + R"(,"type":"VEC3"}],
    "bufferViews":[{"buffer":0,"byteLength":36}],
    "buffers":[{"byteLength":36)" +
         bufferExtra + "}]}";
}

// Nine floats make the 36 bytes that the JSON declares.
std::vector<uint8_t> TriangleBin() {
  return Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
}

TEST(GltfLoader, MirrorsIntoTheGameWorldAndKeepsTheFront) {
  const ModelData model = LoadGlb(Glb(TriangleJson(), TriangleBin()));
  ASSERT_EQ(model.parts.size(), 1u);
  const MeshData& mesh = model.parts[0].mesh;
  ASSERT_EQ(mesh.positions.size(), 3u);
  // The file's corner (1, 0, 0) has its x mirrored and gets the node's shift of 2 along z, so node
  // transforms are already worked into the positions.
  EXPECT_EQ(mesh.positions[1], glm::vec3(-1, 0, 2));
  EXPECT_EQ(mesh.positions[2], glm::vec3(0, 1, 2));
  // Seen from +z (the viewer's right is -x) the corners still run counter-clockwise, and the normal faces +z.
  const glm::vec2 a(-mesh.positions[mesh.indices[0]].x, mesh.positions[mesh.indices[0]].y);
  const glm::vec2 b(-mesh.positions[mesh.indices[1]].x, mesh.positions[mesh.indices[1]].y);
  const glm::vec2 c(-mesh.positions[mesh.indices[2]].x, mesh.positions[mesh.indices[2]].y);
  // Twice the signed area of the triangle, positive when a, b, c run counter-clockwise. Mirroring
  // alone would turn the order round, so the loader has to make up for it in the indices.
  EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0);
  // The file has no normals, so this one was worked out from the triangle.
  EXPECT_NEAR(mesh.normals[0].z, 1, 1e-5f);

  const ModelSurface& surface = model.parts[0].surface;
  EXPECT_EQ(surface.name, "hull");
  EXPECT_FLOAT_EQ(surface.baseColor.b, 0.6f);
  // Smoothness is one minus roughness: 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(surface.smoothness, 0.75f);
  ASSERT_EQ(mesh.paintMask.size(), 3u);
  EXPECT_EQ(mesh.paintMask[0], glm::vec4(0, 0, 1, 0)) << "an emissive surface without a mask glows all over";
}

TEST(GltfLoader, RefusesBrokenFilesAndOtherFiles) {
  const struct {
    const char* label;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"not glTF", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"an accessor past its buffer", Glb(TriangleJson("", 4), TriangleBin())},
      {"a buffer in another file", Glb(TriangleJson(R"(,"uri":"../../../etc/passwd")"), {})},
  };
  for (const auto& c : cases) EXPECT_THROW(LoadGlb(c.bytes), std::runtime_error) << c.label;
}

}  // namespace
}  // namespace nimbrel
