#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class EventSystem;
class Graphic;

enum class PointerButton { Left, Right, Middle };

/// What lies under a pointer: the topmost graphic that takes pointers there.
struct RaycastResult {
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  glm::vec2 screenPosition{0};
  int sortingOrder = 0;
  int depth = -1;
  bool IsValid() const { return static_cast<bool>(object); }
};

/// One pointer as the event system follows it from frame to frame, handed to every pointer handler.
/// Pointer ids count from 0: the mouse is 0, and each finger takes the lowest id free when it lands
/// and gives it back when it lifts. Positions are screen pixels from the lower left.
class PointerEventData {
 public:
  explicit PointerEventData(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}

  EventSystem* eventSystem;
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0};
  /// How far it moved since the last frame.
  glm::vec2 delta{0};
  glm::vec2 pressPosition{0};
  glm::vec2 scrollDelta{0};
  float clickTime = 0;
  int clickCount = 0;

  /// The objects under the pointer: the one it is over (with the chain it entered), the one whose
  /// handler took the press, the one first hit when pressed, and the one being dragged.
  Ref<SceneObject> pointerEnter;
  std::vector<Ref<SceneObject>> hovered;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> lastPress;
  Ref<SceneObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  bool eligibleForClick = false;
  bool dragging = false;
  /// A drag begins only once the pointer has moved the event system's threshold from the press;
  /// a slider's handler clears it so that the knob follows at once.
  bool useDragThreshold = true;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  void Use() { used = true; }
  bool Used() const { return used; }
  void Reset() { used = false; }

 private:
  bool used = false;
};

}  // namespace nimbrel
