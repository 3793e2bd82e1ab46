#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/render/frame.h"

namespace nimbrel {

/// Where a graphic puts its quads: it gives corners in its own rectangle's space, and the sink carries
/// them to the screen with the element's placement and applies the opacity of the groups above it.
class QuadSink {
 public:
  QuadSink(std::vector<UiQuad>& out, const glm::mat4& localToScreen, float alpha);

  /// Screen pixels per unit of the graphic's own space, for drawing text at the size it is shown.
  float Scale() const { return scale; }
  float Alpha() const { return alpha; }

  /// Corners counter-clockwise from the lower left; uvs with v from the top of the picture. A quad
  /// that would be fully transparent is left out.
  void Add(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, Color color,
           std::shared_ptr<Texture> texture, QuadKind kind = QuadKind::Image);
  /// An upright rectangle showing the part `uv` of the texture (x, y the upper left corner, v down).
  void AddRect(const Rect& rect, const Rect& uv, Color color, std::shared_ptr<Texture> texture,
               QuadKind kind = QuadKind::Image);

 private:
  std::vector<UiQuad>& out;
  glm::mat4 transform;
  float alpha;
  float scale;
};

}  // namespace nimbrel
