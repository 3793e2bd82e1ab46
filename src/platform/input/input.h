#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/window/device_event.h"

namespace nimbrel {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen as of this frame. A finger that ended or was cancelled is listed for the
/// frame in which that happened and is gone the frame after.
struct Touch {
  int64_t fingerId = 0;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

/// What the player is doing, as of this frame: keys, mouse, touches, tilt and game pad, fed by the
/// window's device events (or by a test that makes its own). "Pressed" and "released" mean in this
/// frame. The axes "Horizontal" and "Vertical" are the arrow keys, ramped smoothly, or the left stick,
/// whichever is pushed further; the axis "MovementVertical" is Q (up) and E (down), ramped the same
/// way, with each notch of the mouse wheel pushing it and then dying away; the button "Fire1" is the
/// space bar or the right trigger. On-screen
/// controls publish their own virtual axes and buttons under the same names; the game reads those
/// separately. Main thread only.
class Input {
 public:
  /// Units of axis travel a second while a key is held, and while it recovers to rest.
  static constexpr float kAxisSensitivity = 3;
  static constexpr float kAxisGravity = 3;
  /// Stick travel below this reads as rest, so a worn stick does not steer.
  static constexpr float kStickDeadZone = 0.19f;
  /// A trigger pulled past this counts as held.
  static constexpr float kTriggerThreshold = 0.5f;
  /// The push of one wheel notch on "MovementVertical", the share of it that dies away each second,
  /// and the push below which it is spent.
  static constexpr float kWheelPush = 0.1f;
  static constexpr float kWheelRecovery = 10;
  static constexpr float kWheelRest = 1e-5f;

  /// The input the game reads.
  static Input& Current();

  /// Starts a frame: forgets this frame's presses, releases and ended touches, applies the events
  /// that arrived since, and moves the smoothed axes on by `deltaTime` real seconds.
  void Update(const std::vector<DeviceEvent>& events, float deltaTime);
  /// Back to nothing held, as at start.
  void Reset();

  bool GetKey(Key key) const { return keys[Index(key)].held; }
  bool GetKeyDown(Key key) const { return keys[Index(key)].pressed; }
  bool GetKeyUp(Key key) const { return keys[Index(key)].released; }
  bool AnyKey() const;
  /// Text typed in this frame.
  const std::string& TypedText() const { return typed; }

  glm::vec2 MousePosition() const { return mousePosition; }
  bool GetMouseButton(MouseButton button) const { return mouse[Index(button)].held; }
  bool GetMouseButtonDown(MouseButton button) const { return mouse[Index(button)].pressed; }
  bool GetMouseButtonUp(MouseButton button) const { return mouse[Index(button)].released; }
  float MouseWheel() const { return wheel; }

  const std::vector<Touch>& Touches() const { return touches; }
  size_t TouchCount() const { return touches.size(); }
  /// In g, device axes; (0, 0, -1) when the device lies flat and still.
  glm::vec3 Acceleration() const { return acceleration; }

  /// -1 to 1; triggers 0 to 1. See GamepadAxisEvent for the numbering.
  float GamepadAxis(int axis) const;
  bool GetGamepadButton(GamepadButton button) const { return pad[Index(button)].held; }
  bool GetGamepadButtonDown(GamepadButton button) const { return pad[Index(button)].pressed; }

  /// "Horizontal", "Vertical" or "MovementVertical", smoothed, -1 to 1; 0 for any other name.
  float GetAxis(std::string_view name) const;
  /// The same without smoothing: -1, 0 or 1 from keys, or the stick as it is.
  float GetAxisRaw(std::string_view name) const;
  /// "Fire1"; false for any other name.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  /// The on-screen controls' own axes and buttons, which they set as the player touches them.
  void SetVirtualAxis(std::string_view name, float value);
  void SetVirtualButton(std::string_view name, bool held);
  float GetVirtualAxis(std::string_view name) const;
  bool GetVirtualButton(std::string_view name) const;
  bool GetVirtualButtonDown(std::string_view name) const;

  glm::ivec2 ScreenSize() const { return screen; }
  bool HasFocus() const { return focused; }
  bool QuitRequested() const { return quit; }

 private:
  struct Button {
    bool held = false;
    bool pressed = false;
    bool released = false;
    void Set(bool down);
    void NewFrame() { pressed = released = false; }
  };
  struct Virtual {
    std::string name;
    float axis = 0;
    Button button;
  };
  static constexpr int kPadAxes = 6;

  template <class E>
  static size_t Index(E value) {
    return static_cast<size_t>(value);
  }
  void Apply(const DeviceEvent& event);
  float KeyDirection(Key negative, Key positive) const;
  float StickValue(int axis) const;
  bool FireHeld() const;
  Virtual* FindVirtual(std::string_view name);
  const Virtual* FindVirtual(std::string_view name) const;

  std::array<Button, static_cast<size_t>(Key::Count)> keys{};
  std::array<Button, 3> mouse{};
  std::array<Button, 8> pad{};
  std::array<float, kPadAxes> padAxes{};
  Button fire;
  float horizontal = 0;
  float vertical = 0;
  float movementVertical = 0;
  float wheelPush = 0;
  glm::vec2 mousePosition{0};
  float wheel = 0;
  std::vector<Touch> touches;
  glm::vec3 acceleration{0, 0, -1};
  std::string typed;
  glm::ivec2 screen{0};
  bool focused = true;
  bool quit = false;
  std::vector<Virtual> virtuals;
};

}  // namespace nimbrel
