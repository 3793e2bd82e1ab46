/*
 * Checks, measures, shades and joins triangle meshes in memory, and builds a few simple shapes. An
 * empty stream counts as absent throughout: validation accepts it, and joining fills it in only
 * when the other mesh has that stream. The shapes come with normals, texture coordinates and
 * indices, all wound the way the normal calculation expects.
 */
#include "platform/render/mesh_data.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

namespace nimbrel {
namespace {

void CheckStream(size_t size, size_t vertices, const char* name) {
  if (size != 0 && size != vertices) {
    throw std::invalid_argument(std::string("A mesh's ") + name + " has " + std::to_string(size) +
                                " entries for " + std::to_string(vertices) + " vertices");
  }
}

// Keeps a stream either absent or as long as the positions. Joining 4 vertices without colours to
// 3 with them first pads to 4 with the fill, then adds the 3, giving 7.
template <class T>
void AppendStream(std::vector<T>& to, const std::vector<T>& from, size_t oldVertices, size_t addedVertices,
                  const T& fill) {
  if (to.empty() && from.empty()) return;
  to.resize(oldVertices, fill);
  if (from.empty()) {
    to.resize(oldVertices + addedVertices, fill);
  } else {
    to.insert(to.end(), from.begin(), from.end());
  }
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
  if (positions.empty()) return {};
  // Starting from a real position rather than zero keeps the origin out of the bounds of a mesh
  // that lies away from it.
  glm::vec3 min = positions[0], max = positions[0];
  for (const glm::vec3& p : positions) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  return Bounds::FromMinMax(min, max);
}

void MeshData::Validate() const {
  const size_t vertices = positions.size();
  CheckStream(normals.size(), vertices, "normals");
  CheckStream(uvs.size(), vertices, "texture coordinates");
  CheckStream(colors.size(), vertices, "colours");
  CheckStream(paintMask.size(), vertices, "paint mask");
  if (indices.size() % 3 != 0) throw std::invalid_argument("A mesh's indices do not make whole triangles");
  for (uint32_t index : indices) {
    // This also refuses any index in a mesh without vertices.
    if (index >= vertices) {
      throw std::invalid_argument("A mesh's index " + std::to_string(index) + " is past its " +
                                  std::to_string(vertices) + " vertices");
    }
  }
}

// Replaces any normals already there. The indices must be in range, as they are used here
// unchecked.
void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec3& a = positions[indices[i]];
    const glm::vec3& b = positions[indices[i + 1]];
    const glm::vec3& c = positions[indices[i + 2]];
    // Counter-clockwise from the front in a left-handed world: the front normal is (c - a) x (b - a).
    const glm::vec3 weighted = glm::cross(c - a, b - a);
    for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += weighted;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex in no triangle, or only in triangles without area, has a zero sum; it gets an
    // upward normal instead of a division by zero.
    n = length > 0 ? n / length : glm::vec3(0, 1, 0);
  }
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
  // Taken before the positions grow, since the stream padding and the index shift below both need
  // the old count.
  const size_t base = positions.size();
  const size_t added = other.positions.size();
  // The inverse transpose keeps normals perpendicular under uneven scaling. Scaling x by 2 turns
  // (1, 1, 0) into (0.5, 1, 0) before normalizing. The 3x3 part leaves out translation, which must
  // not affect directions.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const glm::vec3& p : other.positions) positions.emplace_back(transform * glm::vec4(p, 1));
  std::vector<glm::vec3> turned;
  turned.reserve(other.normals.size());
  for (const glm::vec3& n : other.normals) turned.push_back(glm::normalize(normalMatrix * n));
  AppendStream(normals, turned, base, added, glm::vec3(0, 1, 0));
  AppendStream(uvs, other.uvs, base, added, glm::vec2(0));
  AppendStream(colors, other.colors, base, added, Color());
  AppendStream(paintMask, other.paintMask, base, added, glm::vec4(0));
  // Appended after 4 vertices, the other mesh's index 2 becomes 6.
  for (uint32_t index : other.indices) indices.push_back(static_cast<uint32_t>(base) + index);
}

namespace Primitives {

// Each face has four corners of its own, because a shared corner could hold only one normal: 24
// vertices and 36 indices in all.
MeshData Cube() {
  MeshData mesh;
  // Each face: its outward normal and two axes spanning it, chosen so that the corners run
  // counter-clockwise when the face is seen from outside.
  const struct {
    glm::vec3 normal, right, up;
  } faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const auto& face : faces) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& corner : corners) {
      // Corner (-1, -1) of the first face lands at (-0.5, -0.5, -0.5), with texture coordinate (0,
      // 0).
      mesh.positions.push_back((face.normal + face.right * corner.x + face.up * corner.y) * 0.5f);
      mesh.normals.push_back(face.normal);
      mesh.uvs.push_back((corner + 1.0f) * 0.5f);
    }
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + index);
  }
  return mesh;
}

MeshData Sphere(int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume, so smaller requests are raised.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData mesh;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    // The last column repeats the first column's positions, so that u can reach 1 at the seam
    // instead of running back to 0.
    for (int segment = 0; segment <= segments; ++segment) {
      const float around = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
      const glm::vec3 n{std::sin(polar) * std::cos(around), std::cos(polar),
                        std::sin(polar) * std::sin(around)};
      mesh.positions.push_back(n * 0.5f);
      mesh.normals.push_back(n);
      mesh.uvs.emplace_back(static_cast<float>(segment) / static_cast<float>(segments),
                            1.0f - static_cast<float>(ring) / static_cast<float>(rings));
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
    for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
      // The vertex b lies one ring below a. With 24 segments the stride is 25, so ring 1, segment
      // 2 gives a = 27 and b = 52, and the triangles 27, 52, 28 and 28, 52, 53. At each pole one
      // triangle of the pair collapses, as its ring is a single point.
      const uint32_t a = ring * stride + segment, b = a + stride;
      for (uint32_t index : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(index);
    }
  }
  return mesh;
}

MeshData Quad() {
  MeshData mesh;
  // The corners run counter-clockwise as seen from -z, in the order the indices and texture
  // coordinates below rely on.
  mesh.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  mesh.normals.assign(4, glm::vec3(0, 0, -1));
  mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

}  // namespace Primitives
}  // namespace nimbrel
