/*
 * Pins how a boundary derives its limits from a centre and a size, and how it clamps points to
 * them.
 */
#include <gtest/gtest.h>

#include "battle/boundary_class.h"

namespace nimbrel {
namespace {

TEST(Boundary, IsCentredOnItsObjectAndClampsEachAxis) {
  const BoundaryClass box({0, 10, 0}, {100, 20, 40});
  EXPECT_EQ(box.XMin, -50);
  EXPECT_EQ(box.XMax, 50);
  EXPECT_EQ(box.YMin, 0);
  EXPECT_EQ(box.YMax, 20);
  EXPECT_EQ(box.ZMin, -20);
  EXPECT_EQ(box.ZMax, 20);
  EXPECT_EQ(box.Clamp(Vector3(70, -5, 10)), Vector3(50, 0, 10));
  EXPECT_EQ(BoundaryClass().Clamp(Vector3(-900, 0, 501)), Vector3(-500, 0, 500));
}

// With a minimum of 10 and a maximum of -10, both 0 and 20 come out as -10.
TEST(Boundary, TheMaximumWinsWhenTheBoxIsInsideOut) {
  EXPECT_EQ(BoundaryClass::Clamp(0, 10, -10), -10);
  EXPECT_EQ(BoundaryClass::Clamp(20, 10, -10), -10);
}

}  // namespace
}  // namespace nimbrel
