#pragma once

#include <memory>

#include "foundation/config/presentation_config.h"
#include "foundation/log/logger.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"

namespace nimbrel {

class CameraComponent;
class Component;

/// The aiming zoom of the main camera, driven by the heads-up display: locking onto a target eases
/// the field of view in and slides the camera aside, releasing it waits a moment and eases back.
/// The animations run as tasks on the hosting component. Main thread only.
class Zooming {
 public:
  Zooming(std::shared_ptr<CameraZoomClass> config, Component& host);
  ~Zooming();
  Zooming(const Zooming&) = delete;
  Zooming& operator=(const Zooming&) = delete;

  void ZoomIn(bool isLeft);
  void ZoomOut();
  /// While a zoom in runs and the settings ask to hold on to a moving target.
  bool KeepTargetLocked() const { return duringZoomingIn && config->DontLoseDynamicTarget; }
  bool IsZoomedIn() const { return isZoomedIn; }

  const std::shared_ptr<CameraZoomClass> config;

 private:
  static Task Animate(Zooming* zoom, Ref<Component> host, bool zoomIn, float x, float y);
  void Start(bool zoomIn, Vector3 target);

  Logger log = Logger::Get("Zooming");
  bool isZoomedIn = false;
  bool duringZoomingIn = false;
  TaskHandle running;
  Ref<CameraComponent> camera;
  Ref<Component> host;
  float xPos = 0;
  float yPos = 0;
};

}  // namespace nimbrel
