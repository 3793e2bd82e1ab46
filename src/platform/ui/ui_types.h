#pragma once

#include <glm/vec2.hpp>

#include "platform/text/text_layout.h"

namespace nimbrel {

/// Where content sits in its rectangle: text in its box, rows in their group.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// The anchor as fractions of the box: (0, 0) the lower left, (1, 1) the upper right.
glm::vec2 AnchorFraction(TextAnchor anchor);
HorizontalAlignment HorizontalOf(TextAnchor anchor);
VerticalAlignment VerticalOf(TextAnchor anchor);

}  // namespace nimbrel
