/*
 * Checks generated meshes by geometry instead of stored triangles. The first test compares the
 * signed volume of each shape with its known volume, which catches holes and wrong winding
 * together. The second sorts a box's triangles into regions, writes them with WriteGlb and reads
 * the bytes back to compare materials, winding, normals and triangle count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include "content_builder/glb_writer.h"
#include "content_builder/mesh_shapes.h"

namespace nimbrel {
namespace {

/// The volume a closed surface encloses, by the divergence theorem; negative when wound inwards.
float SignedVolume(const std::vector<MeshTriangle>& triangles) {
  // Each triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6. Over a
  // closed surface the parts outside the shape cancel, so the origin may lie anywhere.
  float volume = 0;
  for (const MeshTriangle& t : triangles) volume += glm::dot(t.a, glm::cross(t.b, t.c)) / 6;
  return volume;
}

TEST(Mesh, ShapesAreClosedAndWoundOutwards) {
  const LoftPaint paint{"paint1", {}, "paint1", "emission"};
  // A square box 2 x 2 x 2, lofted along z and along x.
  const std::vector<LoftSection> box = {{-1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
                                        {1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}};
  // The expected volumes come from formulas: 2 x 2 x 2 = 8 for the box, 4 x 2 / 3 for the cone and
  // 2 pi for the cylinder. With 64 flat sides the cylinder holds about 6.273 instead of 6.283,
  // hence its wider tolerance.
  const struct {
    const char* shape;
    std::vector<MeshTriangle> triangles;
    float volume;
    float tolerance;
  } cases[] = {
      {"box along z", Loft(box, paint, LoftAxis::Z), 8, 1e-4f},
      {"box along x", Loft(box, paint, LoftAxis::X), 8, 1e-4f},
      {"cone from a point",
       Loft({{1, {{0, 0}}}, {-1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}}, paint, LoftAxis::Z), 8.0f / 3,
       1e-4f},
      {"lathed cylinder", Loft(LatheSections({{1, 1}, {1, -1}}, 64, 0), paint, LoftAxis::Z), 2 * 3.14159f,
       0.02f},
      {"wing", Loft(WingSections({1, 1, 1, 0, 0.2f, 0}), paint, LoftAxis::X), 0.1f, 1e-4f},
      {"smooth rock", Rock({1, 3, 0, 1, 7}, "rock"), 4.18879f, 0.1f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SignedVolume(c.triangles), c.volume, c.tolerance) << c.shape;
    // Mirroring alone would flip the sign of the volume, so an equal positive value shows that
    // MirrorX turns the winding back as well.
    std::vector<MeshTriangle> mirrored = MirrorX(c.triangles);
    EXPECT_NEAR(SignedVolume(mirrored), c.volume, c.tolerance) << c.shape << ", mirrored";
  }
}

TEST(Mesh, TheModelFileHasOneFacetedPrimitivePerRegion) {
  const LoftPaint paint{"paint1", {{0, 1, 0, 2, "paint2"}}, "paint1", "emission"};
  const std::vector<MeshTriangle> box =
      Loft({{-1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}, {1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}}, paint,
           LoftAxis::Z);
  std::vector<MeshRegion> regions = {{"emission", Color(0.4f, 0.8f, 1), true, {}},
                                     {"paint1", Color(1, 1, 1), false, {}},
                                     {"paint2", Color(1, 0, 0), false, {}}};
  // A triangle whose region isn't in the list is dropped here, and the count at the end of the
  // test would then fall short.
  for (const MeshTriangle& t : box) {
    for (MeshRegion& region : regions) {
      if (region.name == t.region) region.triangles.push_back(t);
    }
  }
  const std::vector<uint8_t> glb = WriteGlb("Box", regions);

  uint32_t header[5];
  std::memcpy(header, glb.data(), sizeof header);
  EXPECT_EQ(header[0], 0x46546C67u);
  EXPECT_EQ(header[2], glb.size());
  const auto gltf = nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + header[3]);
  // The JSON starts at byte 20, after the 12-byte file header and an 8-byte chunk header; the
  // binary data follows it behind another 8-byte chunk header.
  const uint8_t* bin = glb.data() + 20 + header[3] + 8;
  const auto& primitives = gltf["meshes"][0]["primitives"];
  // Must stop the test on failure, since the loop uses the same index for `regions`.
  ASSERT_EQ(primitives.size(), 3u);
  size_t triangles = 0;
  for (size_t i = 0; i < primitives.size(); ++i) {
    const auto& material = gltf["materials"][primitives[i]["material"].get<int>()];
    EXPECT_EQ(material["name"], regions[i].name);
    EXPECT_EQ(material.contains("emissiveFactor"), regions[i].emissive);
    const auto read = [&](const char* attribute) {
      const auto& accessor = gltf["accessors"][primitives[i]["attributes"][attribute].get<int>()];
      const auto& view = gltf["bufferViews"][accessor["bufferView"].get<int>()];
      std::vector<glm::vec3> values(accessor["count"].get<size_t>());
      std::memcpy(values.data(), bin + view["byteOffset"].get<size_t>(), values.size() * sizeof(glm::vec3));
      return values;
    };
    const auto positions = read("POSITION");
    const auto normals = read("NORMAL");
    // Counter-clockwise seen from outside, as glTF wants, and every corner of a face with its normal.
    for (size_t v = 0; v + 2 < positions.size(); v += 3) {
      const glm::vec3 face =
          glm::normalize(glm::cross(positions[v + 1] - positions[v], positions[v + 2] - positions[v]));
      // The box is convex and centred on the origin, so the centre of a face also points outwards
      // and can stand in for the outward direction.
      const glm::vec3 centre = (positions[v] + positions[v + 1] + positions[v + 2]) / 3.0f;
      EXPECT_GT(glm::dot(face, centre), 0) << "facing inwards in " << regions[i].name;
      for (size_t k = 0; k < 3; ++k) EXPECT_LT(glm::length(normals[v + k] - face), 1e-5f);
    }
    triangles += positions.size() / 3;
  }
  EXPECT_EQ(triangles, box.size());
}

}  // namespace
}  // namespace nimbrel
