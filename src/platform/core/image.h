#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nimbrel {

/// Pixels in memory, rows from the top, 1 (alpha or grey), 3 (RGB) or 4 (RGBA) bytes each.
struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;

  Image() = default;
  Image(int w, int h, int c) : width(w), height(h), channels(c), pixels(static_cast<size_t>(w) * h * c) {}
  bool Empty() const { return width == 0 || height == 0; }
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width * channels; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * channels; }
};

}  // namespace nimbrel
