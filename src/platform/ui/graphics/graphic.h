#pragma once

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace nimbrel {

class QuadSink;
class RectTransform;

/// Anything an interface element draws: an image, a picture, a text. Its rectangle is the
/// RectTransform on its object. `color` is its own colour; a control in charge of it (a button
/// showing whether it is pressed) multiplies a tint on top, which it may fade in over some real
/// seconds, so that a slowed game does not slow the interface's response.
class Graphic : public Component {
 public:
  Color color;
  /// Whether pointers hit it; a decoration over a button lets them through to the button.
  bool raycastTarget = true;

  RectTransform* Rectangle() const;

  /// Moves the tint to `target` over `duration` real seconds; 0 or less sets it at once.
  void CrossFadeColor(Color target, float duration);
  Color CurrentTint() const;

  /// Adds the graphic's quads, in its rectangle's space.
  virtual void Populate(QuadSink& sink) = 0;
  /// Whether a screen point lies on it; by default anywhere in its rectangle.
  virtual bool HitTest(glm::vec2 screenPoint) const;

 protected:
  /// The graphic's colour with the tint multiplied in.
  Color TintedColor() const;

 private:
  float Now() const;

  Color tintFrom;
  Color tintTo;
  float fadeStart = 0;
  float fadeDuration = 0;

  NIMBREL_COMPONENT(Graphic, Component, color, raycastTarget)
};

/// Multiplies two colours channel by channel.
Color operator*(const Color& a, const Color& b);

}  // namespace nimbrel
