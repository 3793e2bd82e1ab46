#pragma once

#include <vector>

#include "platform/render/frame.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// The glare of the sun on a camera's lens. While the scene's key light comes from in front of the
/// camera and nothing stands between the camera and that sun, a glow sits where the sun is and a row of
/// rings and spots runs from it through the middle of the picture, brighter the nearer the sun is to
/// the middle. It fades in and out over a few frames, so that a ship passing before the sun dims it
/// instead of making it blink. It goes on the object of a camera, and is drawn under the interface.
class LensFlareLayer : public Component {
 public:
  float brightness = 0.55f;  // the glare at its strongest, with the sun in the middle of the picture
  float fadeSpeed = 5;       // the share of the way between nothing and full that it fades in a second

  /// How much of the glare shows now, from 0 (none: the sun is hidden, behind or off the picture) to 1.
  float Visibility() const { return visibility; }

  /// Appends the glare's quads as they stand now, over the picture of this object's camera.
  void AppendQuads(std::vector<UiQuad>& quads) const;

  NIMBREL_COMPONENT(LensFlareLayer, Component, brightness, fadeSpeed)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  float visibility = 0;
};

}  // namespace nimbrel
