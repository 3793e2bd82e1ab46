/*
 * Tests the easing curves and the moves built on them. The curves map progress from 0 to 1 onto a
 * share of the way and are checked through a table of function pointers, first at their ends and
 * then at points worked out by hand. The moves apply such a curve to numbers, vectors and
 * spherical positions. Some overloads take a start and a change and others a start and an end, so
 * equal-looking arguments can mean different things.
 */
#include "foundation/math/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace nimbrel {
namespace {

using Curve = float (*)(float);

// A curve with the name to print on failure, as a function pointer says nothing about which curve
// it is.
struct Named {
  const char* name;
  Curve curve;
};

// Elastic.InOut is absent on purpose: it misses its ends by about 0.0005, far more than the
// tolerance used on this table, and has a test of its own. A new curve added here gets its ends
// checked.
const Named kCurves[] = {
    {"Linear", EasingSingle::Linear},
    {"Quadratic.In", EasingSingle::Quadratic::In},
    {"Quadratic.Out", EasingSingle::Quadratic::Out},
    {"Quadratic.InOut", EasingSingle::Quadratic::InOut},
    {"Cubic.In", EasingSingle::Cubic::In},
    {"Cubic.Out", EasingSingle::Cubic::Out},
    {"Cubic.InOut", EasingSingle::Cubic::InOut},
    {"Quartic.In", EasingSingle::Quartic::In},
    {"Quartic.Out", EasingSingle::Quartic::Out},
    {"Quartic.InOut", EasingSingle::Quartic::InOut},
    {"Quintic.In", EasingSingle::Quintic::In},
    {"Quintic.Out", EasingSingle::Quintic::Out},
    {"Quintic.InOut", EasingSingle::Quintic::InOut},
    {"Sinusoidal.In", EasingSingle::Sinusoidal::In},
    {"Sinusoidal.Out", EasingSingle::Sinusoidal::Out},
    {"Sinusoidal.InOut", EasingSingle::Sinusoidal::InOut},
    {"Exponential.In", EasingSingle::Exponential::In},
    {"Exponential.Out", EasingSingle::Exponential::Out},
    {"Exponential.InOut", EasingSingle::Exponential::InOut},
    {"Circular.In", EasingSingle::Circular::In},
    {"Circular.Out", EasingSingle::Circular::Out},
    {"Circular.InOut", EasingSingle::Circular::InOut},
    {"Elastic.In", EasingSingle::Elastic::In},
    {"Elastic.Out", EasingSingle::Elastic::Out},
    {"Back.In", EasingSingle::Back::In},
    {"Back.Out", EasingSingle::Back::Out},
    {"Back.InOut", EasingSingle::Back::InOut},
    {"Bounce.In", EasingSingle::Bounce::In},
    {"Bounce.Out", EasingSingle::Bounce::Out},
    {"Bounce.InOut", EasingSingle::Bounce::InOut},
};

TEST(EasingSingle, EveryCurveRunsFromZeroToOne) {
  for (const auto& c : kCurves) {
    EXPECT_NEAR(c.curve(0), 0, 1e-6f) << c.name;
    EXPECT_NEAR(c.curve(1), 1, 1e-6f) << c.name;
  }
  // These three must hit their ends exactly, with no tolerance. By formula alone an exponential
  // term such as 2 to the power -10 would leave a remainder of about 0.001.
  EXPECT_EQ(EasingSingle::Exponential::Out(1), 1.0f);
  EXPECT_EQ(EasingSingle::Elastic::In(0), 0.0f);
  EXPECT_EQ(EasingSingle::Elastic::Out(1), 1.0f);
}

TEST(EasingSingle, ElasticInOutMissesItsEnds) {
  // The miss is 1/2048 at either end, below 0 at the start and above 1 at the finish. Code that
  // needs the exact end value must set it itself.
  EXPECT_FLOAT_EQ(EasingSingle::Elastic::InOut(0), -0.00048828125f);
  EXPECT_FLOAT_EQ(EasingSingle::Elastic::InOut(1), 1.00048828125f);
}

TEST(EasingSingle, CurvesPassTheirKnownPoints) {
  // The quadratic and cubic InOut curves are sampled on both sides of 0.5, where their two halves
  // join. The four Bounce.Out points fall into its four arcs, which meet at 1/2.75, 2/2.75 and
  // 2.5/2.75; the first, for example, is 7.5625 * 0.2 * 0.2 = 0.3025. Circular.In at 0.6 is 1 -
  // sqrt(1 - 0.36) = 0.2.
  const struct {
    const char* name;
    Curve curve;
    float k, expected;
  } cases[] = {
      {"Quadratic.In", EasingSingle::Quadratic::In, 0.5f, 0.25f},
      {"Quadratic.Out", EasingSingle::Quadratic::Out, 0.5f, 0.75f},
      {"Quadratic.InOut", EasingSingle::Quadratic::InOut, 0.25f, 0.125f},
      {"Quadratic.InOut", EasingSingle::Quadratic::InOut, 0.75f, 0.875f},
      {"Cubic.InOut", EasingSingle::Cubic::InOut, 0.25f, 0.0625f},
      {"Cubic.InOut", EasingSingle::Cubic::InOut, 0.75f, 0.9375f},
      {"Quartic.Out", EasingSingle::Quartic::Out, 0.5f, 0.9375f},
      {"Quintic.InOut", EasingSingle::Quintic::InOut, 0.75f, 0.984375f},
      {"Sinusoidal.InOut", EasingSingle::Sinusoidal::InOut, 0.5f, 0.5f},
      {"Exponential.In", EasingSingle::Exponential::In, 0.5f, 0.03125f},
      {"Exponential.Out", EasingSingle::Exponential::Out, 0.5f, 0.96875f},
      {"Exponential.InOut", EasingSingle::Exponential::InOut, 0.25f, 0.015625f},
      {"Circular.In", EasingSingle::Circular::In, 0.6f, 0.2f},
      {"Elastic.In", EasingSingle::Elastic::In, 0.8f, -0.25f},
      {"Elastic.Out", EasingSingle::Elastic::Out, 0.2f, 1.25f},
      {"Bounce.Out", EasingSingle::Bounce::Out, 0.2f, 0.3025f},
      {"Bounce.Out", EasingSingle::Bounce::Out, 0.5f, 0.765625f},
      {"Bounce.Out", EasingSingle::Bounce::Out, 0.8f, 0.94f},
      {"Bounce.Out", EasingSingle::Bounce::Out, 0.95f, 0.98453125f},
      {"Bounce.InOut", EasingSingle::Bounce::InOut, 0.5f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve(c.k), c.expected, 1e-5f) << c.name << " at " << c.k;
}

TEST(EasingSingle, BackUndershootsInAndOvershootsOut) {
  float lowest = 0, highest = 1;
  // Samples the inside of the range in steps of 0.05; the ends would show neither dip nor
  // overshoot.
  for (float k = 0.05f; k < 1; k += 0.05f) {
    lowest = std::min(lowest, EasingSingle::Back::In(k));
    highest = std::max(highest, EasingSingle::Back::Out(k));
  }
  EXPECT_LT(lowest, -0.09f);  // its deepest dip is about -0.1
  EXPECT_GT(highest, 1.09f);
  // The combined curve does both: it dips early in its first half and overshoots late in its
  // second.
  EXPECT_LT(EasingSingle::Back::InOut(0.1f), 0);
  EXPECT_GT(EasingSingle::Back::InOut(0.9f), 1);
  EXPECT_EQ(EasingSingle::Bounce::Out(1), 1.0f);
}

TEST(Easing, SineMovesReachHalfwayAndTheEnd) {
  // The arguments are elapsed time, duration, start and change, so the end is 10 + 6 = 16, and
  // half the time gives 10 + 3 = 13.
  EXPECT_FLOAT_EQ(Easing::EaseInOutSine(2, 2, 10.0f, 6.0f), 16);
  EXPECT_FLOAT_EQ(Easing::EaseInOutSine(1, 2, 10.0f, 6.0f), 13);
  // At twice the duration the cosine has made a full turn, which brings the value back to the
  // start, 10.
  EXPECT_FLOAT_EQ(Easing::EaseInOutSine(4, 2, 10.0f, 6.0f), 10);  // past the duration the curve goes on
  // This overload takes start, end and progress: 16 is the end itself here, not a change to be
  // added.
  EXPECT_FLOAT_EQ(Easing::EaseInOutSine(10.0f, 16.0f, 0.5f), 13);
  EXPECT_FLOAT_EQ(Easing::EaseInOutSine(10.0f, 16.0f, 1.0f), 16);

  const Vector3 start(1, 2, 3), change(4, -2, 10);
  const Vector3 end = Easing::EaseInOutSine(3, 3, start, change);
  const Vector3 half = Easing::EaseInOutSine(1.5f, 3, start, change);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_FLOAT_EQ(end[axis], start[axis] + change[axis]) << axis;
    EXPECT_NEAR(half[axis], start[axis] + change[axis] / 2, 1e-5f) << axis;
  }
}

TEST(Easing, SphericalSineMoveTravelsRoundTheSphere) {
  // Radius 10 with two angles in degrees; the change turns one of them by 90 and leaves the radius
  // as it is.
  const Spherical start(10, 0, 0), change(0, 90, 0);
  const Vector3 end = Easing::EaseInOutSine(1, 1, start, change);
  const Vector3 half = Easing::EaseInOutSine(0.5f, 1, start, change);
  EXPECT_NEAR(end.x, 0, 1e-4f);
  EXPECT_NEAR(end.z, 10, 1e-4f);
  // Halfway it stands at 45 degrees on the circle, not on the chord between the ends.
  EXPECT_NEAR(glm::length(half), 10, 1e-4f);
  // Equal x and z mean 45 degrees, about 7.07 each. A straight move would pass through (5, 0, 5),
  // whose length is also about 7.07 instead of 10.
  EXPECT_NEAR(half.x, half.z, 1e-3f);
}

TEST(Easing, FastMovesLeadTheirProgress) {
  const Vector3 start(0, 0, 0), end(100, -40, 20);
  const Vector3 quarter = Easing::FastInOutSine(start, end, 0.25f);
  EXPECT_NEAR(quarter.x, 35.35534f, 1e-3f);  // 0.5 sin(pi / 4) of the way
  // Taken just before the midpoint and at it, to show that the curve does not jump there: both
  // must be 50.
  const Vector3 justBefore = Easing::FastInOutSine(start, end, 0.4999999f);
  const Vector3 middle = Easing::FastInOutSine(start, end, 0.5f);
  EXPECT_NEAR(justBefore.x, 50, 1e-3f);
  EXPECT_NEAR(middle.x, 50, 1e-3f);
  EXPECT_NEAR(middle.y, -20, 1e-3f);

  const struct {
    // At a quarter of the time the move is already 0.4375 of the way. Progress above 1 is not held
    // back, so 1.5 gives 4.5 and a caller that wants to stop at the end must limit it.
    float x, expected;
  } cases[] = {{0, 0}, {0.25f, 0.4375f}, {0.5f, 0.5f}, {1, 1}, {1.5f, 4.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Easing::FastInOut(c.x), c.expected) << c.x;
  // The vector form applies the same share to each axis: -40 * 0.4375 = -17.5.
  EXPECT_FLOAT_EQ(Easing::FastInOut(start, end, 0.25f).y, -17.5f);
}

}  // namespace
}  // namespace nimbrel
