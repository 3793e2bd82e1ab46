/*
 * Sends small pictures through the encoders and back, then gives the decoder bytes it must refuse.
 * PNG has to return each byte unchanged, while JPEG may shift colours a little and loses the alpha
 * channel.
 */
#include "platform/render/image_codec.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nimbrel {
namespace {

// The bytes climb by 7 and wrap at 256, so byte 37 is 259 - 256 = 3. Neighbours differ, and
// swapped rows or channels would show.
Image Gradient(int width, int height, int channels) {
  Image image(width, height, channels);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 7);
  return image;
}

TEST(ImageCodec, PngKeepsEveryPixel) {
  for (int channels : {1, 3, 4}) {
    // With one or three channels a row of 13 pixels is 13 or 39 bytes, not a multiple of four, so
    // padding wrongly kept between rows would show.
    const Image original = Gradient(13, 7, channels);
    const Image decoded = ImageCodec::Decode(ImageCodec::EncodePng(original));
    EXPECT_EQ(decoded.width, 13);
    EXPECT_EQ(decoded.height, 7);
    EXPECT_EQ(decoded.channels, channels);
    EXPECT_EQ(decoded.pixels, original.pixels) << channels << " channels";
  }
}

TEST(ImageCodec, JpegDropsAlphaAndKeepsTheSize) {
  Image flat(64, 32, 4);
  for (size_t i = 0; i < flat.pixels.size(); i += 4) {
    flat.pixels[i] = 200;
    flat.pixels[i + 1] = 100;
    flat.pixels[i + 2] = 50;
    flat.pixels[i + 3] = 10;
  }
  const Image decoded = ImageCodec::Decode(ImageCodec::EncodeJpeg(flat, 90));
  EXPECT_EQ(decoded.width, 64);
  EXPECT_EQ(decoded.height, 32);
  EXPECT_EQ(decoded.channels, 3);
  // The picture has one flat colour, so the loss in JPEG stays within a few steps.
  EXPECT_NEAR(decoded.pixels[0], 200, 4);
  EXPECT_NEAR(decoded.pixels[1], 100, 4);
}

// The PNG signature and the header chunk, with numbers written highest byte first. The chunk's
// length of 13 is 4 for the width, 4 for the height and 5 for the format bytes; the last four
// bytes take the checksum's place.
std::vector<uint8_t> PngHeaderOfSize(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);
  return bytes;
}

TEST(ImageCodec, RefusesWhatIsNotAPictureOrTooLarge) {
  const std::vector<std::vector<uint8_t>> refused = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'},
      PngHeaderOfSize(100000, 4),
      PngHeaderOfSize(4, 4),  // a header with no pixels after it
  };
  for (const auto& bytes : refused) EXPECT_THROW(ImageCodec::Decode(bytes), std::runtime_error);
}

}  // namespace
}  // namespace nimbrel
