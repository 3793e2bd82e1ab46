/*
 * Moves the hangar's camera and scenery frame by frame. SphericalCameraController turns drags and
 * keys into inputs, smooths them and applies them to the main camera's spherical position.
 * MovingCamera waits for a spell without input and then runs a task that glides the same camera to
 * a random point. SimpleHover and SimpleRotation set the position and rotation of their own
 * objects from sine waves with randomly drawn sizes.
 */
#include "hangar/hangar_cameras.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/math/easing.h"
#include "foundation/scene/registry.h"
#include "platform/core/random.h"
#include "platform/core/rotation.h"
#include "platform/input/input.h"
#include "platform/scene/game_time.h"
#include "platform/ui/events/pointer_event_data.h"

namespace nimbrel {
namespace {

constexpr float kPi = 3.14159265f;

// The position comes first because LookAt turns the camera from where it then stands.
void PlaceFacingOrigin(SceneObject& camera, const Spherical& at) {
  camera.SetPosition(Vector3(at));
  camera.LookAt(Vector3(0.0f));
}

bool AnyInput(const Input& input) {
  return input.AnyKey() || input.GetMouseButton(MouseButton::Left) ||
         input.GetMouseButton(MouseButton::Right) || input.GetMouseButton(MouseButton::Middle) ||
         input.TouchCount() > 0;
}

}  // namespace

// ---- SphericalCameraController ----

void SphericalCameraController::OnStart() {
  Log.d("Curent gameObject is ", Name());
  Init();
  Registry::Add(Object());
}

void SphericalCameraController::OnBeginDrag(PointerEventData& data) {
  RecordEvent(data, PointerEventType::BeginDrag);
  // An id of -1 marks a free slot. The first finger orbits, the second zooms and further ones are
  // ignored. If the first lifts while the second stays, the next finger down becomes the first.
  if (firstFingerId == -1) {
    firstFingerId = data.pointerId;
    prevTouch1Postion = data.position;
  } else if (secondFingerId == -1) {
    secondFingerId = data.pointerId;
    // Taking the distance now makes the first zoom step measure only the movement since this
    // touch.
    prevDistance = glm::distance(prevTouch1Postion, data.position);
  }
}

void SphericalCameraController::OnDrag(PointerEventData& data) {
  RecordEvent(data, PointerEventType::Drag);
  if (data.pointerId == firstFingerId) {
    // The difference is old minus new: a finger moving from x 100 to x 110 gives (100 - 110) * 0.5
    // = -5.
    newDirectionInput = (prevTouch1Postion - data.position) * rotateFactor;
    prevTouch1Postion = data.position;
  } else if (data.pointerId == secondFingerId) {
    const float d = glm::distance(prevTouch1Postion, data.position);
    // Spreading the fingers from 200 to 250 apart gives (200 - 250) * 0.08 = -4. A negative zoom
    // shortens the radius, so the camera comes closer.
    newZoomInput = (prevDistance - d) * zoomFactor;
    prevDistance = d;
  }
}

void SphericalCameraController::OnEndDrag(PointerEventData& data) {
  RecordEvent(data, PointerEventType::EndDrag);
  Log.i("OnEndDrag ", "(", data.position.x, ", ", data.position.y, ")");
  // Only the inputs are cleared. The smoothed direction and zoom keep their values and fade in
  // MoveCamera, which makes the glide.
  if (data.pointerId == firstFingerId) {
    firstFingerId = -1;
    newDirectionInput = glm::vec2(0);
  } else if (data.pointerId == secondFingerId) {
    secondFingerId = -1;
    newZoomInput = 0;
  }
}

void SphericalCameraController::OnUpdate() {
  ReadKeys();
  MoveCamera();
}

void SphericalCameraController::ReadKeys() {
  const Input& input = Input::Current();
  const float horizontal = input.GetAxis("Horizontal");
  const float vertical = input.GetAxis("Vertical");
  const float movementVertical = input.GetAxis("MovementVertical");
  // Idle axes must not write their zeros, or they would wipe out the input of a drag in every
  // frame. Space is the explicit way to clear both inputs.
  if (horizontal != 0 || vertical != 0 || movementVertical != 0) {
    newDirectionInput = {horizontal, vertical};
    newZoomInput = -movementVertical;
  }
  if (input.GetKeyDown(Key::Space)) {
    newZoomInput = 0;
    newDirectionInput = glm::vec2(0);
  }
}

void SphericalCameraController::MoveCamera() {
  // Low-pass filter, run once a frame. From rest, a drag input of -5 gives 0.01 * -5 = -0.05 in
  // the first frame and -0.0995 in the second. With no finger down the weight is 0.08, so a
  // direction of -5 fades to -4.6 after one frame. It runs before the checks below, so the motion
  // fades even while there is no camera.
  const float a = firstFingerId == -1 ? lpfValueWithoutInput : lpfValueWithInput;
  direction = a * newDirectionInput + (1 - a) * direction;
  zoom = a * newZoomInput + (1 - a) * zoom;
  if (!Instance::Get()) return;
  const Ref<SceneObject> camera = Registry::MainCamera();
  if (!camera) return;
  Spherical s(camera->Position());
  s.e += direction.y;
  s.p += direction.x;
  s.r += zoom;
  // The limits apply to the resulting position, not to the speed: a radius of 2.5 with a zoom of
  // -1 stops at 2. The radius has no upper limit here.
  s.r = std::max(s.r, kMinRadius);
  s.e = std::clamp(s.e, -kMaxElevation, kMaxElevation);
  PlaceFacingOrigin(*camera, s);
}

// ---- MovingCamera ----

void MovingCamera::OnStart() {
  config = ConfigProvider::GetGameConfig()->HangarMovingCamera;
  const GameInstance* session = Instance::Get();
  // The drift runs only if it is enabled in the configuration and there is no session, or one
  // whose id is still empty.
  if ((session && !session->SessionId().empty()) || !config->Enabled) {
    SetEnabled(false);
    return;
  }
  mainCamera = Registry::MainCamera();
  DrawNewValues();
}

// Draws the wait, the target and the duration of the next drift together. It runs at the start and
// again as each drift ends, so the values are ready before StartMovement needs them.
void MovingCamera::DrawNewValues() {
  Random& random = Random::Shared();
  wait = random.Range(config->TimeWaitMin, config->TimeWaitMax);
  const float r = random.Range(config->RMin, config->RMax);
  const float p = random.Range(config->PMin, config->PMax);
  const float e = random.Range(config->EMin, config->EMax);
  Log.d("[r", r, ", p", p, ", e", e, "]");
  targetLocation = Spherical(r, p, e);
  duration = random.Range(config->DurationMin, config->DurationMax);
}

void MovingCamera::OnUpdate() {
  if (!config) return;
  const float now = GameTime::Now();
  if (AnyInput(Input::Current())) {
    lastTouchTime = now;
    // Clearing the flag does not stop the task itself; Move sees it at its next step and ends
    // there.
    moving = false;
  }
  // The wait counts from the last input, not from the end of the last drift, so an undisturbed
  // drift can be followed by the next without a new pause.
  if (now > lastTouchTime + wait && !moving) StartMovement();
}

void MovingCamera::StartMovement() {
  moving = true;
  StartTask(Move(Ref<MovingCamera>(this)));
}

Task MovingCamera::Move(Ref<MovingCamera> self) {
  const float startTime = GameTime::Now();
  const float total = self->duration;
  const Ref<SceneObject> camera = self->mainCamera;
  Spherical start;
  if (camera) start = Spherical(camera->Position());
  const Spherical change = self->targetLocation - start;
  for (;;) {
    const float now = GameTime::Now();
    // Arrival, input, a lost camera and a disabled component share this exit, so each of them
    // frees the flag and draws the next drift.
    if (!camera || now >= startTime + total || !self->moving || !self->IsActiveAndEnabled()) {
      self->moving = false;
      self->DrawNewValues();
      co_return;
    }
    // Eases in and out: k is 0 at the start, 0.5 halfway and nears 1 at the end. With a total of
    // 20 seconds, k after 5 seconds is about 0.15. A total of 0 has already left through the exit
    // above, so the division never sees it.
    const float k = (1 - std::cos(kPi * (now - startTime) / total)) / 2;
    const Spherical at = start + change * k;
    PlaceFacingOrigin(*camera, at);
    co_await NextFrame();
    // The component may be destroyed while the task waits for the frame, so the reference is
    // tested before it is used again.
    if (!self) co_return;
  }
}

// ---- SimpleHover ----

void SimpleHover::OnStart() {
  config = Instance::Get() ? ConfigProvider::GetGameConfig()->HangarEffects
                           : std::make_shared<HangarEffectsClass>();
}

void SimpleHover::OnUpdate() {
  if (!config) return;
  Random& random = Random::Shared();
  // Both counters start at 0, so the first update draws a vector before anything is divided by
  // maxCountFrames.
  if (countFrames == maxCountFrames) {
    countFrames = 0;
    // An empty range of frames would stall the hover on one frame; it counts as one frame.
    maxCountFrames = std::max(1, random.Range(config->CountFramesMin, config->CountFramesMax));
    const float x = random.Range(config->AmplitudeMin, config->AmplitudeMax);
    const float y = random.Range(config->AmplitudeMin, config->AmplitudeMax);
    const float z = random.Range(config->AmplitudeMin, config->AmplitudeMax);
    amplitude = {x, y, z};
  }
  // The sine is 0 at frame 0 and close to 0 at the last one, so changing to a new vector causes no
  // visible jump. With 60 frames the peak falls on frame 30.
  const float k = std::sin(kPi * static_cast<float>(countFrames) / static_cast<float>(maxCountFrames));
  Object().SetPosition(amplitude * k);
  Object().SetRotation(EulerToRotation(amplitude * k * static_cast<float>(config->RotationFactor)));
  ++countFrames;
}

// ---- SimpleRotation ----

void SimpleRotation::OnStart() {
  Random& random = Random::Shared();
  threshold = config->Threshold;
  randomInterval = config->RandomInterval;
  hoverSpeed = random.Range(config->EffectMinSpeed, config->EffectMaxSpeed);
  amplitude = random.Range(config->EffectMinAmplitude, config->EffectMaxAmplitude);
}

void SimpleRotation::OnUpdate() {
  const float dt = GameTime::Delta();
  SceneObject& object = Object();
  const auto turn = [&object](float degrees, Vector3 axis) {
    // Multiplying on the right turns the object about its own axes, so the order of the three
    // turns below matters.
    object.SetRotation(object.Rotation() * glm::angleAxis(glm::radians(degrees), axis));
  };
  turn(dt * config->EffectRotaionDown, {0, -1, 0});
  turn(dt * config->EffectRotaionLeft, {-1, 0, 0});
  turn(dt * config->EffectRotaionBack, {0, 0, -1});
  if (time > randomInterval) {
    time = 0;
    Random& random = Random::Shared();
    hoverSpeed = random.Range(config->EffectMinSpeed, config->EffectMaxSpeed);
    amplitude = random.Range(config->EffectMinAmplitude, config->EffectMaxAmplitude);
  }
  time += dt;
  tmpPos = object.Position();
  tmpPos.y = std::sin(GameTime::Now() * hoverSpeed) * amplitude;
  // Moves the height by a fraction of the gap to the new wave. The time restarts with each draw,
  // so the fraction starts small and the object eases over: threshold 2, time 1 and a frame of
  // 0.02 seconds give 0.01. A threshold of 0 or less jumps straight to the wave.
  const float fraction = threshold > 0 ? std::min(1.0f, time / threshold * dt) : 1.0f;
  object.SetPosition(object.Position() + (tmpPos - object.Position()) * fraction);
}

}  // namespace nimbrel
