#include "platform/render/frame.h"

namespace nimbrel {

UiQuad UiQuad::FromRect(const Rect& rect, const Color& color, std::shared_ptr<Texture> texture,
                        const Rect& uv) {
  UiQuad quad;
  quad.corners = {glm::vec2(rect.x, rect.y), glm::vec2(rect.XMax(), rect.y),
                  glm::vec2(rect.XMax(), rect.YMax()), glm::vec2(rect.x, rect.YMax())};
  // Image rows run from the top, so the quad's lower edge reads the larger v.
  quad.uvs = {glm::vec2(uv.x, uv.YMax()), glm::vec2(uv.XMax(), uv.YMax()), glm::vec2(uv.XMax(), uv.y),
              glm::vec2(uv.x, uv.y)};
  quad.color = color;
  quad.texture = std::move(texture);
  return quad;
}

}  // namespace nimbrel
