#pragma once
// What the window hands to the game each frame: device events, free of any windowing library's types.

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace nimbrel {

/// The keys the game reads. The window maps its own key codes onto these.
enum class Key : uint16_t {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  Home,
  End,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count,
};

enum class MouseButton : uint8_t { Left, Right, Middle };

enum class GamepadButton : uint8_t { South, East, West, North, LeftShoulder, RightShoulder, Start, Back };

/// Positions are in window pixels from the lower left corner, like the interface's.
struct KeyEvent {
  Key key;
  bool down;
  bool repeat;
};
struct TextEvent {
  std::string utf8;  // text typed, after the keyboard layout and any input method
};
struct MouseMoveEvent {
  glm::vec2 position;
};
struct MouseButtonEvent {
  MouseButton button;
  bool down;
  glm::vec2 position;
};
struct MouseWheelEvent {
  float delta;  // positive away from the user
};
/// A finger: `id` is stable from its down to its up or cancel.
struct TouchEvent {
  enum class Phase : uint8_t { Began, Moved, Ended, Cancelled };
  int64_t id;
  Phase phase;
  glm::vec2 position;
};
struct GamepadAxisEvent {
  int axis;     // 0 left x, 1 left y (up positive), 2 right x, 3 right y, 4 left trigger, 5 right trigger
  float value;  // -1 to 1; triggers 0 to 1
};
struct GamepadButtonEvent {
  GamepadButton button;
  bool down;
};
struct AccelerationEvent {
  glm::vec3 acceleration;  // in g, device axes
};
struct ResizeEvent {
  int width;
  int height;
};
struct FocusEvent {
  bool focused;  // false when the window is minimised or loses focus: the game is paused
};
struct QuitEvent {};

using DeviceEvent =
    std::variant<KeyEvent, TextEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, TouchEvent,
                 GamepadAxisEvent, GamepadButtonEvent, AccelerationEvent, ResizeEvent, FocusEvent, QuitEvent>;

}  // namespace nimbrel
