#pragma once

#include <cstdint>
#include <map>

#include "platform/ui/events/input_module.h"

namespace nimbrel {

/// The standard module: the mouse's left button and every finger on the screen, as pointers.
///
/// Each frame, for each pointer, it finds the object under it and sends, in this order: exit and
/// enter to the objects it left and entered (each object on the way, not only the nearest handler),
/// down on a press to the nearest object that takes it (or, failing that, the nearest that takes
/// clicks, so a button under a label still sees its press), begin drag once the pressed pointer has
/// moved past the event system's threshold, drag as it moves, and on release up to the pressed
/// object, click when it is released over the same object that took the press, and end drag. A drag
/// taken by another object than the press (a swipe area under a button) cancels the click with an
/// early up. The wheel scrolls what the mouse is over. Pressing on an object that cannot be selected
/// clears the selection. Fingers are read when any is down, the mouse otherwise.
class PointerInputModule : public BaseInputModule {
 public:
  static constexpr int kMousePointerId = 0;
  /// Two presses of one object within this many real seconds count as a double click.
  static constexpr float kMultiClickTime = 0.3f;

  void Process() override;

 protected:
  void OnDisable() override;

 private:
  void ProcessMouse();
  void ProcessTouches();
  /// Moves the pointer to `position` and finds what lies under it.
  void Move(PointerEventData& data, glm::vec2 position);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data);
  void Drag(PointerEventData& data);
  void EnterAndExit(PointerEventData& data, SceneObject* target);
  void Scroll(PointerEventData& data, float wheel);
  void ReleaseAll();
  int TakeTouchId(int64_t fingerId);

  PointerEventData mouse;
  /// The fingers' pointers by id, and the id each finger of the device was given.
  std::map<int, PointerEventData> pointers;
  std::map<int64_t, int> fingers;
  bool mouseSeen = false;

  NIMBREL_COMPONENT(PointerInputModule, BaseInputModule)
};

}  // namespace nimbrel
