#include "content_builder/sky_painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

namespace nimbrel {
namespace {

/// Where a direction lands in a cube map, by the table of GL cube maps: the major axis picks the
/// face, and the other two give the coordinates within it.
void CubeTexel(glm::vec3 d, int size, int& face, int& column, int& row) {
  const glm::vec3 a = glm::abs(d);
  float sc = 0, tc = 0, ma = 0;
  if (a.x >= a.y && a.x >= a.z) {
    face = d.x > 0 ? 0 : 1;
    sc = d.x > 0 ? -d.z : d.z;
    tc = -d.y;
    ma = a.x;
  } else if (a.y >= a.z) {
    face = d.y > 0 ? 2 : 3;
    sc = d.x;
    tc = d.y > 0 ? d.z : -d.z;
    ma = a.y;
  } else {
    face = d.z > 0 ? 4 : 5;
    sc = d.z > 0 ? d.x : -d.x;
    tc = -d.y;
    ma = a.z;
  }
  column = static_cast<int>(std::floor((sc / ma + 1) / 2 * static_cast<float>(size)));
  row = static_cast<int>(std::floor((tc / ma + 1) / 2 * static_cast<float>(size)));
}

TEST(Sky, EveryPixelLooksTheWayAGlCubeMapSamplesIt) {
  constexpr int kSize = 16;
  for (int face = 0; face < 6; ++face) {
    for (int row = 0; row < kSize; ++row) {
      for (int column = 0; column < kSize; ++column) {
        int f = -1, c = -1, r = -1;
        CubeTexel(SkyDirection(face, kSize, column, row), kSize, f, c, r);
        ASSERT_EQ(f, face);
        ASSERT_EQ(c, column) << "face " << face << " row " << row;
        ASSERT_EQ(r, row) << "face " << face << " column " << column;
      }
    }
  }
  // In our space (y up, z forward): the front face's top row looks up, and facing right, the right
  // edge of the right face lies towards the back.
  EXPECT_GT(SkyDirection(4, kSize, kSize / 2, 0).y, 0);
  EXPECT_LT(SkyDirection(0, kSize, kSize - 1, kSize / 2).z, 0);
}

}  // namespace
}  // namespace nimbrel
