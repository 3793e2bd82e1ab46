/*
 * Turns each frame's mouse or touch state into pointer events, keeping one PointerEventData per
 * pointer alive between frames as its memory. Move runs first for a pointer, because the later
 * steps read the position, delta and raycast it stores; enter and exit, press, drag and release
 * follow in that order. Press records the objects that Drag and Release later send to, and Release
 * clears them again. Disabling the module closes whatever is still pressed, dragged or hovered, so
 * that handlers are not left waiting for an up or an exit.
 */
#include "platform/ui/events/pointer_input_module.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/events/event_system.h"

namespace nimbrel {
namespace {

using PointerEvents::Execute;
using PointerEvents::ExecuteHierarchy;
using PointerEvents::FindHandler;

// The reference is resolved at the moment of sending, and one that yields no object is skipped
// silently, so callers need not test it.
void Send(const Ref<SceneObject>& target, PointerEventKind kind, PointerEventData& data) {
  if (SceneObject* object = target.Get()) Execute(*object, kind, data);
}

/// The nearest object at or above `object` that two chains share.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  // Walking up from `a` makes the first match the innermost shared object. The result is null when
  // the chains share nothing or either start is null, and callers then walk the whole chain to its
  // top.
  for (SceneObject* x = a; x; x = x->Parent()) {
    for (SceneObject* y = b; y; y = y->Parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

}  // namespace

void PointerInputModule::Process() {
  if (!GetEventSystem()) return;
  const Input& input = GetInput();
  // Known fingers keep the touch path running even when no touch is reported, since that path is
  // what releases fingers that vanished.
  if (input.TouchCount() > 0 || !fingers.empty()) {
    ProcessTouches();
  } else {
    ProcessMouse();
  }
}

void PointerInputModule::OnDisable() {
  ReleaseAll();
}

void PointerInputModule::ProcessMouse() {
  const Input& input = GetInput();
  PointerEventData& data = mouse;
  data.eventSystem = GetEventSystem();
  data.pointerId = kMousePointerId;
  data.button = PointerButton::Left;
  Move(data, input.MousePosition());
  // The first reading is where the mouse already was, not a move.
  if (!mouseSeen) data.delta = glm::vec2(0);
  mouseSeen = true;

  // Enter goes out before the press, so an object under a fresh press has already been told that
  // the pointer is over it.
  EnterAndExit(data, data.pointerCurrentRaycast.object.Get());
  // A press and its release may both fall in one frame: that is a click. The frame's move comes
  // before its release, so that a drag let go in the frame it crosses the threshold is still a drag.
  if (input.GetMouseButtonDown(MouseButton::Left)) Press(data);
  // Press zeroes the delta, so this does nothing in the frame of the press itself; a drag can
  // begin in the next frame at the earliest.
  Drag(data);
  if (input.GetMouseButtonUp(MouseButton::Left)) Release(data);
  Scroll(data, input.MouseWheel());
}

void PointerInputModule::ProcessTouches() {
  const Input& input = GetInput();
  for (const Touch& touch : input.Touches()) {
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    const auto known = fingers.find(touch.fingerId);
    // A finger that lands and lifts within one frame is a tap.
    const bool fresh = known == fingers.end();
    // A finger first seen while moving or resting has no landing to press from, so it is ignored.
    if (fresh && touch.phase != TouchPhase::Began && !ended) continue;
    const int id = fresh ? TakeTouchId(touch.fingerId) : known->second;
    // A known finger gets its existing data back here, with press and drag state intact; only a
    // new id creates an entry.
    auto [entry, added] = pointers.try_emplace(id, GetEventSystem());
    PointerEventData& data = entry->second;
    data.pointerId = id;
    data.button = PointerButton::Left;
    // Taking the landing point as the old position makes the delta in Move zero, instead of a jump
    // from the origin.
    if (fresh) data.position = touch.position;
    Move(data, touch.position);
    EnterAndExit(data, data.pointerCurrentRaycast.object.Get());
    if (fresh) Press(data);
    // As with the mouse, the finger's last move comes before it lifts.
    Drag(data);
    if (ended) {
      Release(data);
      // A lifted finger is over nothing.
      EnterAndExit(data, nullptr);
      // `data` refers into this map entry, so the erase must come after its last use. Dropping the
      // finger as well frees the id for the next one that lands.
      pointers.erase(id);
      fingers.erase(touch.fingerId);
    }
  }
  // Fingers that vanished without an end (the input was reset) are let go.
  for (auto finger = fingers.begin(); finger != fingers.end();) {
    bool present = false;
    // Presence is judged by finger id alone, whatever the phase; fingers that ended in the loop
    // above are already gone from the map.
    for (const Touch& touch : input.Touches()) present = present || touch.fingerId == finger->first;
    if (present) {
      ++finger;
      continue;
    }
    if (auto pointer = pointers.find(finger->second); pointer != pointers.end()) {
      Release(pointer->second);
      EnterAndExit(pointer->second, nullptr);
      pointers.erase(pointer);
    }
    // Erasing returns the next iterator, which is why only the branch for present fingers advances
    // by itself.
    finger = fingers.erase(finger);
  }
}

void PointerInputModule::Move(PointerEventData& data, glm::vec2 position) {
  // Clears the used mark left by last frame's handlers. The delta has to be taken before the
  // position is overwritten.
  data.Reset();
  data.delta = position - data.position;
  data.position = position;
  const EventSystem* system = GetEventSystem();
  data.pointerCurrentRaycast = system ? system->Raycast(position) : RaycastResult{};
}

void PointerInputModule::Press(PointerEventData& data) {
  SceneObject* target = data.pointerCurrentRaycast.object.Get();
  data.eligibleForClick = true;
  data.delta = glm::vec2(0);
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  EventSystem* system = GetEventSystem();
  // The selection survives only if the object that would handle selection here is the one already
  // selected, so pressing a child of the selected field keeps it. This code only deselects; it
  // never selects the new object.
  if (system && FindHandler(target, PointerEventKind::Select) != system->SelectedObject())
    system->SetSelectedObject(nullptr, &data);

  SceneObject* pressed = ExecuteHierarchy(target, PointerEventKind::PointerDown, data);
  // Nothing took the down event, so the nearest click handler is remembered as pressed; Release
  // can then still match it for a click.
  if (!pressed) pressed = FindHandler(target, PointerEventKind::PointerClick);
  const float now = GetScene().GetClock().UnscaledTime();
  // Time runs from the previous press, not the previous release. Presses on one object at 1.0, 1.2
  // and 1.6 seconds give counts of 1, 2 and 1, since the last gap of 0.4 exceeds 0.3. The null
  // test keeps repeated presses on nothing from counting up.
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kMultiClickTime) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = Ref<SceneObject>(pressed);
  data.rawPointerPress = Ref<SceneObject>(target);
  data.lastPress = Ref<SceneObject>(pressed);
  // The drag handler is looked up apart from the press and may be another object. It is only a
  // candidate until Drag sees enough movement.
  data.pointerDrag = Ref<SceneObject>(FindHandler(target, PointerEventKind::Drag));
  Send(data.pointerDrag, PointerEventKind::InitializePotentialDrag, data);
}

void PointerInputModule::Release(PointerEventData& data) {
  Send(data.pointerPress, PointerEventKind::PointerUp, data);
  // The handler is sought from what lies under the pointer now. Pressing a button's label and
  // letting go on its icon both lead to the button, so that still clicks.
  SceneObject* clickHandler =
      FindHandler(data.pointerCurrentRaycast.object.Get(), PointerEventKind::PointerClick);
  if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
    Send(data.pointerPress, PointerEventKind::PointerClick, data);
  // A candidate whose drag never began gets no end event.
  if (data.pointerDrag && data.dragging) Send(data.pointerDrag, PointerEventKind::EndDrag, data);
  // State is cleared only after the events, because handlers may read it from the data. lastPress,
  // clickTime and clickCount stay for the next press to compare with.
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
}

void PointerInputModule::Drag(PointerEventData& data) {
  if (!data.pointerDrag || !data.IsPointerMoving()) return;
  const EventSystem* system = GetEventSystem();
  const float threshold = system ? static_cast<float>(system->dragThreshold) : 0.0f;
  // The distance is the straight line from the press point, not the path travelled. With a
  // threshold of 10, a press at (100, 100) starts dragging at (106, 108), which is exactly 10
  // away.
  if (!data.dragging &&
      (!data.useDragThreshold || glm::length(data.position - data.pressPosition) >= threshold)) {
    Send(data.pointerDrag, PointerEventKind::BeginDrag, data);
    data.dragging = true;
  }
  if (!data.dragging) return;
  // The press is given up once another object drags. Clearing pointerPress also keeps Release from
  // sending a second up. If one object holds both, it keeps its press and can still be clicked on
  // release.
  if (data.pointerPress && data.pointerPress.Get() != data.pointerDrag.Get()) {
    Send(data.pointerPress, PointerEventKind::PointerUp, data);
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  Send(data.pointerDrag, PointerEventKind::Drag, data);
}

void PointerInputModule::EnterAndExit(PointerEventData& data, SceneObject* target) {
  SceneObject* old = data.pointerEnter.Get();
  // With no new target, or an old one that no longer resolves, there is no chain to compare, so
  // everything recorded in `hovered` gets its exit. That list is needed because the parents of a
  // lost object cannot be reached from it.
  if (!target || !old) {
    for (auto it = data.hovered.rbegin(); it != data.hovered.rend(); ++it)
      Send(*it, PointerEventKind::PointerExit, data);
    data.hovered.clear();
    old = nullptr;
    if (!target) {
      data.pointerEnter.Reset();
      return;
    }
  }
  if (old == target) return;
  // Objects at or above the shared root stay entered and hear nothing. Moving from a label to an
  // icon in the same button exits the label and enters the icon, while the button gets neither
  // event.
  SceneObject* root = CommonRoot(old, target);
  for (SceneObject* at = old; at && at != root; at = at->Parent()) {
    Execute(*at, PointerEventKind::PointerExit, data);
    // Entries that no longer resolve are swept out along the way.
    std::erase_if(data.hovered, [at](const Ref<SceneObject>& entry) { return entry.Get() == at || !entry; });
  }
  data.pointerEnter = Ref<SceneObject>(target);
  for (SceneObject* at = target; at && at != root; at = at->Parent()) {
    Execute(*at, PointerEventKind::PointerEnter, data);
    data.hovered.emplace_back(at);
  }
}

void PointerInputModule::Scroll(PointerEventData& data, float wheel) {
  if (wheel == 0) return;
  // The delta is set only while the event is delivered, so later events of this pointer do not
  // carry an old wheel movement.
  data.scrollDelta = {0, wheel};
  ExecuteHierarchy(data.pointerCurrentRaycast.object.Get(), PointerEventKind::Scroll, data);
  data.scrollDelta = glm::vec2(0);
}

void PointerInputModule::ReleaseAll() {
  for (auto& [id, data] : pointers) {
    if (data.pointerPress || data.dragging) Release(data);
    EnterAndExit(data, nullptr);
  }
  // The mouse is closed as well, since it may have been hovering or pressed before touches took
  // over.
  if (mouse.pointerPress || mouse.dragging) Release(mouse);
  EnterAndExit(mouse, nullptr);
  pointers.clear();
  fingers.clear();
  // The mouse may move far while the module is off; its next reading then counts as a first one,
  // with no delta.
  mouseSeen = false;
}

int PointerInputModule::TakeTouchId(int64_t fingerId) {
  const auto taken = [this](int candidate) {
    for (const auto& [finger, pointerId] : fingers) {
      if (pointerId == candidate) return true;
    }
    return false;
  };
  // The lowest gap is reused: with ids 0, 1 and 2 held, lifting the finger with 1 gives 1 to the
  // next finger.
  int id = 0;
  while (taken(id)) ++id;
  fingers[fingerId] = id;
  return id;
}

}  // namespace nimbrel
