/*
 * Computes easing curves and blends values along them. The EasingSingle functions turn a progress
 * k, meant to run from 0 to 1 and not clamped here, into eased progress: broadly, In starts
 * gently, Out ends gently, and InOut squeezes both into halves that meet at k = 0.5. The Easing
 * functions apply a curve to a start value, together with either a change to add or an end value
 * to reach.
 */
#include "foundation/math/easing.h"

#include <cmath>

namespace nimbrel {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kElasticPeriod = 0.4f;
constexpr float kElasticOffset = 0.1f;    // a quarter period, for amplitude 1
constexpr float kElasticInOffset = 1.1f;  // the quarter period, one whole unit back
constexpr float kExponentialBase = 1024.0f;

constexpr float kBounceStep1 = 1 / 2.75f;
constexpr float kBounceStep2 = 2 / 2.75f;
constexpr float kBounceStep3 = 2.5f / 2.75f;
constexpr float kBounceCentre1 = 1.5f / 2.75f;
constexpr float kBounceCentre2 = 2.25f / 2.75f;
constexpr float kBounceCentre3 = 2.625f / 2.75f;
// This is 2.75 squared, so the first arc reaches 1 at k = 1/2.75.
constexpr float kBounceScale = 7.5625f;

// The engine's maths works in double and rounds each result once to float.
float Pow(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}
float Sin(float radians) {
  return static_cast<float>(std::sin(static_cast<double>(radians)));
}
float Cos(float radians) {
  return static_cast<float>(std::cos(static_cast<double>(radians)));
}
float Sqrt(float value) {
  return static_cast<float>(std::sqrt(static_cast<double>(value)));
}
// Repeats every 0.4 of phase: 0.1 gives 1 and -0.1 gives -1.
float ElasticWave(float phase) {
  return Sin(phase * kTwoPi / kElasticPeriod);
}

}  // namespace

float EasingSingle::Linear(float k) {
  return k;
}

float EasingSingle::Quadratic::In(float k) {
  return k * k;
}
float EasingSingle::Quadratic::Out(float k) {
  return k * (2 - k);
}
float EasingSingle::Quadratic::InOut(float k) {
  const float k2 = k * 2;
  if (k2 < 1) return 0.5f * k2 * k2;
  return -0.5f * ((k2 - 1) * (k2 - 3) - 1);
}

float EasingSingle::Cubic::In(float k) {
  return k * k * k;
}
float EasingSingle::Cubic::Out(float k) {
  const float k1 = k - 1;
  return k1 * k1 * k1 + 1;
}
float EasingSingle::Cubic::InOut(float k) {
  const float k2 = k * 2;
  if (k2 < 1) return 0.5f * k2 * k2 * k2;
  // Shifts the second half to run from -1 to 0: k = 0.75 gives -0.5 and a result of 0.9375.
  const float k3 = k2 - 2;
  return 0.5f * (k3 * k3 * k3 + 2);
}

float EasingSingle::Quartic::In(float k) {
  return k * k * k * k;
}
float EasingSingle::Quartic::Out(float k) {
  const float k1 = k - 1;
  // An even power loses the sign of k1, so it is subtracted from 1; the odd powers in Cubic and
  // Quintic keep the sign and are added.
  return 1 - k1 * k1 * k1 * k1;
}
float EasingSingle::Quartic::InOut(float k) {
  const float k2 = k * 2;
  if (k2 < 1) return 0.5f * k2 * k2 * k2 * k2;
  const float k3 = k2 - 2;
  return -0.5f * (k3 * k3 * k3 * k3 - 2);
}

float EasingSingle::Quintic::In(float k) {
  return k * k * k * k * k;
}
float EasingSingle::Quintic::Out(float k) {
  const float k1 = k - 1;
  return k1 * k1 * k1 * k1 * k1 + 1;
}
float EasingSingle::Quintic::InOut(float k) {
  const float k2 = k * 2;
  if (k2 < 1) return 0.5f * k2 * k2 * k2 * k2 * k2;
  const float k3 = k2 - 2;
  return 0.5f * (k3 * k3 * k3 * k3 * k3 + 2);
}

float EasingSingle::Sinusoidal::In(float k) {
  return 1 - Cos(k * kPi / 2);
}
float EasingSingle::Sinusoidal::Out(float k) {
  return Sin(k * kPi / 2);
}
float EasingSingle::Sinusoidal::InOut(float k) {
  return 0.5f * (1 - Cos(kPi * k));
}

float EasingSingle::Exponential::In(float k) {
  // The power alone would give 1/1024 at 0, so the start is set apart.
  return k == 0 ? 0 : Pow(kExponentialBase, k - 1);
}
float EasingSingle::Exponential::Out(float k) {
  return k == 1 ? 1 : 1 - Pow(2, -10 * k);
}
float EasingSingle::Exponential::InOut(float k) {
  if (k == 0) return 0;
  if (k == 1) return 1;
  const float k2 = k * 2;
  if (k2 < 1) return 0.5f * Pow(kExponentialBase, k2 - 1);
  return 0.5f * (2 - Pow(2, -10 * (k2 - 1)));
}

