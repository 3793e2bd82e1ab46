/*
 * Uploads images to OpenGL as 2D textures and cube maps, each object owning one GL name that its
 * destructor deletes. Decode goes through Create and Create through Update, so first upload and
 * later replacement share one path, while a CubeMap is filled once. Pixel counts are checked
 * before upload because GL receives a bare pointer and cannot tell where the buffer ends.
 */
#include "platform/render/texture.h"

#include <stdexcept>
#include <string>

#include "platform/render/gl/gl.h"
#include "platform/render/image_codec.h"

namespace nimbrel {
namespace {

struct Format {
  GLint internal;
  GLenum format;
};

// Pairs the format stored on the card with the layout of the bytes supplied; two channels are
// refused like any other unlisted count.
Format FormatFor(int channels) {
  switch (channels) {
    case 1:
      return {GL_R8, GL_RED};
    case 3:
      return {GL_RGB8, GL_RGB};
    case 4:
      return {GL_RGBA8, GL_RGBA};
    default:
      throw std::invalid_argument("A texture takes 1, 3 or 4 channels, not " + std::to_string(channels));
  }
}

void CheckImage(const Image& image) {
  // The cast makes the whole product size_t instead of int; a 4 by 2 RGB image must hold exactly
  // 24 bytes.
  if (image.Empty() ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels) {
    throw std::invalid_argument("A texture needs pixels for its whole size");
  }
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(const Image& image, TextureOptions options) {
  // The private constructor rules out make_shared. Ownership begins before the upload, so if
  // Update throws, the destructor still deletes the GL name.
  std::shared_ptr<Texture> texture(new Texture());
  texture->options = options;
  glGenTextures(1, &texture->id);
  texture->Update(image);
  return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> encoded, TextureOptions options) {
  return Create(ImageCodec::Decode(encoded), options);
}

Texture::~Texture() {
  glDeleteTextures(1, &id);
}

void Texture::Update(const Image& image) {
  // Both checks run before any member or GL state changes, so a rejected image leaves the previous
  // picture intact.
  CheckImage(image);
  const Format format = FormatFor(image.channels);
  width = image.width;
  height = image.height;
  channels = image.channels;
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed without padding; under GL's default alignment of 4, a 5-pixel RGB row of 15
  // bytes would be read as 16 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The picture's rows run from the top, as texture coordinate v = 0 reads them.
  glTexImage2D(GL_TEXTURE_2D, 0, format.internal, width, height, 0, format.format, GL_UNSIGNED_BYTE,
               image.pixels.data());
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (options.mipmaps) {
    // Smaller levels are built from the level just uploaded, so each update has to rebuild them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

std::shared_ptr<CubeMap> CubeMap::Create(const std::array<Image, 6>& faces) {
  const int size = faces[0].width;
  for (const Image& face : faces) {
    CheckImage(face);
    // Comparing width and height with the first face's width proves the faces square and equal;
    // RGB and RGBA faces may be mixed.
    if (face.width != size || face.height != size || (face.channels != 3 && face.channels != 4)) {
      throw std::invalid_argument("A sky needs six square RGB or RGBA faces of one size");
    }
  }
  std::shared_ptr<CubeMap> cube(new CubeMap());
  cube->size = size;
  glGenTextures(1, &cube->id);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < 6; ++i) {
    const Format format = FormatFor(faces[i].channels);
    // The six face targets are consecutive values, so the array order picks the side.
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, format.internal, size, size, 0,
                 format.format, GL_UNSIGNED_BYTE, faces[i].pixels.data());
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A sky is always seen magnified, so smaller copies of it would never be read.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  return cube;
}

CubeMap::~CubeMap() {
  glDeleteTextures(1, &id);
}

}  // namespace nimbrel
