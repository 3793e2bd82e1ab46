/*
 * Feeds lists of device events into an Input, one Update call per frame, and checks what the
 * getters report after that frame. Each test starts with a fresh Input, so the state it sees comes
 * only from its own earlier calls, and the order of the Update calls is the scenario. Every frame
 * lasts kFrame, which makes the axis ramps predictable to the digit.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace nimbrel {
namespace {

// One frame of a held arrow moves an axis by 0.3 at this length, so the expected ramp values below
// depend on it.
constexpr float kFrame = 0.1f;

KeyEvent Press(Key key) {
  return {key, true, false};
}
KeyEvent Release(Key key) {
  return {key, false, false};
}

// The rows are one continuous sequence on a single Input, so their order matters: the repeat in
// row 1 needs the press from row 0. In the tap row the release comes last, so the key is not held,
// yet both edges are reported.
TEST(Input, KeysArePressedHeldAndReleasedFrameByFrame) {
  Input input;
  const struct {
    std::vector<DeviceEvent> events;
    bool held, pressed, released;
  } frames[] = {
      {{Press(Key::A)}, true, true, false},
      {{KeyEvent{Key::A, true, true}}, true, false, false},  // the keyboard's repeat is not a new press
      {{}, true, false, false},
      {{Release(Key::A)}, false, false, true},
      {{Press(Key::A), Release(Key::A)}, false, true, true},  // a tap inside one frame is still seen
      {{}, false, false, false},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    input.Update(frames[i].events, kFrame);
    EXPECT_EQ(input.GetKey(Key::A), frames[i].held) << "frame " << i;
    EXPECT_EQ(input.GetKeyDown(Key::A), frames[i].pressed) << "frame " << i;
    EXPECT_EQ(input.GetKeyUp(Key::A), frames[i].released) << "frame " << i;
  }
}

TEST(Input, ArrowsRampTheAxesAndTheStickOverridesThem) {
  Input input;
  input.Update({Press(Key::Right)}, kFrame);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
  // Five more steps of 0.3 on top of the first would reach 1.8, so an exact 1 shows that the axis
  // is clamped.
  for (int frame = 0; frame < 5; ++frame) input.Update({}, kFrame);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1) << "held long enough it stays at full travel";
  // The ramp restarts from zero when the direction flips, giving 0 - 0.3. Stepping down from full
  // travel would give 0.7 instead.
  input.Update({Release(Key::Right), Press(Key::Left)}, kFrame);
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5)
      << "turning the other way passes through rest at once";
  // With no arrow held the axis moves back towards rest by the same 0.3, from -0.3 to 0.
  input.Update({Release(Key::Left)}, kFrame);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0, 1e-5);

  // A stick value is taken without a ramp: -0.8 is there in full after one frame.
  input.Update({GamepadAxisEvent{1, -0.8f}, GamepadAxisEvent{0, 0.1f}}, kFrame);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.8f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0) << "inside the dead zone";
  EXPECT_EQ(input.GetAxis("Jump"), 0);
}

TEST(Input, FireIsTheSpaceBarOrTheTrigger) {
  Input input;
  input.Update({Press(Key::Space)}, kFrame);
  EXPECT_TRUE(input.GetButton("Fire1"));
  EXPECT_TRUE(input.GetButtonDown("Fire1"));
  input.Update({Release(Key::Space), GamepadAxisEvent{5, 0.9f}}, kFrame);
  EXPECT_TRUE(input.GetButton("Fire1")) << "the trigger took over in the same frame";
  EXPECT_FALSE(input.GetButtonDown("Fire1"));
  // The trigger acts as a button with a threshold somewhere between 0.2 and 0.9, so it need not
  // return to zero to count as released.
  input.Update({GamepadAxisEvent{5, 0.2f}}, kFrame);
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_TRUE(input.GetButtonUp("Fire1"));
  EXPECT_FALSE(input.GetButton("Fire2"));
}

TEST(Input, TouchesBeginMoveAndEndAcrossFrames) {
  Input input;
  input.Update({TouchEvent{4, TouchEvent::Phase::Began, {10, 20}}}, kFrame);
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
  input.Update({}, kFrame);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
  // Moves within one frame add up: the delta runs from the last frame's (10, 20) to (18, 21),
  // which is (8, 1), and not just the final step of (3, 1).
  input.Update(
      {TouchEvent{4, TouchEvent::Phase::Moved, {15, 20}}, TouchEvent{4, TouchEvent::Phase::Moved, {18, 21}}},
      kFrame);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(8, 1));
  // A finished touch stays listed for the frame in which it ended, so callers can see its last
  // phase, and is dropped by the next Update.
  input.Update({TouchEvent{4, TouchEvent::Phase::Cancelled, {18, 21}},
                TouchEvent{9, TouchEvent::Phase::Ended, {0, 0}}},
               kFrame);
  ASSERT_EQ(input.TouchCount(), 1u) << "an unknown finger's end is ignored";
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Cancelled);
  input.Update({}, kFrame);
  EXPECT_EQ(input.TouchCount(), 0u);
}

TEST(Input, MouseTiltFocusAndVirtualControls) {
  Input input;
  // Events are applied in list order, so the key press has to come before the loss of focus for
  // this to show that held keys are dropped.
  input.Update({MouseButtonEvent{MouseButton::Left, true, {5, 6}}, AccelerationEvent{{0.1f, 0.2f, -0.9f}},
                ResizeEvent{1280, 720}, Press(Key::Up), FocusEvent{false}},
               kFrame);
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(input.MousePosition(), glm::vec2(5, 6));
  EXPECT_EQ(input.Acceleration(), glm::vec3(0.1f, 0.2f, -0.9f));
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(1280, 720));
  EXPECT_FALSE(input.HasFocus());
  EXPECT_FALSE(input.GetKey(Key::Up)) << "keys are let go when the window loses focus";

  // Virtual axes are clamped to full travel, so 3 reads back as 1.
  input.SetVirtualAxis("Horizontal", 3);
  input.SetVirtualButton("Fire1", true);
  EXPECT_EQ(input.GetVirtualAxis("Horizontal"), 1);
  EXPECT_TRUE(input.GetVirtualButtonDown("Fire1"));
  // An Update without events ends the down edge of a virtual button but keeps it held, since only
  // SetVirtualButton changes that state here.
  input.Update({}, kFrame);
  EXPECT_TRUE(input.GetVirtualButton("Fire1"));
  EXPECT_FALSE(input.GetVirtualButtonDown("Fire1"));
  EXPECT_FALSE(input.GetButton("Fire1")) << "the on-screen button is read apart from the keys";
}

}  // namespace
}  // namespace nimbrel
