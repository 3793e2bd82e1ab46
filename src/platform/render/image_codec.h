#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/image.h"

namespace nimbrel {

/// PNG and JPEG to pixels and back. Pictures come from downloaded bundles, so a file that is broken or
/// larger than any picture the game uses is refused with an exception rather than trusted.
namespace ImageCodec {

/// The widest and tallest picture accepted, in pixels.
constexpr int kMaxSide = 8192;

/// Grey, RGB or RGBA as the file has it (grey with alpha becomes RGBA). Throws std::runtime_error.
Image Decode(std::span<const uint8_t> encoded);
/// Quality from 1 to 100. The alpha channel, if any, is dropped.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality);
std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace ImageCodec
}  // namespace nimbrel
