#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace nimbrel {

/// How a root canvas on the same object scales with the screen. At a constant pixel size one canvas
/// unit is `scaleFactor` pixels. Scaling with the screen size lays the interface out for
/// `referenceResolution` and scales it to the actual screen: matching the width, the height or a
/// blend of the two (`matchWidthOrHeight` 0 is the width, 1 the height, blended logarithmically so
/// that the midpoint treats doubling and halving alike), or expanding or shrinking so that the
/// reference area fits inside or covers the screen.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  glm::vec2 referenceResolution{800, 600};
  MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;

  /// Screen pixels per canvas unit on a screen of that size; 1 when the settings give no usable scale.
  float ScaleFor(glm::vec2 screenSize) const;

  NIMBREL_COMPONENT(CanvasScaler, Component, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode,
                    matchWidthOrHeight)
};

}  // namespace nimbrel
