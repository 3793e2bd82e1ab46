/*
 * Checks the spherical coordinate type, with radius r, polar angle p and elevation e in degrees:
 * conversion to and from vectors, interpolation, random points, arithmetic and text. Most tests
 * walk a table of cases. The conversions use 3.14159 for pi, and the expected angles keep the
 * small error this brings, so a more exact pi would fail them.
 */
#include "foundation/math/spherical.h"

#include <gtest/gtest.h>

#include <vector>

namespace nimbrel {
namespace {

// A true quarter turn is 1.5707963 radians, and times 180 / 3.14159 that is 90.00008. The zero
// vector has to give three zeros, not the result of dividing by its length.
TEST(Spherical, ConvertsFromAVectorWithItsShortPi) {
  const struct {
    Vector3 vector;
    Spherical expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{1, 0, 0}, {1, 0, 0}},           {{0, 0, 1}, {1, 90.00008f, 0}},
      {{0, 1, 0}, {1, 0, 90.00008f}}, {{-1, 0, 0}, {1, 180.00015f, 0}}, {{0, 0, -2}, {2, -90.00008f, 0}},
  };
  for (const auto& c : cases) {
    const Spherical s = c.vector;
    EXPECT_FLOAT_EQ(s.r, c.expected.r) << s.ToString();
    EXPECT_FLOAT_EQ(s.p, c.expected.p) << s.ToString();
    EXPECT_FLOAT_EQ(s.e, c.expected.e) << s.ToString();
  }
  EXPECT_EQ(Spherical::r2d(3.14159f), 180.0f);
  EXPECT_EQ(Spherical::d2r(180.0f), 3.14159f);
}

TEST(Spherical, RoundTripBringsThePolarAngleIntoAHalfTurn) {
  const struct {
    Spherical point;
    // A true full turn measures 360.0003 of these degrees, so a polar angle of 250 comes back as
    // 250 - 360.0003 = -110.0003. Angles already within a half turn return as they were.
    float polarBack;
  } cases[] = {
      {{400, 250, 10}, -110.0003f},
      {{5, 30, -45}, 30},
      {{1, -170, 80}, -170},
  };
  for (const auto& c : cases) {
    const Vector3 vector = c.point;
    const Spherical back = vector;
    // The tolerance grows with the radius, as float error does: 0.004 at a radius of 400.
    EXPECT_NEAR(back.r, c.point.r, c.point.r * 1e-5f) << c.point.ToString();
    EXPECT_NEAR(back.e, c.point.e, 1e-3f) << c.point.ToString();
    EXPECT_NEAR(back.p, c.polarBack, 1e-3f) << c.point.ToString();
  }
  // The short pi turns an exact quarter turn a hair past the axis.
  const Vector3 quarter = Spherical(2, 90, 0);
  EXPECT_NEAR(quarter.x, 0, 1e-5f);
  EXPECT_FLOAT_EQ(quarter.z, 2);
}

// Radius and elevation move by t, held to 0..1, while the polar step is also multiplied by
// reverseP. For t 0.25 and reverseP -1 the polar angle is 20 - 40 * 0.25 = 10; with reverseP 0 it
// stays at 20.
TEST(Spherical, LerpClampsAndTurnsThePolarAngleByReverseP) {
  const Spherical from(10, 20, 30), to(50, 60, 70);
  const struct {
    float t;
    int reverseP;
    Spherical expected;
  } cases[] = {
      {-1, 1, from},
      {0, 1, from},
      {2, 1, to},
      {1, 1, to},
      {0.5f, 1, {30, 40, 50}},
      {1, -1, {50, -20, 70}},  // 2 s1.p - s2.p
      {0.5f, 0, {30, 20, 50}},
      {0.25f, -1, {20, 10, 40}},
  };
  for (const auto& c : cases) {
    const Spherical s = Spherical::Lerp(from, to, c.t, c.reverseP);
    EXPECT_EQ(s, c.expected) << "t " << c.t << " reverseP " << c.reverseP << ": " << s.ToString();
  }
}

TEST(Spherical, RandomRangeDrawsRadiusThenPolarThenElevation) {
  std::vector<std::pair<float, float>> asked;
  // Returns the point a quarter of the way from a to b, so the result is known: 125, -20 and 30.
  // The bounds arrive as given, even where the first is the larger.
  const auto range = [&](float a, float b) {
    asked.emplace_back(a, b);
    return a + (b - a) / 4;
  };
  const Spherical s = Spherical::RandomRange({100, 0, 40}, {200, -80, 0}, range);
  EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{100, 200}, {0, -80}, {40, 0}}));
  EXPECT_EQ(s, Spherical(125, -20, 30));
}

TEST(Spherical, ArithmeticWorksPerComponent) {
  const Spherical a(4, 8, -2), b(1, 2, 3);
  const struct {
    Spherical result, expected;
  } cases[] = {
      {a + b, {5, 10, 1}},     {a - b, {3, 6, -5}},    {a * 0.5f, {2, 4, -1}},
      {2.0f * a, {8, 16, -4}}, {a / 4, {1, 2, -0.5f}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.result.ToString();
  EXPECT_EQ(a, Spherical(4, 8, -2));  // the operands are left alone
}

TEST(Spherical, TextShowsTheThreeComponents) {
  EXPECT_EQ(Spherical(400, 250, 10).ToString(), "[r400, p250, e10]");
  EXPECT_EQ(Spherical(1.5f, -0.25f, 0).ToString(), "[r1.5, p-0.25, e0]");
}

}  // namespace
}  // namespace nimbrel
