#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/image.h"

namespace nimbrel {

struct TextureOptions {
  bool mipmaps = true;
  bool repeat = false;  // tiles past the edges instead of stretching the border
};

/// A picture on the graphics card: grey (read as coverage, as a glyph atlas is), RGB or RGBA. Dropping the
/// last reference frees it; made and dropped where the window's context is current.
class Texture {
 public:
  static std::shared_ptr<Texture> Create(const Image& image, TextureOptions options = {});
  /// From PNG or JPEG bytes; throws std::runtime_error for anything else.
  static std::shared_ptr<Texture> Decode(std::span<const uint8_t> encoded, TextureOptions options = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// New pixels, of any size: a glyph atlas grows this way.
  void Update(const Image& image);

  int Width() const { return width; }
  int Height() const { return height; }
  int Channels() const { return channels; }
  const TextureOptions& Options() const { return options; }
  uint32_t Id() const { return id; }

 private:
  Texture() = default;

  uint32_t id = 0;
  int width = 0;
  int height = 0;
  int channels = 0;
  TextureOptions options;
};

/// Six square pictures around the viewer, for skies: +x, -x, +y, -y, +z, -z, each as a viewer at the centre
/// sees it when turned toward it from facing +z (so the +y face has -z along its top edge, the -y face +z).
class CubeMap {
 public:
  /// Throws std::invalid_argument unless the six faces are square, the same size and RGB or RGBA.
  static std::shared_ptr<CubeMap> Create(const std::array<Image, 6>& faces);
  ~CubeMap();
  CubeMap(const CubeMap&) = delete;
  CubeMap& operator=(const CubeMap&) = delete;

  int Size() const { return size; }
  uint32_t Id() const { return id; }

 private:
  CubeMap() = default;

  uint32_t id = 0;
  int size = 0;
};

}  // namespace nimbrel
