/*
 * Carries quads from a graphic's own space to the screen and appends them to the caller's list,
 * which must outlive the sink.
 */
#include "platform/ui/graphics/quad_sink.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace nimbrel {

// The scale is the length of the transformed x axis, which rotation does not change.
QuadSink::QuadSink(std::vector<UiQuad>& out, const glm::mat4& localToScreen, float alpha)
    : out(out), transform(localToScreen), alpha(alpha), scale(glm::length(glm::vec3(localToScreen[0]))) {}

void QuadSink::Add(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, Color color,
                   std::shared_ptr<Texture> texture, QuadKind kind) {
  color.a *= alpha;
  // A faded-out overlay stays in place without costing the renderer anything.
  if (color.a <= 0) return;
  UiQuad& quad = out.emplace_back();
  for (size_t i = 0; i < corners.size(); ++i) {
    // The 1 in w lets the matrix's translation apply.
    quad.corners[i] = glm::vec2(transform * glm::vec4(corners[i], 0, 1));
  }
  quad.uvs = uvs;
  quad.color = color;
  quad.texture = std::move(texture);
  quad.kind = kind;
}

void QuadSink::AddRect(const Rect& rect, const Rect& uv, Color color, std::shared_ptr<Texture> texture,
                       QuadKind kind) {
  // Lower corners take the larger v, because v runs down while y runs up; swapping them would turn
  // the picture upside down.
  Add({glm::vec2(rect.x, rect.y), glm::vec2(rect.XMax(), rect.y), glm::vec2(rect.XMax(), rect.YMax()),
       glm::vec2(rect.x, rect.YMax())},
      {glm::vec2(uv.x, uv.YMax()), glm::vec2(uv.XMax(), uv.YMax()), glm::vec2(uv.XMax(), uv.y),
       glm::vec2(uv.x, uv.y)},
      color, std::move(texture), kind);
}

}  // namespace nimbrel
