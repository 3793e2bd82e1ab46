/*
 * Finds a scene's main camera and turns a camera component into the plain Camera value the
 * renderer works with. Enabled cameras sit in the scene's live list, which Main searches by tag
 * and the frame collector reads.
 */
#include "platform/components/camera_component.h"

#include "platform/components/live_components.h"
#include "platform/components/screen.h"
#include "platform/scene/scene.h"

namespace nimbrel {

CameraComponent* CameraComponent::Main() {
  return Main(Scene::Current());
}

CameraComponent* CameraComponent::Main(Scene& scene) {
  for (CameraComponent* camera : scene.Service<LiveComponents>().cameras.Items()) {
    if (camera->Object().CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

// Built afresh at each call from the object's placement and the current screen size, so a view
// kept by the caller does not follow later changes. A missing ScreenBlur leaves the blur at
// Camera's default.
Camera CameraComponent::View() const {
  Camera view;
  const SceneObject& object = Object();
  view.position = object.Position();
  view.rotation = object.Rotation();
  view.fieldOfView = fieldOfView;
  view.nearClip = nearClipPlane;
  view.farClip = farClipPlane;
  view.viewport = rect;
  view.cullingMask = cullingMask;
  view.clearMode = clearMode;
  view.backgroundColor = backgroundColor;
  view.depth = depth;
  if (const auto* blur = GetComponent<ScreenBlur>()) view.blur = blur->IsEnabled();
  const glm::ivec2 size = Screen::Size();
  view.SetScreenSize(size.x, size.y);
  return view;
}

void CameraComponent::OnEnable() {
  GetScene().Service<LiveComponents>().cameras.Add(this);
}

void CameraComponent::OnDisable() {
  GetScene().Service<LiveComponents>().cameras.Remove(this);
}

}  // namespace nimbrel
