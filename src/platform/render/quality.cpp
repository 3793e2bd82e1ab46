/*
 * Turns a graphics level into settings: each case overrides only what differs from the defaults in
 * QualitySettings, so changing a default reaches the levels that do not set that field.
 */
#include "platform/render/quality.h"

#include <algorithm>

namespace nimbrel {

QualitySettings QualitySettings::ForLevel(int level) {
  QualitySettings q;
  switch (std::clamp(level, kLowest, kHighest)) {
    case 0:
      q.perPixelLighting = false;
      q.specular = false;
      q.maxPointLights = 0;
      q.particleShare = 0.5f;
      q.mipmaps = false;
      break;
    case 1:
      q.perPixelLighting = false;
      q.maxPointLights = 1;
      q.particleShare = 0.75f;
      break;
    case 2:
      q.maxPointLights = 2;
      break;
    // Keeps the default of four point lights, between level 2's two and level 4's eight.
    case 3:
      q.bloom = true;
      q.bloomBlurPasses = 1;
      q.bloomIntensity = 0.7f;
      break;
    case 4:
      q.maxPointLights = 8;
      q.anisotropy = 4;
      q.bloom = true;
      q.bloomBlurPasses = 2;
      q.bloomIntensity = 0.85f;
      break;
    // After the clamp, only level 5 arrives here.
    default:
      q.maxPointLights = 8;
      q.anisotropy = 8;
      q.bloom = true;
      q.bloomBlurPasses = 2;
      q.bloomIntensity = 1.0f;
      q.multisample = true;
      break;
  }
  return q;
}

}  // namespace nimbrel
