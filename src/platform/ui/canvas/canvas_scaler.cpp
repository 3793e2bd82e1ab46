/*
 * Works out pixels per canvas unit, with the fixed factor as the starting value that scaling with
 * the screen replaces.
 */
#include "platform/ui/canvas/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace nimbrel {

float CanvasScaler::ScaleFor(glm::vec2 screenSize) const {
  float scale = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    const glm::vec2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
      case MatchMode::MatchWidthOrHeight: {
        const float blend = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Equals ratio.x^(1 - blend) * ratio.y^blend: ratios 2 and 0.5 at blend 0.5 give 2^(0.5 -
        // 0.5) = 1, where a plain average would give 1.25.
        scale = std::exp2(std::log2(ratio.x) * (1 - blend) + std::log2(ratio.y) * blend);
        break;
      }
      case MatchMode::Expand:
        scale = std::min(ratio.x, ratio.y);
        break;
      case MatchMode::Shrink:
        scale = std::max(ratio.x, ratio.y);
        break;
    }
  }
  // An empty screen or a reference of zero would make every size infinite.
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

}  // namespace nimbrel
