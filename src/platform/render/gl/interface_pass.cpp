/*
 * Draws the interface's quads in the order given, as textured and blended triangles. Each call
 * expands the quads into four vertices apiece, streams them to the GPU, and issues one indexed
 * draw per run of neighbours sharing a texture. The index list depends only on the number of
 * quads, so it is kept between calls and rebuilt only when a larger batch arrives. The framebuffer
 * and viewport are the caller's to set beforehand.
 */
#include <cstddef>
#include <vector>

#include "platform/render/gl/passes.h"
#include "platform/render/gl/shaders.h"

namespace nimbrel::gl {
namespace {

/// One corner of an interface quad.
struct InterfaceVertex {
  // The members pack into 40 bytes, at offsets 0, 8, 16, 20 and 36. Clip and kind repeat on all
  // four corners, so quads that differ in them can still share a draw.
  float position[2];
  float uv[2];
  uint8_t color[4];
  float clip[4];
  float kind;
};

constexpr int kCornersPerQuad = 4;
constexpr int kIndicesPerQuad = 6;

}  // namespace

InterfacePass::InterfacePass(Defaults& shared)
    : defaults(shared), program("interface", "", shaders::kInterfaceVertex, shaders::kInterfaceFragment) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &indexBuffer);
}

InterfacePass::~InterfacePass() {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &indexBuffer);
}

void InterfacePass::Draw(const std::vector<UiQuad>& quads, glm::ivec2 pictureSize, RenderStats& stats) {
  if (quads.empty()) return;
  std::vector<InterfaceVertex> vertices;
  vertices.reserve(quads.size() * kCornersPerQuad);
  for (const UiQuad& quad : quads) {
    const float kind = quad.kind == QuadKind::Text ? 1.0f : 0.0f;
    for (int corner = 0; corner < kCornersPerQuad; ++corner) {
      InterfaceVertex v{{quad.corners[corner].x, quad.corners[corner].y},
                        {quad.uvs[corner].x, quad.uvs[corner].y},
                        {UnitToByte(quad.color.r), UnitToByte(quad.color.g), UnitToByte(quad.color.b),
                         UnitToByte(quad.color.a)},
                        {quad.clip.x, quad.clip.y, quad.clip.width, quad.clip.height},
                        kind};
      vertices.push_back(v);
    }
  }

  // The element buffer binding and the attribute pointers are stored in the bound vertex array, so
  // this comes before all of them.
  glBindVertexArray(vertexArray);
  if (quads.size() > indexedQuads) {
    // One shared index list serves every batch: two triangles per quad, counter-clockwise.
    indexedQuads = std::max(quads.size(), indexedQuads * 2);
    std::vector<uint32_t> indices;
    indices.reserve(indexedQuads * kIndicesPerQuad);
    for (uint32_t q = 0; q < indexedQuads; ++q) {
      // Quad 1, for instance, gets 4, 5, 6, 4, 6, 7.
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * kCornersPerQuad + i);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  // Upload leaves the stream bound to GL_ARRAY_BUFFER, and the glVertexAttribPointer calls below
  // take their data from that binding.
  vertexStream.Upload(vertices.data(), vertices.size() * sizeof(InterfaceVertex));
  const auto stride = static_cast<GLsizei>(sizeof(InterfaceVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        gl::BufferOffset(offsetof(InterfaceVertex, position)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(InterfaceVertex, uv)));
  glEnableVertexAttribArray(kColor);
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        gl::BufferOffset(offsetof(InterfaceVertex, color)));
  glEnableVertexAttribArray(kInstance0);
  glVertexAttribPointer(kInstance0, 4, GL_FLOAT, GL_FALSE, stride,
                        gl::BufferOffset(offsetof(InterfaceVertex, clip)));
  glEnableVertexAttribArray(kInstance0 + 1);
  glVertexAttribPointer(kInstance0 + 1, 1, GL_FLOAT, GL_FALSE, stride,
                        gl::BufferOffset(offsetof(InterfaceVertex, kind)));

  program.Use();
  program.Set("uPictureSize", glm::vec2(pictureSize));
  program.Set("uTexture", 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque picture stays opaque: a half-transparent quad over
  // alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Quads keep their order; a run of quads with one texture is one draw.
  size_t start = 0;
  while (start < quads.size()) {
    // A quad without a texture counts as using the white one, so it joins a run with quads that
    // name that texture outright.
    const Texture* texture = quads[start].texture ? quads[start].texture.get() : defaults.white.get();
    size_t end = start + 1;
    while (end < quads.size()) {
      const Texture* next = quads[end].texture ? quads[end].texture.get() : defaults.white.get();
      if (next != texture) break;
      ++end;
    }
    defaults.samplers.BindFlat(0, *texture);
    // Textures A, A, B, A make three draws: 12 indices from byte 0, 6 from byte 48 and 6 from byte
    // 72. The two runs of A stay apart because merging them would change what covers what.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * kIndicesPerQuad), GL_UNSIGNED_INT,
                   gl::BufferOffset(start * kIndicesPerQuad * sizeof(uint32_t)));
    ++stats.drawCalls;
    start = end;
  }
  stats.interfaceQuads += static_cast<int>(quads.size());
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace nimbrel::gl
