#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.h"
#include "platform/render/geometry.h"

namespace nimbrel {

/// A triangle mesh in memory, before it goes to the graphics card.
///
/// Every stream but the positions may be left empty. Colours tint the surface (white when absent). The paint
/// mask says, per vertex, how much of the surface takes the material's first paint colour (x), its second
/// (y), and how much glows with its emission (z): that is how a ship shows its team's two colours and its
/// engines shine. Triangles wind counter-clockwise as seen from their front.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<glm::vec4> paintMask;
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  Bounds ComputeBounds() const;
  /// Throws std::invalid_argument when a stream's length or an index does not fit the positions.
  void Validate() const;
  /// Smooth normals over shared vertices, each triangle weighted by its area.
  void RecalculateNormals();
  /// Appends another mesh, moved by `transform`.
  void Append(const MeshData& other, const glm::mat4& transform);
};

/// The shapes the game makes without a file: markers, debug shapes and test scenes.
namespace Primitives {
/// A cube of side 1 about the origin, with a flat normal on each face.
MeshData Cube();
/// A sphere of diameter 1 about the origin.
MeshData Sphere(int segments = 24, int rings = 16);
/// A square of side 1 in the x-y plane, facing -z (toward a camera that looks along +z).
MeshData Quad();
}  // namespace Primitives

}  // namespace nimbrel
