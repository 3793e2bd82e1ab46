#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/rect.h"
#include "platform/render/texture.h"

namespace nimbrel {

/// A picture for images: a part of a texture, with the borders that a sliced image keeps at their
/// own size while the middle stretches. Template fields name sprites, and the asset resolver of the
/// bundle that holds the template supplies them.
class Sprite {
 public:
  /// `rect` is in the texture's pixels with y counted down from its top row, as pictures are stored;
  /// `border` is left, bottom, right, top in pixels. The texture may be missing (a test, a picture
  /// still loading): the sprite then draws as plain colour at the size given.
  Sprite(std::shared_ptr<Texture> texture, glm::vec2 textureSize, Rect rect, glm::vec4 border = glm::vec4(0),
         glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = kDefaultPixelsPerUnit);

  static constexpr float kDefaultPixelsPerUnit = 100;

  /// A sprite over part of a texture that exists, measured from it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot,
                                        float pixelsPerUnit, glm::vec4 border = glm::vec4(0));

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  glm::vec2 TextureSize() const { return textureSize; }
  const Rect& PixelRect() const { return rect; }
  glm::vec4 Border() const { return border; }
  glm::vec2 Pivot() const { return pivot; }
  float PixelsPerUnit() const { return pixelsPerUnit; }
  /// The sprite's part of the texture in 0 to 1, v down from the top.
  Rect Uv() const;

 private:
  std::shared_ptr<Texture> texture;
  glm::vec2 textureSize;
  Rect rect;
  glm::vec4 border;
  glm::vec2 pivot;
  float pixelsPerUnit;
};

}  // namespace nimbrel
