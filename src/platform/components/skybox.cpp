/*
 * Enabling and disabling a sky adds it to and removes it from the scene's list of live skies,
 * which ForScene searches before it creates one.
 */
#include "platform/components/skybox.h"

#include "platform/components/live_components.h"
#include "platform/scene/scene.h"

namespace nimbrel {

Skybox& Skybox::ForScene(Scene& scene) {
  // A disabled sky is not in the list, so a new one is made beside it.
  if (Skybox* sky = scene.Service<LiveComponents>().skyboxes.First()) return *sky;
  return scene.CreateObject("Skybox").AddComponent<Skybox>();
}

Environment Skybox::View() const {
  Environment environment;
  environment.sky = material;
  environment.ambientSky = ambientSky;
  environment.ambientEquator = ambientEquator;
  environment.ambientGround = ambientGround;
  environment.rimColor = rimColor;
  environment.rimPower = rimPower;
  return environment;
}

void Skybox::OnEnable() {
  GetScene().Service<LiveComponents>().skyboxes.Add(this);
}

void Skybox::OnDisable() {
  GetScene().Service<LiveComponents>().skyboxes.Remove(this);
}

}  // namespace nimbrel
