/*
 * Turns the chosen input method into a direction, a fire state and a speed for whoever holds the
 * IPlayerController. Init stores the method and does the set-up that touch and tilt rely on:
 * creating the two touch areas or measuring the rest pose. GetDirection and GetButton1 then branch
 * on that method when called, while the speed lives in the bound slider, which OnUpdate steps from
 * the keyboard.
 */
#include "battle_view/input/input_controller.h"

#include <string>

#include <glm/geometric.hpp>

#include "battle_view/input/touch_input.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/controls/slider.h"

namespace nimbrel {

namespace {
const char* MethodName(InputMethodEnum method) {
  switch (method) {
    case InputMethodEnum::KEYBOARD:
      return "KEYBOARD";
    case InputMethodEnum::ACCELEROMETER:
      return "ACCELEROMETER";
    case InputMethodEnum::TOUCH_PAD:
      return "TOUCH_PAD";
    case InputMethodEnum::UITouchFire:
      return "UITouchFire";
    case InputMethodEnum::EXTERNAL:
      return "EXTERNAL";
  }
  return "unknown";
}

// The smallest rotation that turns unit vector `from` onto unit vector `to`.
glm::quat ShortestArc(Vector3 from, Vector3 to) {
  const float cosine = glm::dot(from, to);
  // Opposite vectors have a zero cross product, so the formula below would normalise a quaternion
  // of almost no length. The x axis used here lies across (0, 0, -1), the vector calibration
  // passes as `from`.
  if (cosine < -0.9999f) return glm::quat(0, 1, 0, 0);  // half a turn about any axis across `from`
  const Vector3 axis = glm::cross(from, to);
  // Adding 1 to the cosine halves the angle: for a right angle the parts are 1 and a unit axis,
  // which normalise to w = 0.707, the cosine of 45 degrees.
  return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}
}  // namespace

Logger& InputController::Log() {
  static Logger log = Logger::Get("InputController");
  return log;
}

void InputController::Init(InputMethodEnum method) {
  InputMethod = method;
  if (method == InputMethodEnum::TOUCH_PAD) InitTouchInputs();
  if (method == InputMethodEnum::ACCELEROMETER) CalibrateAccelerometer();
  Log().d("Current input method is ", MethodName(method));
}

InputMethodEnum InputController::MethodInUse() {
  if (const Ref<View> local = Registry::LocalPlayer()) {
    if (const auto* input = local->Object().GetComponent<InputController>()) return input->InputMethod;
  }
  return ConfigProvider::GetGameConfig()->Settings->InputMethod;
}

void InputController::SetSpeedSlider(Slider& slider, float stepFactor) {
  speedSlider = &slider;
  // The factor is a share of the slider's range: from 5 to 15 with 0.1 gives steps of 1.
  speedSliderStep = (slider.MaxValue() - slider.MinValue()) * stepFactor;
}

bool InputController::KeyboardFire() {
  const Input& input = Input::Current();
  return input.GetButton("Fire1") || input.GetMouseButtonDown(MouseButton::Left);
}

Vector3 InputController::GetDirection() {
  const Input& input = Input::Current();
  switch (InputMethod) {
    case InputMethodEnum::KEYBOARD:
      direction = Vector3(input.GetAxis("Horizontal"), input.GetAxis("Vertical"), 0.0f);
      break;
    case InputMethodEnum::ACCELEROMETER: {
      const Vector3 fixed = FixAcceleration(input.Acceleration());
      // Only x and y steer; z stays 0.
      direction.x = fixed.x;
      direction.y = fixed.y;
      break;
    }
    case InputMethodEnum::TOUCH_PAD:
      // Without its area the last direction is kept, as it is for EXTERNAL below.
      if (directionTouch) direction = Vector3(directionTouch->Control.x, directionTouch->Control.y, 0.0f);
      break;
    case InputMethodEnum::UITouchFire:
      direction = Vector3(input.GetVirtualAxis("Horizontal"), input.GetVirtualAxis("Vertical"), 0.0f);
      break;
    case InputMethodEnum::EXTERNAL:
      break;
  }
  return direction;
}

bool InputController::GetButton1() {
  switch (InputMethod) {
    case InputMethodEnum::TOUCH_PAD:
      return fireTouch && fireTouch->Pressed();
    case InputMethodEnum::UITouchFire:
      return Input::Current().GetVirtualButton("Fire1");
    default:
      return KeyboardFire();
  }
}

float InputController::GetSpeed() {
  return speedSlider ? speedSlider->Value() : kDefaultSpeed;
}

void InputController::OnUpdate() {
  if (InputMethod != InputMethodEnum::KEYBOARD || !speedSlider) return;
  const Input& input = Input::Current();
  if (input.GetKeyDown(Key::A)) {
    speedSlider->SetValue(speedSlider->Value() + speedSliderStep);
  } else if (input.GetKeyDown(Key::Z)) {
    speedSlider->SetValue(speedSlider->Value() - speedSliderStep);
  }
}

void InputController::CalibrateAccelerometer() {
  const Vector3 measured = Input::Current().Acceleration();
  const float length = glm::length(measured);
  // A zero reading has no direction to divide out, so the tilt is then used uncorrected.
  if (length <= 0) {
    calibrationQuaternion = glm::quat(1, 0, 0, 0);
    return;
  }
  // The inverse turns the rest pose back onto (0, 0, -1). A phone held at (0, -0.6, -0.8) while
  // calibrating therefore reads x = 0 and y = 0 until it is tilted further.
  calibrationQuaternion = glm::inverse(ShortestArc(Vector3(0, 0, -1), measured / length));
}

Vector3 InputController::FixAcceleration(Vector3 acceleration) const {
  return calibrationQuaternion * acceleration;
}

Ref<TouchInput> InputController::CreateTouchInput(glm::vec2 bottomLeft, glm::vec2 topRight) {
  SceneObject& area = Object().GetScene().CreateObject("");
  auto& touch = area.AddComponent<TouchInput>();
  touch.bottomLeft = bottomLeft;
  touch.topRight = topRight;
  return Ref<TouchInput>(&touch);
}

void InputController::InitTouchInputs() {
  // Corners are fractions of the screen. The areas meet at x = 0.5, but the bounds test is strict,
  // so a touch there starts neither.
  directionTouch = CreateTouchInput({0.5f, 0.0f}, {1.0f, 0.7f});
  fireTouch = CreateTouchInput({0.0f, 0.0f}, {0.5f, 0.7f});
}

}  // namespace nimbrel
