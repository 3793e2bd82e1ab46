#pragma once

#include <glm/gtc/quaternion.hpp>

#include "battle_view/input/touch_input.h"
#include "foundation/config/foundation_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/model.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/reflection.h"
#include "platform/ui/controls/slider.h"

namespace nimbrel {

/// Steers the local ship from the player's hands, by one of five methods: the keyboard (arrows or
/// stick, space or a click to fire), the phone's tilt against its calibrated rest, a touch pad (a
/// stick on the right of the screen and a fire area on the left), the on-screen joystick and fire
/// button, or nothing at all while fire still follows the keyboard. The requested speed is the
/// heads-up display's speed slider, which A and Z move on the keyboard. Main thread only.
class InputController : public Component, public IPlayerController {
 public:
  /// The speed asked for while no slider is bound.
  static constexpr float kDefaultSpeed = 7.0f;

  void Init(InputMethodEnum method);
  void SetSpeedSlider(Slider& slider, float stepFactor);

  Vector3 GetDirection() override;
  bool GetButton1() override;
  float GetSpeed() override;

  InputMethodEnum InputMethod = InputMethodEnum::KEYBOARD;
  /// The method the local ship is flown by. The method is chosen when the ship is built, from the
  /// settings the session began with, so a later configuration from the server may name another;
  /// before the ship exists, or in a replay, it is the configured one.
  static InputMethodEnum MethodInUse();
  TouchInput* DirectionTouch() const { return directionTouch.Get(); }
  TouchInput* FireTouch() const { return fireTouch.Get(); }

  NIMBREL_COMPONENT(InputController, Component)

 protected:
  void OnUpdate() override;

 private:
  static Logger& Log();
  void CalibrateAccelerometer();
  Vector3 FixAcceleration(Vector3 acceleration) const;
  Ref<TouchInput> CreateTouchInput(glm::vec2 bottomLeft, glm::vec2 topRight);
  void InitTouchInputs();
  static bool KeyboardFire();

  Vector3 direction{0};
  glm::quat calibrationQuaternion{0, 0, 0, 0};
  Ref<TouchInput> directionTouch;
  Ref<TouchInput> fireTouch;
  Ref<Slider> speedSlider;
  float speedSliderStep = 0;
};

}  // namespace nimbrel
