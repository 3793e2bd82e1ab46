/*
 * Copies a light's fields and its object's present position and forward axis into the plain light
 * that drawing takes, and keeps the scene's list of live lights in step with enabling and
 * disabling.
 */
#include "platform/components/light_component.h"

#include "platform/components/live_components.h"
#include "platform/scene/scene.h"

namespace nimbrel {

Light LightComponent::View() const {
  Light light;
  light.type = type;
  light.position = Object().Position();
  light.direction = Object().Forward();
  light.color = color;
  light.intensity = intensity;
  light.range = range;
  return light;
}

void LightComponent::OnEnable() {
  GetScene().Service<LiveComponents>().lights.Add(this);
}

void LightComponent::OnDisable() {
  GetScene().Service<LiveComponents>().lights.Remove(this);
}

}  // namespace nimbrel
