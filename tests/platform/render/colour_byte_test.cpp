// Colour channels become bytes for the graphics card; they come from downloaded meshes and templates.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/gl/gl.h"

namespace nimbrel {
namespace {

TEST(ColourByte, HoldsEveryChannelToTheByteRangeAndANonNumberToZero) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float channel;
    int byte;
  } cases[] = {
      {0.0f, 0},   {1.0f, 255}, {0.5f, 128},        {-0.5f, 0},          {7.0f, 255},
      {kInf, 255}, {-kInf, 0},  {std::nanf(""), 0}, {-std::nanf(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gl::UnitToByte(c.channel), c.byte) << c.channel;
}

}  // namespace
}  // namespace nimbrel
