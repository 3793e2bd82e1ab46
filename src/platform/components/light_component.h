#pragma once

#include "platform/core/color.h"
#include "platform/render/light.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// A light on a scene object. A directional light shines along the object's forward axis; the first
/// one enabled is the key light of the scene, the second a fill. A point light glows from the
/// object's place, as a weapon's muzzle or a particle stream does, and fades to nothing at `range`.
class LightComponent : public Component {
 public:
  LightType type = LightType::Directional;
  Color color;
  float intensity = 1;
  float range = 10;

  /// The drawing's light as it stands now.
  Light View() const;

  NIMBREL_COMPONENT(LightComponent, Component, type, color, intensity, range)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace nimbrel
