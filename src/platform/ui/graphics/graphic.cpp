/*
 * Holds the colour, tint fade and hit test shared by everything drawn; a fade is only stored as
 * two colours and a start time, and the tint is computed whenever asked for.
 */
#include "platform/ui/graphics/graphic.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel {

Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

RectTransform* Graphic::Rectangle() const {
  return GetComponent<RectTransform>();
}

void Graphic::CrossFadeColor(Color target, float duration) {
  // Must run before the fields below change, so that a fade interrupted halfway continues from the
  // tint now showing.
  tintFrom = CurrentTint();
  tintTo = target;
  fadeStart = Now();
  fadeDuration = duration;
}

Color Graphic::CurrentTint() const {
  // Also avoids dividing by zero below.
  if (fadeDuration <= 0) return tintTo;
  // A quarter of the way into a fade gives 0.25; the clamp holds the target afterwards.
  const float t = std::clamp((Now() - fadeStart) / fadeDuration, 0.0f, 1.0f);
  const auto mix = [t](float from, float to) { return from + (to - from) * t; };
  return {mix(tintFrom.r, tintTo.r), mix(tintFrom.g, tintTo.g), mix(tintFrom.b, tintTo.b),
          mix(tintFrom.a, tintTo.a)};
}

bool Graphic::HitTest(glm::vec2 screenPoint) const {
  const RectTransform* rect = Rectangle();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

Color Graphic::TintedColor() const {
  return color * CurrentTint();
}

float Graphic::Now() const {
  return GetScene().GetClock().UnscaledTime();
}

}  // namespace nimbrel
