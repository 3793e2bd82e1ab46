/*
 * Packs a mesh's separate streams into one interleaved vertex buffer and uploads it with its
 * indices to OpenGL. Creation makes the GL objects and then takes the same path as any later
 * update, which validates, packs, uploads, and records the facts that drawing asks for. All of it
 * needs a current GL context.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/gl/gl.h"

namespace nimbrel {
namespace {

/// One vertex as the shaders read it: 40 bytes, colours and masks as bytes.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
  uint8_t mask[4];
};

// Needs validated data: a stream that is not empty is indexed for every position. Absent streams
// get defaults, so the vertex layout is the same for every mesh.
std::vector<PackedVertex> Pack(const MeshData& data) {
  std::vector<PackedVertex> vertices(data.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    PackedVertex& v = vertices[i];
    std::memcpy(v.position, &data.positions[i], sizeof v.position);
    const glm::vec3 normal = data.normals.empty() ? glm::vec3(0, 1, 0) : data.normals[i];
    std::memcpy(v.normal, &normal, sizeof v.normal);
    const glm::vec2 uv = data.uvs.empty() ? glm::vec2(0) : data.uvs[i];
    std::memcpy(v.uv, &uv, sizeof v.uv);
    const Color color = data.colors.empty() ? Color() : data.colors[i];
    const glm::vec4 mask = data.paintMask.empty() ? glm::vec4(0) : data.paintMask[i];
    // Colour takes places 0 to 3 and the mask 4 to 7, so one loop converts both.
    const float channels[8] = {color.r, color.g, color.b, color.a, mask.x, mask.y, mask.z, mask.w};
    for (int k = 0; k < 4; ++k) {
      v.color[k] = gl::UnitToByte(channels[k]);
      v.mask[k] = gl::UnitToByte(channels[4 + k]);
    }
  }
  return vertices;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(const MeshData& data) {
  std::shared_ptr<Mesh> mesh(new Mesh());
  glGenVertexArrays(1, &mesh->vertexArray);
  glGenBuffers(1, &mesh->vertexBuffer);
  glGenBuffers(1, &mesh->indexBuffer);
  // If validation throws here, the shared pointer already owns the mesh, and its destructor
  // deletes the three GL objects.
  mesh->Update(data);
  return mesh;
}

Mesh::~Mesh() {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}

// Validation comes before any GL call, so a refused mesh leaves the old contents in place. The GL
// names are reused, so a handle from VertexArray() stays valid.
void Mesh::Update(const MeshData& data) {
  data.Validate();
  const std::vector<PackedVertex> vertices = Pack(data);
  // Bound first because it records the attribute layout and the index buffer binding made below.
  // Each attribute pointer also captures the vertex buffer bound at that moment.
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
               vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(gl::kPosition);
  glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        gl::BufferOffset(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(gl::kNormal);
  glVertexAttribPointer(gl::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        gl::BufferOffset(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(gl::kUv);
  glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(gl::kColor);
  // GL_TRUE makes the shader see bytes 0 to 255 as 0 to 1.
  glVertexAttribPointer(gl::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        gl::BufferOffset(offsetof(PackedVertex, color)));
  glEnableVertexAttribArray(gl::kMask);
  glVertexAttribPointer(gl::kMask, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        gl::BufferOffset(offsetof(PackedVertex, mask)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  // Small meshes take two bytes an index: less for the driver to fetch for every corner drawn.
  shortIndices = data.positions.size() <= 0xFFFF;
  // With 65535 vertices the highest index is 65534, so narrowing loses nothing; validation has
  // already kept every index below the vertex count.
  if (shortIndices) {
    const std::vector<uint16_t> narrow(data.indices.begin(), data.indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)),
                 narrow.data(), GL_STATIC_DRAW);
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  }
  // Unbound so that a later index buffer binding elsewhere does not replace the one recorded here.
  glBindVertexArray(0);
  indexCount = static_cast<int>(data.indices.size());
  bounds = data.ComputeBounds();
  // Tested on the packed bytes, so the flag agrees with what the shaders read.
  hasColors = std::any_of(vertices.begin(), vertices.end(), [](const PackedVertex& v) {
    return v.color[0] != 255 || v.color[1] != 255 || v.color[2] != 255 || v.color[3] != 255;
  });
  // The mask's fourth channel is read by no shader.
  hasPaint = std::any_of(vertices.begin(), vertices.end(),
                         [](const PackedVertex& v) { return v.mask[0] || v.mask[1] || v.mask[2]; });
}

}  // namespace nimbrel
