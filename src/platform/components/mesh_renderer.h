#pragma once

#include <memory>

#include "platform/components/color_override.h"
#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// Draws a lit mesh where its object stands, on its object's layer. The mesh and the material are
/// assets that templates name; every renderer of one material draws in one batch. A renderer that
/// paints its own colours or glows its own emission (a ship in its team's colours) draws with a copy
/// of the material that follows the shared one in everything else.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  ColorOverride paintColor1;
  ColorOverride paintColor2;
  ColorOverride emission;

  void SetPaintColors(Color first, Color second);
  void SetEmission(Color color);
  /// Back to the shared material's colours.
  void ResetColors();

  /// What the frame draws it with: the shared material, or this renderer's copy of it with its own
  /// colours. Null without a material.
  const std::shared_ptr<Material>& DrawnMaterial();

  NIMBREL_COMPONENT(MeshRenderer, Component, mesh, material, paintColor1, paintColor2, emission)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Overrides() const { return paintColor1.set || paintColor2.set || emission.set; }

  std::shared_ptr<Material> own;
};

}  // namespace nimbrel
