#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/render/material.h"

namespace nimbrel {

enum class LightType : uint8_t { Directional, Point };

/// A light in the frame. The first directional light is the key light (the sun of the arena), the second,
/// if any, a fill from another side. Point lights are the glow of weapons and explosions.
struct Light {
  LightType type = LightType::Directional;
  glm::vec3 position{0};
  glm::vec3 direction{0, -1, 0};  // which way a directional light shines
  Color color;
  float intensity = 1;
  float range = 10;  // a point light reaches this far
};

/// What lights a scene besides its lights: the sky, and the rim that outlines ships against it.
struct Environment {
  std::shared_ptr<Material> sky;             // shading Sky; without one, a gradient of the ambient colours
  Color ambientSky{0.32f, 0.36f, 0.48f, 1};  // light from above
  Color ambientEquator{0.18f, 0.18f, 0.24f, 1};  // from the horizon
  Color ambientGround{0.08f, 0.07f, 0.1f, 1};    // from below
  Color rimColor{0.45f, 0.6f, 0.9f, 1};
  float rimPower = 3;  // higher keeps the rim thinner
};

}  // namespace nimbrel