// Needs k within -1 to 1; beyond that the root's argument is negative and the result NaN.
float EasingSingle::Circular::In(float k) {
  return 1 - Sqrt(1 - k * k);
}
float EasingSingle::Circular::Out(float k) {
  const float k1 = k - 1;
  return Sqrt(1 - k1 * k1);
}
float EasingSingle::Circular::InOut(float k) {
  const float k2 = k * 2;
  if (k2 < 1) return -0.5f * (Sqrt(1 - k2 * k2) - 1);
  const float k3 = k2 - 2;
  return 0.5f * (Sqrt(1 - k3 * k3) + 1);
}

float EasingSingle::Elastic::In(float k) {
  if (k == 0) return 0;
  if (k == 1) return 1;
  // As k nears 1 the offset of 1.1 brings the wave to -1, and the leading minus turns that into 1.
  return -(Pow(2, 10 * (k - 1)) * ElasticWave(k - kElasticInOffset));
}
float EasingSingle::Elastic::Out(float k) {
  if (k == 0) return 0;
  if (k == 1) return 1;
  return Pow(2, -10 * k) * ElasticWave(k - kElasticOffset) + 1;
}
float EasingSingle::Elastic::InOut(float k) {
  const float k2 = k * 2;
  const float b = k2 - 1;
  if (k2 < 1) return -0.5f * Pow(2, 10 * b) * ElasticWave(b - kElasticOffset);
  // At k = 0.5, b is 0 and the wave is -1, which gives 0.5.
  return 0.5f * Pow(2, -10 * b) * ElasticWave(b - kElasticOffset) + 1;
}

float EasingSingle::Back::In(float k) {
  return k * k * ((s + 1) * k - s);
}
float EasingSingle::Back::Out(float k) {
  const float k1 = k - 1;
  return k1 * k1 * ((s + 1) * k1 + s) + 1;
}
float EasingSingle::Back::InOut(float k) {
  const float k2 = k * 2;
  if (k2 < 1) return 0.5f * (k2 * k2 * ((s2 + 1) * k2 - s2));
  const float k3 = k2 - 2;
  return 0.5f * (k3 * k3 * ((s2 + 1) * k3 + s2) + 2);
}

float EasingSingle::Bounce::In(float k) {
  return 1 - Out(1 - k);
}
// Four arcs of the same parabola, each around its own low point. The added heights make neighbours
// meet at 1: at k = 2/2.75 the second arc gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
float EasingSingle::Bounce::Out(float k) {
  if (k < kBounceStep1) return kBounceScale * k * k;
  if (k < kBounceStep2) {
    const float k1 = k - kBounceCentre1;
    return kBounceScale * k1 * k1 + 0.75f;
  }
  if (k < kBounceStep3) {
    const float k1 = k - kBounceCentre2;
    return kBounceScale * k1 * k1 + 0.9375f;
  }
  const float k1 = k - kBounceCentre3;
  return kBounceScale * k1 * k1 + 0.984375f;
}
float EasingSingle::Bounce::InOut(float k) {
  if (k < 0.5f) return In(k * 2) * 0.5f;
  return Out(k * 2 - 1) * 0.5f + 0.5f;
}

// changeValue is the distance to cover, not the end value, and duration must not be 0. At half the
// duration Cos is 0, so half the change is added.
float Easing::EaseInOutSine(float time, float duration, float startValue, float changeValue) {
  return changeValue * -0.5f * (Cos(time * kPi / duration) - 1) + startValue;
}

Vector3 Easing::EaseInOutSine(float time, float duration, const Vector3& startValue,
                              const Vector3& changeValue) {
  return (-changeValue / 2.0f) * (Cos(time * kPi / duration) - 1) + startValue;
}

// Blends the spherical values and converts only the result to a Vector3, so the path need not be a
// straight line.
Vector3 Easing::EaseInOutSine(float time, float duration, const Spherical& startValue,
                              const Spherical& changeValue) {
  const Spherical eased = (changeValue * -1.0f) / 2.0f * (Cos(time * kPi / duration) - 1) + startValue;
  return eased;
}

float Easing::EaseInOutSine(float startValue, float endValue, float progress) {
  return startValue + (endValue - startValue) * -0.5f * (Cos(progress * kPi) - 1);
}

// The first half starts at full speed and slows towards the middle; the second sets off again and
// slows into the end. Both formulas give 0.5 at progress 0.5, so the position does not jump.
Vector3 Easing::FastInOutSine(const Vector3& startValue, const Vector3& endValue, float progress) {
  if (progress < 0.5f) return startValue + (endValue - startValue) * Sin(progress * kPi) * 0.5f;
  return startValue + (endValue - startValue) * (0.5f - Cos(progress * kPi) * 0.5f);
}

Vector3 Easing::FastInOut(const Vector3& startValue, const Vector3& endValue, float progress) {
  return startValue + (endValue - startValue) * FastInOut(progress);
}

// Steepest at both ends and flat in the middle: 0.25 gives 0.4375 and 0.5 gives 0.5.
float Easing::FastInOut(float x) {
  const float centred = 2 * x - 1;
  return (centred * centred * centred + 1) * 0.5f;
}

}  // namespace nimbrel
