/*
 * Animates the camera's field of view and its sideways and vertical position between the zoomed-in
 * and zoomed-out settings. ZoomIn and ZoomOut hand their target to Start, which stops the running
 * animation first, so two never write to the camera at once. Each animation sets out from the
 * camera's present values, so a zoom can turn round midway without a jump.
 */
#include "battle_view/camera/zooming.h"

#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/scene/component.h"
#include "platform/scene/game_time.h"

namespace nimbrel {

// Missing settings become default ones, so config is not null afterwards. The main camera is
// looked up only here; one that becomes main later is not picked up.
Zooming::Zooming(std::shared_ptr<CameraZoomClass> zoomConfig, Component& hostComponent)
    : config(zoomConfig ? std::move(zoomConfig) : std::make_shared<CameraZoomClass>()), host(&hostComponent) {
  if (Ref<SceneObject> main = Registry::MainCamera()) camera = main->GetComponent<CameraComponent>();
}

// The animation reads this object, so it must not outlive it.
Zooming::~Zooming() {
  if (host) host->StopTask(running);
}

void Zooming::ZoomIn(bool isLeft) {
  if (!config->EnableZoom) return;
  isZoomedIn = true;
  log.d("Start zoomIn");
  Start(true, isLeft ? config->ZoomInLeftPos : config->ZoomInRightPos);
}

void Zooming::ZoomOut() {
  if (!config->EnableZoom) return;
  isZoomedIn = false;
  if (host) host->StopTask(running);
  log.d("Start zoomOut");
  Start(false, config->ZoomOutPos);
}

void Zooming::Start(bool zoomIn, Vector3 target) {
  if (!host) return;
  host->StopTask(running);
  running = host->StartTask(Animate(this, host, zoomIn, target.x, target.y));
}

Task Zooming::Animate(Zooming* zoom, Ref<Component> host, bool zoomIn, float x, float y) {
  const std::shared_ptr<CameraZoomClass> config = zoom->config;
  if (!zoomIn) {
    float waited = 0;
    // The delay is summed from frame steps: with a delay of 0.5 and steps of 0.2 the loop yields
    // at 0.2 and 0.4, and at 0.6 goes on within the same frame.
    while (waited < config->ZoomOutDelay) {
      waited += GameTime::Delta();
      if (waited < config->ZoomOutDelay) co_await NextFrame{};
    }
  }
  if (!zoom->camera || !host) co_return;
  const float targetView = zoomIn ? config->ZoomInFeildOfView : config->ZoomOutFeildOfView;
  const float duration = zoomIn ? config->ZoomInDuration : config->ZoomOutDuration;
  zoom->duringZoomingIn = zoomIn;
  const float startView = zoom->camera->fieldOfView;
  const Vector3 startPosition = zoom->camera->Object().LocalPosition();
  const float startTime = GameTime::Now();
  while (GameTime::Now() < startTime + duration && zoom->camera) {
    const float t = (GameTime::Now() - startTime) / duration;
    // Squaring makes the move start slowly: at half the time a quarter of the way is done, so a
    // view going from 60 to 40 stands at 55.
    const float eased = t * t;
    zoom->camera->fieldOfView = startView + (targetView - startView) * eased;
    zoom->xPos = startPosition.x + (x - startPosition.x) * eased;
    zoom->yPos = startPosition.y + (y - startPosition.y) * eased;
    SceneObject& lens = zoom->camera->Object();
    // The depth is read back each frame, so a change made to it elsewhere during the zoom is kept.
    lens.SetLocalPosition(Vector3(zoom->xPos, zoom->yPos, lens.LocalPosition().z));
    co_await NextFrame{};
  }
  zoom->duringZoomingIn = false;
  zoom->log.d("Zooming ", zoomIn ? "in" : "out", " ended");
}

}  // namespace nimbrel
