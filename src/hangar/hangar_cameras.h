#pragma once
// The hangar's camera and scenery motion. The main camera circles the player's ship at the origin:
// the player orbits it by dragging one finger (or the arrow keys) and zooms by moving a second
// finger (or Q, E and the mouse wheel), and a low-pass filter keeps it gliding after the fingers let go; left
// alone for a few seconds, it drifts by itself to random points on a shell around the ship. The hangar ship
// bobs and tilts gently, and the hangar's effects object tumbles and floats.

#include <memory>

#include <glm/vec2.hpp>

#include "foundation/config/hangar_config.h"
#include "foundation/log/logger.h"
#include "foundation/math/spherical.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "ui/recording/recording_scroller.h"

namespace nimbrel {

/// The orbit and zoom of the hangar camera by drag, pinch and keys. It reads the camera's position
/// every frame, so it carries on from wherever the drift or the entrance flight left the camera.
class SphericalCameraController : public RecordingScroller {
 public:
  static constexpr float lpfValueWithInput = 0.01f;
  static constexpr float lpfValueWithoutInput = 0.08f;
  static constexpr float zoomFactor = 0.08f;
  static constexpr float rotateFactor = 0.5f;
  static constexpr float kMinRadius = 2;
  static constexpr float kMaxElevation = 80;

  Ref<SceneObject> Camera;
  Logger Log = Logger::Get("SphericalCamera");

  glm::vec2 Direction() const { return direction; }
  void SetDirection(glm::vec2 value) { direction = value; }
  float Zoom() const { return zoom; }
  void SetZoom(float value) { zoom = value; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  NIMBREL_COMPONENT(SphericalCameraController, RecordingScroller, Camera)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void ReadKeys();
  void MoveCamera();

  glm::vec2 direction{0};
  float zoom = 0;
  int firstFingerId = -1;
  int secondFingerId = -1;
  glm::vec2 prevTouch1Postion{0};
  glm::vec2 newDirectionInput{0};
  float prevDistance = 0;
  float newZoomInput = 0;
};

/// The hangar camera's idle drift: after a few seconds without input it glides, over tens of
/// seconds, to a random point around the ship, then picks another. Any input stops it.
class MovingCamera : public Component {
 public:
  Logger Log = Logger::Get("MovingCamera");

  /// Starts a drift now.
  void StartMovement();

  NIMBREL_COMPONENT(MovingCamera, Component)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void DrawNewValues();
  static Task Move(Ref<MovingCamera> self);

  float lastTouchTime = 0;
  float wait = 0;
  float duration = 0;
  bool moving = false;
  Spherical targetLocation;
  Ref<SceneObject> mainCamera;
  std::shared_ptr<HangarMovingCameraClass> config;
};

/// The hangar ship's hover: half a sine wave along a small random vector, then another.
class SimpleHover : public Component {
 public:
  std::shared_ptr<HangarEffectsClass> config;

  NIMBREL_COMPONENT(SimpleHover, Component)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  int countFrames = 0;
  int maxCountFrames = 0;
  Vector3 amplitude{0};
};

/// The hangar effects' slow tumble and float, always on the built-in settings.
class SimpleRotation : public Component {
 public:
  NIMBREL_COMPONENT(SimpleRotation, Component)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::shared_ptr<HangarEffectsClass> config = std::make_shared<HangarEffectsClass>();
  Vector3 tmpPos{0};
  float time = 0;
  float threshold = 0;
  float randomInterval = 0;
  float hoverSpeed = 0;
  float amplitude = 0;
};

}  // namespace nimbrel
