/*
 * Holds a renderer's colour overrides and picks the material it is drawn with, listing the
 * renderer as live while it is enabled.
 */
#include "platform/components/mesh_renderer.h"

#include "platform/components/live_components.h"
#include "platform/scene/scene.h"

namespace nimbrel {

void MeshRenderer::SetPaintColors(Color first, Color second) {
  paintColor1.Set(first);
  paintColor2.Set(second);
}

void MeshRenderer::SetEmission(Color color) {
  emission.Set(color);
}

void MeshRenderer::ResetColors() {
  paintColor1.Reset();
  paintColor2.Reset();
  emission.Reset();
}

const std::shared_ptr<Material>& MeshRenderer::DrawnMaterial() {
  // Without an override the shared pointer itself goes out, which is what lets renderers of one
  // material share a batch.
  if (!material || !Overrides()) return material;
  if (!own) own = std::make_shared<Material>();
  // Taken afresh each frame, so that a change to the shared material shows here too.
  *own = *material;
  // These must follow the copy above, which would otherwise overwrite them with the shared
  // colours.
  if (paintColor1.set) own->paintColor1 = paintColor1.color;
  if (paintColor2.set) own->paintColor2 = paintColor2.color;
  if (emission.set) own->emission = emission.color;
  return own;
}

void MeshRenderer::OnEnable() {
  GetScene().Service<LiveComponents>().meshes.Add(this);
}

void MeshRenderer::OnDisable() {
  GetScene().Service<LiveComponents>().meshes.Remove(this);
}

}  // namespace nimbrel
