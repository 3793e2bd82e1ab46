/*
 * Drives InputController objects with scripted device events on a hand-advanced clock and checks
 * the direction, fire button and speed they report under several input methods. A test builds a
 * controller on a ship, passes events to Frame and then reads the controller. Frame advances the
 * clock, updates the shared Input and steps the scene, so a reading reflects the events of the
 * frame just run. Input belongs to the process, not to the fixture, which is why it is reset both
 * before and after each test.
 */
#include "battle_view/input/input_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle_view/input/touch_input.h"
#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

class InputControllerTest : public ::testing::Test {
 protected:
  InputControllerTest() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    Input::Current().Reset();
    // The screen size arrives before any controller exists. At 1000 by 1000 a touch coordinate
    // reads directly as a share of the screen: x = 250 is a quarter of the way across.
    Frame({ResizeEvent{1000, 1000}});
  }
  ~InputControllerTest() override { Input::Current().Reset(); }

  InputController& Controller(InputMethodEnum method) {
    auto& controller = scene.CreateObject("ship").AddComponent<InputController>();
    controller.Init(method);
    // The empty frame takes the new component through one scene step before the test sends it
    // anything.
    Frame();
    return controller;
  }

  void Frame(std::vector<DeviceEvent> events = {}) {
    time->Advance(1.0 / 60);
    Input::Current().Update(events, 1.0f / 60);
    scene.Frame();
  }

  static DeviceEvent Finger(int64_t id, TouchEvent::Phase phase, float x, float y) {
    return TouchEvent{id, phase, {x, y}};
  }

  // Must stay declared before scene: members are initialised in declaration order, and scene is
  // built from this pointer.
  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
};

TEST_F(InputControllerTest, ALiftedOrCancelledFingerLetsGoOfTheFireAreaAndAnEdgeTouchBelongsToNoArea) {
  using Phase = TouchEvent::Phase;
  InputController& controller = Controller(InputMethodEnum::TOUCH_PAD);
  for (Phase release : {Phase::Ended, Phase::Cancelled}) {
    Frame({Finger(1, Phase::Began, 250, 300)});
    EXPECT_TRUE(controller.GetButton1());
    Frame({Finger(1, release, 250, 300)});
    EXPECT_FALSE(controller.GetButton1()) << static_cast<int>(release);
  }
  // x = 500 is the exact middle of the screen, so neither the fire area nor the stick may claim
  // the finger.
  Frame({Finger(2, Phase::Began, 500, 300)});
  EXPECT_FALSE(controller.GetButton1());
  EXPECT_FALSE(controller.DirectionTouch()->Pressed());
  Frame({Finger(2, Phase::Ended, 500, 300)});
  Frame({Finger(3, Phase::Began, 250, 800)});  // above the lower 70 %
  EXPECT_FALSE(controller.GetButton1());
}

TEST_F(InputControllerTest, TheStickFollowsTheFingerFilteredAndNeverPastFull) {
  using Phase = TouchEvent::Phase;
  InputController& controller = Controller(InputMethodEnum::TOUCH_PAD);
  Frame({Finger(1, Phase::Began, 700, 300)});
  const float threeInches = 3 * TouchInput::kDefaultDpi;
  Frame({Finger(1, Phase::Moved, 700 + threeInches, 300)});
  float last = 0;
  // The filtered stick approaches its target over time, so a full second of frames may only raise
  // the reading, never pass 1, and must end above 0.99 rather than exactly at 1.
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    const float x = controller.GetDirection().x;
    EXPECT_GE(x, last);
    EXPECT_LE(x, 1.0f);
    last = x;
  }
  EXPECT_GT(last, 0.99f);
  EXPECT_EQ(controller.GetDirection().y, 0.0f);
  Frame({Finger(1, Phase::Ended, 700 + threeInches, 300)});
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_LT(controller.GetDirection().x, 0.1f);
}

TEST_F(InputControllerTest, AClickFiresOnlyInItsFrameAndTheExternalMethodSteersNothing) {
  InputController& keyboard = Controller(InputMethodEnum::KEYBOARD);
  // The button stays down until the release further below, so the second reading shows that
  // holding it does not keep firing.
  Frame({MouseButtonEvent{MouseButton::Left, true, {10, 10}}});
  EXPECT_TRUE(keyboard.GetButton1());
  Frame();
  EXPECT_FALSE(keyboard.GetButton1());
  Frame({MouseButtonEvent{MouseButton::Left, false, {10, 10}}});
  InputController& external = Controller(InputMethodEnum::EXTERNAL);
  Frame({KeyEvent{Key::Right, true, false}});
  EXPECT_EQ(external.GetDirection(), Vector3(0.0f));
  EXPECT_FLOAT_EQ(external.GetSpeed(), InputController::kDefaultSpeed);
}

TEST_F(InputControllerTest, TiltSteersFromHowTheDeviceWasHeldAndTheOnScreenControlsSteerTouchFire) {
  // Held tilted towards the player when the ship is built: that is straight ahead, and tilting away
  // from it steers.
  const Vector3 held = glm::normalize(Vector3(0, -0.5f, -1));
  Frame({AccelerationEvent{held}});
  InputController& tilt = Controller(InputMethodEnum::ACCELEROMETER);
  EXPECT_NEAR(glm::length(tilt.GetDirection()), 0, 1e-5f);
  Frame({AccelerationEvent{glm::normalize(Vector3(0.4f, -0.5f, -1))}});
  const Vector3 right = tilt.GetDirection();
  EXPECT_GT(right.x, 0.3f);
  // Normalising couples the axes: with x at 0.4 the vector's length grows from about 1.12 to 1.19,
  // so y shifts from -0.447 to -0.421 although the device was only tilted sideways. The tolerance
  // covers that shift.
  EXPECT_NEAR(right.y, 0, 0.05f);
  EXPECT_EQ(right.z, 0.0f);
  Frame({AccelerationEvent{glm::normalize(Vector3(0, 0, -1))}});
  EXPECT_GT(std::abs(tilt.GetDirection().y), 0.3f);
  EXPECT_NEAR(tilt.GetDirection().x, 0, 1e-5f);

  // Touch-fire reads the on-screen stick and button, not the keys.
  InputController& touchFire = Controller(InputMethodEnum::UITouchFire);
  // Virtual controls are set directly on Input, ahead of the frame in which the controller is
  // read. The Up key pressed in that same frame must leave y at 0.
  Input::Current().SetVirtualAxis("Horizontal", -0.5f);
  Input::Current().SetVirtualButton("Fire1", true);
  Frame({KeyEvent{Key::Up, true, false}});
  EXPECT_EQ(touchFire.GetDirection(), Vector3(-0.5f, 0, 0));
  EXPECT_TRUE(touchFire.GetButton1());
  Input::Current().SetVirtualButton("Fire1", false);
  Frame({KeyEvent{Key::Space, true, false}});
  EXPECT_FALSE(touchFire.GetButton1());
}

}  // namespace
}  // namespace nimbrel
