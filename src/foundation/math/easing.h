#pragma once

#include "foundation/math/spherical.h"
#include "foundation/math/vector.h"

namespace nimbrel {

/// Normalised easing curves: k from 0 to 1 in, 0 to 1 out, with the overshoots of Back and Elastic.
/// The interface tweens, the splash screen, the tutorial panels, the battle intro and the zooming camera
/// pick one of these and hold it as a function from float to float.
struct EasingSingle {
  static float Linear(float k);

  struct Quadratic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Cubic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Quartic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Quintic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Sinusoidal {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Exponential {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Circular {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  /// Period 0.4, amplitude 1. InOut has no special case at the ends and misses 0 and 1 by 1/2048.
  struct Elastic {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
  struct Back {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);

   private:
    static constexpr float s = 1.70158f;
    static constexpr float s2 = 2.5949094f;  // s × 1.525, the overshoot of InOut
  };
  struct Bounce {
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
  };
};

/// Sine-shaped moves over time, of a number, a vector or a point on a sphere. None clamps its input: past
/// the duration, or outside 0 to 1, the curve goes on.
struct Easing {
  static float EaseInOutSine(float time, float duration, float startValue, float changeValue);
  static Vector3 EaseInOutSine(float time, float duration, const Vector3& startValue,
                               const Vector3& changeValue);
  /// Eases radius, polar angle and elevation apart, so that a hangar camera swings round its ship on a
  /// sphere-like path instead of cutting straight across; the result is the eased point's vector.
  static Vector3 EaseInOutSine(float time, float duration, const Spherical& startValue,
                               const Spherical& changeValue);
  static float EaseInOutSine(float startValue, float endValue, float progress);
  static Vector3 FastInOutSine(const Vector3& startValue, const Vector3& endValue, float progress);
  static Vector3 FastInOut(const Vector3& startValue, const Vector3& endValue, float progress);
  static float FastInOut(float x);
};

}  // namespace nimbrel
