/*
 * Turns encoded pictures into pixel buffers, and pixel buffers into JPEG or PNG bytes, by way of
 * the stb libraries. Decoding reads the header first, refuses a picture by the size it claims, and
 * only then unpacks the pixels into an Image. Both encoders check that the buffer matches its
 * dimensions, then let stb pass its output to a callback that fills the returned vector.
 */
#include "platform/render/image_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace nimbrel::ImageCodec {
namespace {

constexpr int kGreyAlpha = 2;

// stb may call this several times for one picture, so each piece goes after the last.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// stb gets a bare pointer and would read past a short buffer. A 2x2 RGB image must hold exactly 12
// bytes; the cast makes the product run in size_t.
void CheckEncodable(const Image& image) {
  if (image.Empty() || image.channels < 1 || image.channels > 4 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels) {
    throw std::invalid_argument("An image to encode needs pixels for its whole size");
  }
}

}  // namespace

Image Decode(std::span<const uint8_t> encoded) {
  if (encoded.empty() || encoded.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    throw std::runtime_error("Not a picture: " + std::to_string(encoded.size()) + " bytes");
  }
  const int length = static_cast<int>(encoded.size());
  int width = 0, height = 0, channels = 0;
  // Reads only the header, so an oversized picture is turned away before its pixels are unpacked.
  if (!stbi_info_from_memory(encoded.data(), length, &width, &height, &channels)) {
    throw std::runtime_error(std::string("Not a PNG or JPEG picture: ") + stbi_failure_reason());
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    throw std::runtime_error("A picture of " + std::to_string(width) + "x" + std::to_string(height) +
                             " is larger than " + std::to_string(kMaxSide) + " pixels a side");
  }
  // For four channels stb repeats the grey in red, green and blue. The load below writes the
  // file's own count back to channels, so the Image is sized by wanted.
  const int wanted = channels == kGreyAlpha ? 4 : channels;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(encoded.data(), length, &width, &height, &channels, wanted), stbi_image_free);
  if (!pixels) throw std::runtime_error(std::string("Broken picture: ") + stbi_failure_reason());
  Image image(width, height, wanted);
  std::memcpy(image.pixels.data(), pixels.get(), image.pixels.size());
  return image;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
  CheckEncodable(image);
  const Image* source = &image;
  Image opaque;
  if (image.channels == 4 || image.channels == kGreyAlpha) {
    const int kept = image.channels - 1;
    opaque = Image(image.width, image.height, kept);
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
      // Alpha is the last channel and is cut off without blending: RGBA pixel 2 moves from byte 8
      // to byte 6.
      std::memcpy(&opaque.pixels[i * kept], &image.pixels[i * image.channels], kept);
    }
    source = &opaque;
  }
  std::vector<uint8_t> out;
  if (!stbi_write_jpg_to_func(AppendBytes, &out, source->width, source->height, source->channels,
                              source->pixels.data(), std::clamp(quality, 1, 100))) {
    throw std::runtime_error("The picture could not be encoded as JPEG");
  }
  return out;
}

std::vector<uint8_t> EncodePng(const Image& image) {
  CheckEncodable(image);
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, image.channels,
                              image.pixels.data(), image.width * image.channels)) {
    throw std::runtime_error("The picture could not be encoded as PNG");
  }
  return out;
}

}  // namespace nimbrel::ImageCodec
