/*
 * Turns a frame's batch of device events into state the game can ask for by name or key. Update
 * first clears what belonged to the previous frame, then passes the events one by one through
 * Apply, and only then works out the fire button and the ramped axes, since those depend on where
 * keys and pad ended up. The getters read that state and change nothing. On-screen controls write
 * into a separate list of virtual entries, which GetAxis and GetButton do not look at.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace nimbrel {
namespace {

constexpr std::string_view kHorizontal = "Horizontal";
constexpr std::string_view kVertical = "Vertical";
constexpr std::string_view kMovementVertical = "MovementVertical";
constexpr std::string_view kFire = "Fire1";
// Indexes into padAxes. GamepadAxis answers 0 outside the array, so a number out of range here
// would read as a control at rest.
constexpr int kLeftStickX = 0;
constexpr int kLeftStickY = 1;
constexpr int kRightTrigger = 5;

// Moves a smoothed axis toward where the keys push it. Pushing the other way snaps through rest
// first, so that a turn reverses at once.
float Ramp(float value, float target, float deltaTime) {
  // At 60 frames a second a step is 3 / 60 = 0.05: a value of 0.5 pushed toward -1 drops to 0 here
  // and leaves as -0.05 in the same frame.
  if (target != 0 && value * target < 0) value = 0;
  const float rate = target == 0 ? Input::kAxisGravity : Input::kAxisSensitivity;
  const float step = rate * deltaTime;
  // Stops at the target: 0.02 easing to rest by 0.05 lands on 0 and does not swing past it.
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}

}  // namespace

Input& Input::Current() {
  static Input input;
  return input;
}

// Edges come from comparing with the held state, so setting a held button again raises nothing. A
// key pressed and let go within one batch ends up with both edges raised and held false.
void Input::Button::Set(bool down) {
  if (down && !held) pressed = true;
  if (!down && held) released = true;
  held = down;
}

// Assigning a fresh object also drops virtual controls, touches and the quit flag, and covers
// members added later.
void Input::Reset() {
  *this = Input();
}

void Input::Update(const std::vector<DeviceEvent>& events, float deltaTime) {
  for (auto& key : keys) key.NewFrame();
  for (auto& button : mouse) button.NewFrame();
  for (auto& button : pad) button.NewFrame();
  for (auto& entry : virtuals) entry.button.NewFrame();
  fire.NewFrame();
  wheel = 0;
  typed.clear();
  // Must come before the loop below, which overwrites the phase that marks a touch as over.
  std::erase_if(touches, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
  });
  for (auto& touch : touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = glm::vec2(0);
  }
  for (const auto& event : events) Apply(event);
  // Set once, from the state after the whole batch, so letting go of the space bar while the
  // trigger is still pulled raises no release.
  fire.Set(FireHeld());
  // An unusable time counts as none. A NaN would otherwise stick in wheelPush, which is multiplied
  // by its own old value.
  const float step = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0.0f;
  horizontal = Ramp(horizontal, KeyDirection(Key::Left, Key::Right), step);
  vertical = Ramp(vertical, KeyDirection(Key::Down, Key::Up), step);
  movementVertical = Ramp(movementVertical, KeyDirection(Key::E, Key::Q), step);
  // The wheel's push dies away smoothly and then is gone, so a notch leaves nothing pushing behind it.
  wheelPush *= std::exp(-kWheelRecovery * step);
  // The decay comes first, so a new notch counts in full: from rest it gives 0.1, and about 0.085
  // a sixtieth of a second later.
  if (std::isfinite(wheel)) wheelPush = std::clamp(wheelPush + wheel * kWheelPush, -1.0f, 1.0f);
  if (std::abs(wheelPush) < kWheelRest) wheelPush = 0;
}

void Input::Apply(const DeviceEvent& event) {
  std::visit(
      [this](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, KeyEvent>) {
          // Key::Count is the size of the array, not a place in it. Without the repeat test, a key
          // released by the loss of focus below could be pressed again by its own repeats.
          if (e.key != Key::Count && !e.repeat) keys[Index(e.key)].Set(e.down);
        } else if constexpr (std::is_same_v<E, TextEvent>) {
          typed += e.utf8;
        } else if constexpr (std::is_same_v<E, MouseMoveEvent>) {
          mousePosition = e.position;
        } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
          if (Index(e.button) < mouse.size()) mouse[Index(e.button)].Set(e.down);
          mousePosition = e.position;
        } else if constexpr (std::is_same_v<E, MouseWheelEvent>) {
          wheel += e.delta;
        } else if constexpr (std::is_same_v<E, TouchEvent>) {
          auto found = std::find_if(touches.begin(), touches.end(),
                                    [&](const Touch& touch) { return touch.fingerId == e.id; });
          if (e.phase == TouchEvent::Phase::Began) {
            if (found == touches.end()) found = touches.insert(touches.end(), Touch{e.id, e.position});
            *found = Touch{e.id, e.position, glm::vec2(0), TouchPhase::Began};
            return;
          }
          // A finger whose start was never recorded, or was wiped by Reset, is ignored.
          if (found == touches.end()) return;
          // Adds up over the batch, so moves of 3 and then 2 give a delta of 5. It needs the old
          // position, hence the order.
          found->deltaPosition += e.position - found->position;
          found->position = e.position;
          if (e.phase == TouchEvent::Phase::Moved) {
            // A finger that began in this batch keeps Began even if it also moved, so its start is
            // not hidden.
            if (found->phase != TouchPhase::Began) found->phase = TouchPhase::Moved;
          } else {
            found->phase = e.phase == TouchEvent::Phase::Ended ? TouchPhase::Ended : TouchPhase::Cancelled;
          }
        } else if constexpr (std::is_same_v<E, GamepadAxisEvent>) {
          if (e.axis >= 0 && e.axis < kPadAxes && std::isfinite(e.value))
            padAxes[static_cast<size_t>(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
        } else if constexpr (std::is_same_v<E, GamepadButtonEvent>) {
          if (Index(e.button) < pad.size()) pad[Index(e.button)].Set(e.down);
        } else if constexpr (std::is_same_v<E, AccelerationEvent>) {
          acceleration = e.acceleration;
        } else if constexpr (std::is_same_v<E, ResizeEvent>) {
          screen = {e.width, e.height};
        } else if constexpr (std::is_same_v<E, FocusEvent>) {
          focused = e.focused;
          // Keys let go while the window was away would otherwise stay held.
          if (!e.focused)
            for (auto& key : keys) key.Set(false);
        } else if constexpr (std::is_same_v<E, QuitEvent>) {
          quit = true;
        }
      },
      event);
}

bool Input::AnyKey() const {
  return std::any_of(keys.begin(), keys.end(), [](const Button& key) { return key.held; });
}

float Input::GamepadAxis(int axis) const {
  return axis >= 0 && axis < kPadAxes ? padAxes[static_cast<size_t>(axis)] : 0.0f;
}

float Input::KeyDirection(Key negative, Key positive) const {
  return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
}

// Values outside the dead zone are not rescaled: 0.18 reads as 0, 0.2 as 0.2.
float Input::StickValue(int axis) const {
  const float value = GamepadAxis(axis);
  return std::abs(value) < kStickDeadZone ? 0.0f : value;
}

bool Input::FireHeld() const {
  return GetKey(Key::Space) || GamepadAxis(kRightTrigger) >= kTriggerThreshold;
}

float Input::GetAxis(std::string_view name) const {
  if (name == kMovementVertical) return std::clamp(movementVertical + wheelPush, -1.0f, 1.0f);
  float keysValue, stick;
  if (name == kHorizontal) {
    keysValue = horizontal;
    stick = StickValue(kLeftStickX);
  } else if (name == kVertical) {
    keysValue = vertical;
    stick = StickValue(kLeftStickY);
  } else {
    return 0;
  }
  // The two are not added: keys at 0.4 and stick at -0.7 give -0.7. On a tie the keys win.
  return std::abs(stick) > std::abs(keysValue) ? stick : keysValue;
}

float Input::GetAxisRaw(std::string_view name) const {
  // Uses this frame's notches, not the decaying push, so one notch reads as a full 1 for one
  // frame.
  if (name == kMovementVertical) return std::clamp(KeyDirection(Key::E, Key::Q) + wheel, -1.0f, 1.0f);
  float keysValue, stick;
  if (name == kHorizontal) {
    keysValue = KeyDirection(Key::Left, Key::Right);
    stick = StickValue(kLeftStickX);
  } else if (name == kVertical) {
    keysValue = KeyDirection(Key::Down, Key::Up);
    stick = StickValue(kLeftStickY);
  } else {
    return 0;
  }
  return std::abs(stick) > std::abs(keysValue) ? stick : keysValue;
}

bool Input::GetButton(std::string_view name) const {
  return name == kFire && fire.held;
}

bool Input::GetButtonDown(std::string_view name) const {
  return name == kFire && fire.pressed;
}

bool Input::GetButtonUp(std::string_view name) const {
  return name == kFire && fire.released;
}

// The pointer holds only until the list grows, so use it at once and do not store it.
Input::Virtual* Input::FindVirtual(std::string_view name) {
  for (auto& entry : virtuals)
    if (entry.name == name) return &entry;
  return nullptr;
}

const Input::Virtual* Input::FindVirtual(std::string_view name) const {
  for (const auto& entry : virtuals)
    if (entry.name == name) return &entry;
  return nullptr;
}

void Input::SetVirtualAxis(std::string_view name, float value) {
  Virtual* entry = FindVirtual(name);
  if (!entry) entry = &virtuals.emplace_back(Virtual{std::string(name)});
  // Clamping lets a NaN through, so values that are not finite become rest first.
  entry->axis = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Input::SetVirtualButton(std::string_view name, bool held) {
  Virtual* entry = FindVirtual(name);
  if (!entry) entry = &virtuals.emplace_back(Virtual{std::string(name)});
  // An edge raised here lasts until the next Update clears it.
  entry->button.Set(held);
}

float Input::GetVirtualAxis(std::string_view name) const {
  const Virtual* entry = FindVirtual(name);
  return entry ? entry->axis : 0.0f;
}

bool Input::GetVirtualButton(std::string_view name) const {
  const Virtual* entry = FindVirtual(name);
  return entry && entry->button.held;
}

bool Input::GetVirtualButtonDown(std::string_view name) const {
  const Virtual* entry = FindVirtual(name);
  return entry && entry->button.pressed;
}

}  // namespace nimbrel
