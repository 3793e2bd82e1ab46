/*
 * Encodes generated images to PNG and decodes them with stb_image, an independent reader, to show
 * that no pixel changes.
 */
#include "content_builder/png_writer.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>

#include "content_builder/noise.h"

namespace nimbrel {
namespace {

TEST(PngWriter, PixelsReadBackExactlyWhateverFilterEachRowTakes) {
  for (int channels : {1, 3, 4}) {
    // Noise, flat runs and gradients, so that every filter wins some row.
    Image image(37, 23, channels);
    uint64_t state = 9;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width * channels; ++x) {
        // Rows repeat in threes: noise, a ramp rising by 5 per byte (row 1 runs 1, 6, 11 and wraps
        // past 255), then a flat 200.
        const uint8_t noise = static_cast<uint8_t>(SplitMix(state));
        image.Row(y)[x] = y % 3 == 0 ? noise : y % 3 == 1 ? static_cast<uint8_t>(x * 5 + y) : 200;
      }
    }
    const std::vector<uint8_t> png = EncodePng(image);
    int width = 0, height = 0, found = 0;
    // The final 0 asks for the file's own channel count, so nothing is converted before the
    // comparison.
    unsigned char* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &found, 0);
    ASSERT_NE(pixels, nullptr) << channels;
    EXPECT_EQ(width, image.width);
    EXPECT_EQ(height, image.height);
    EXPECT_EQ(found, channels);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + image.pixels.size()), image.pixels) << channels;
    stbi_image_free(pixels);
  }
}

}  // namespace
}  // namespace nimbrel
