#include "app/host_wiring.h"

#include "battle_view/camera/camera_utils.h"
#include "battle_view/intro/battle_intro_camera.h"
#include "hangar/ui_swipe_controller.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel::HostWiring {

void AddHostHooks(ClientHooks& hooks) {
  hooks.cameraToScene = [] {
    const Ref<SceneObject> camera = Registry::MainCamera();
    if (!camera) return;
    // The intro's cuts run on the camera, which outlives the scene they were showing.
    if (auto* intro = camera->GetComponent<BattleIntroCamera>()) intro->StopAllTasks();
    CameraUtils::CameraToScene(*camera);
  };
  hooks.releaseScreens = [] { UISwipeController::EnableDrag = true; };
}

void AddPanelHooks(Registry::Hooks& hooks) {
  // A panel is an interface rectangle; an object without one is placed by its own position.
  hooks.anchoredPosition = [](SceneObject& panel) {
    const auto* rect = panel.GetComponent<RectTransform>();
    return rect ? rect->AnchoredPosition3D() : panel.LocalPosition();
  };
  hooks.setAnchoredPosition = [](SceneObject& panel, glm::vec3 position) {
    if (auto* rect = panel.GetComponent<RectTransform>()) {
      rect->SetAnchoredPosition3D(position);
    } else {
      panel.SetLocalPosition(position);
    }
  };
}

}  // namespace nimbrel::HostWiring
