#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/render/camera.h"
#include "platform/render/geometry.h"
#include "platform/scene/component.h"

namespace nimbrel {

class Scene;

/// A camera on a scene object: it looks along the object's forward axis from the object's place, and
/// every frame its view goes into the frame the renderer draws. Its maths between the world, the
/// screen (picture pixels from the lower left) and the viewport (0 to 1 across its own rectangle) is
/// the drawing's own, taken at the object's current placement and the current screen size. The
/// camera of the game's main view carries the tag "MainCamera".
class CameraComponent : public Component {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  float fieldOfView = 60;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};       // the viewport, normalised within the screen
  float depth = 0;             // cameras draw in order of depth, lowest first
  uint32_t cullingMask = ~0u;  // one bit per layer that it draws
  ClearMode clearMode = ClearMode::Sky;
  Color backgroundColor{0.02f, 0.03f, 0.05f, 1};

  /// The first enabled camera on an active object tagged "MainCamera" in the current scene, in the
  /// order the cameras were enabled; null when there is none.
  static CameraComponent* Main();
  static CameraComponent* Main(Scene& scene);

  /// The drawing's view of this camera as it stands now.
  Camera View() const;

  int PixelWidth() const { return View().PixelWidth(); }
  int PixelHeight() const { return View().PixelHeight(); }
  Rect PixelRect() const { return View().PixelRect(); }
  float Aspect() const { return View().Aspect(); }

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreenPoint(world); }
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const { return View().WorldToViewportPoint(world); }
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return View().ScreenToWorldPoint(screen); }
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const {
    return View().ViewportToWorldPoint(viewport);
  }
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const {
    return View().ScreenToViewportPoint(screen);
  }
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const {
    return View().ViewportToScreenPoint(viewport);
  }
  Ray ScreenPointToRay(const glm::vec2& screen) const { return View().ScreenPointToRay(screen); }
  Ray ViewportPointToRay(const glm::vec2& viewport) const { return View().ViewportPointToRay(viewport); }
  FrustumPlanes CalculateFrustumPlanes() const { return View().CalculateFrustumPlanes(); }

  NIMBREL_COMPONENT(CameraComponent, Component, fieldOfView, nearClipPlane, farClipPlane, rect, depth,
                    cullingMask, clearMode, backgroundColor)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The blur over the whole picture that a dialog puts under itself: while this component is enabled
/// on a camera's object, that camera's part of the picture is blurred. The main camera carries one,
/// switched off.
class ScreenBlur : public Component {
 public:
  NIMBREL_COMPONENT(ScreenBlur, Component)
};

}  // namespace nimbrel
