#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/geometry.h"
#include "platform/render/mesh_data.h"

namespace nimbrel {

/// A mesh on the graphics card. Made and dropped on the thread whose window context is current; dropping the
/// last reference frees its buffers.
class Mesh {
 public:
  /// Throws std::invalid_argument for a mesh whose streams or indices do not fit together.
  static std::shared_ptr<Mesh> Create(const MeshData& data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  /// Replaces the whole mesh.
  void Update(const MeshData& data);
  const Bounds& LocalBounds() const { return bounds; }
  int IndexCount() const { return indexCount; }
  int TriangleCount() const { return indexCount / 3; }

  /// The renderer's handle on the vertex layout.
  uint32_t VertexArray() const { return vertexArray; }
  /// Whether the indices are stored in two bytes each rather than four.
  bool ShortIndices() const { return shortIndices; }
  /// Whether some corner has a colour other than white, so that drawing must read the corners' colours.
  bool HasColors() const { return hasColors; }
  /// Whether some corner carries paint or glow, so that drawing must read the corners' paint masks.
  bool HasPaint() const { return hasPaint; }

 private:
  Mesh() = default;

  uint32_t vertexArray = 0;
  uint32_t vertexBuffer = 0;
  uint32_t indexBuffer = 0;
  int indexCount = 0;
  bool shortIndices = false;
  bool hasColors = false;
  bool hasPaint = false;
  Bounds bounds;
};

}  // namespace nimbrel
