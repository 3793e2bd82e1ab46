#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/image.h"

namespace nimbrel {

/// A PNG file of 8-bit grey, RGB or RGBA pixels (1, 3 or 4 channels), with no time or text chunk,
/// so that the same pixels always give the same bytes. Each row takes the filter that leaves the
/// smallest residue, which keeps the noisy sky faces small.
std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace nimbrel
