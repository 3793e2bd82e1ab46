/*
 * Keeps a list of the enabled canvases and finds a canvas's root and scale by walking up its
 * parents. These answers are worked out on each call, so moving or disabling a canvas shows in the
 * next one. Fit writes the outcome into the scene object's transform, which makes world units
 * equal screen pixels.
 */
#include "platform/ui/canvas/canvas.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel {
namespace {

// One list serves all scenes, hence the filter in EnabledIn. It holds plain pointers and owns
// nothing, so OnDisable must run before a canvas is destroyed or a dangling pointer would stay
// behind.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

const Canvas* Canvas::RootOn(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    const Canvas* canvas = ComponentAs<Canvas>(component.get());
    // The first enabled canvas on the object settles the answer: if it lies under another canvas
    // the result is null, and later components are not tried.
    if (canvas && canvas->IsEnabled() && !canvas->IsDestroyed()) return canvas->IsRoot() ? canvas : nullptr;
  }
  return nullptr;
}

void Canvas::EnabledIn(const Scene& scene, std::vector<Canvas*>& found) {
  found.clear();
  for (Canvas* canvas : Enabled()) {
    if (&canvas->GetScene() == &scene) found.push_back(canvas);
  }
}

bool Canvas::IsRoot() const {
  return ParentCanvas() == nullptr;
}

Canvas* Canvas::ParentCanvas() const {
  for (SceneObject* at = Object().Parent(); at; at = at->Parent()) {
    for (Canvas* canvas : at->GetComponents<Canvas>()) {
      if (canvas->IsEnabled()) return canvas;
    }
  }
  return nullptr;
}

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  while (const Canvas* parent = root->ParentCanvas()) root = parent;
  return *root;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  const auto* scaler = root.GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFor(glm::vec2(Canvases::ScreenSize())) : 1.0f;
}

glm::vec2 Canvas::Size() const {
  if (!IsRoot()) {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->Size() : glm::vec2(0);
  }
  return glm::vec2(Canvases::ScreenSize()) / ScaleFactor();
}

void Canvas::Fit(glm::ivec2 screenSize) {
  if (!IsRoot()) return;
  SceneObject& object = Object();
  const float scale = ScaleFactor();
  const glm::vec3 centre(glm::vec2(screenSize) * 0.5f, 0);
  // The transform is written only where it differs, so calling this every frame leaves a settled
  // canvas untouched.
  if (object.Position() != centre) object.SetPosition(centre);
  if (object.Rotation() != glm::quat(1, 0, 0, 0)) object.SetRotation(glm::quat(1, 0, 0, 0));
  glm::vec3 parentScale(1);
  if (const SceneObject* parent = object.Parent()) parentScale = parent->LossyScale();
  // The scale is set locally, so the parent's is divided out: a factor of 2 under a parent scaled
  // by 4 gives 0.5.
  glm::vec3 localScale = glm::vec3(scale) / parentScale;
  localScale.z = 1;
  if (object.LocalScale() != localScale) object.SetLocalScale(localScale);
}

void Canvas::OnCreate() {
  Fit(Canvases::ScreenSize());
}

void Canvas::OnEnable() {
  Enabled().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
}

}  // namespace nimbrel
