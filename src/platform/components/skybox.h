#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace nimbrel {

class Scene;

/// The sky of a scene and the light it casts: a sky material drawn from a cube map behind everything,
/// the ambient light from above, the horizon and below, and the rim that outlines ships against the
/// sky. One per scene; when several are enabled the first one counts. Without one the scene shows a
/// gradient of the default ambient colours.
class Skybox : public Component {
 public:
  std::shared_ptr<Material> material;  // shading Sky
  Color ambientSky = Environment{}.ambientSky;
  Color ambientEquator = Environment{}.ambientEquator;
  Color ambientGround = Environment{}.ambientGround;
  Color rimColor = Environment{}.rimColor;
  float rimPower = Environment{}.rimPower;

  /// The scene's enabled sky, made on a new object named "Skybox" when the scene has none.
  static Skybox& ForScene(Scene& scene);

  /// The drawing's environment as it stands now.
  Environment View() const;

  NIMBREL_COMPONENT(Skybox, Component, material, ambientSky, ambientEquator, ambientGround, rimColor,
                    rimPower)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace nimbrel
