/*
 * Describes a part of a texture in pixels and converts it to texture coordinates.
 */
#include "platform/ui/graphics/sprite.h"

#include <stdexcept>

namespace nimbrel {

Sprite::Sprite(std::shared_ptr<Texture> texture, glm::vec2 textureSize, Rect rect, glm::vec4 border,
               glm::vec2 pivot, float pixelsPerUnit)
    : texture(std::move(texture)),
      textureSize(textureSize),
      rect(rect),
      border(border),
      pivot(pivot),
      pixelsPerUnit(pixelsPerUnit) {
  // Written as a negation so that NaN is refused along with zero and negatives; Uv divides by
  // these sizes.
  if (!(textureSize.x > 0 && textureSize.y > 0)) throw std::invalid_argument("a sprite needs a texture size");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
  if (!texture) throw std::invalid_argument("a sprite needs a texture");
  // The size is read before the pointer is moved away in the next statement.
  const glm::vec2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  return std::make_shared<Sprite>(std::move(texture), size, rect, border, pivot, pixelsPerUnit);
}

Rect Sprite::Uv() const {
  // In a texture 256 wide, a part at x 32 and 64 wide gives 0.125 and 0.25.
  return {rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x,
          rect.height / textureSize.y};
}

}  // namespace nimbrel
