#pragma once
// The events a component can take from pointers, and how they are delivered: to the handlers of one
// kind on one object's active components, or to the nearest object at or above a starting point that
// has such a handler. A component takes a kind of event by deriving from its handler, for example
//
//   class SwipeArea : public Component, public BeginDragHandler, public DragHandler { ... };

#include <string_view>

#include "platform/ui/events/pointer_event_data.h"

namespace nimbrel {

class SceneObject;

enum class PointerEventKind {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
  Select,
  Deselect,
};

std::string_view PointerEventKindName(PointerEventKind kind);

struct PointerEnterHandler {
  virtual void OnPointerEnter(PointerEventData& data) = 0;

 protected:
  ~PointerEnterHandler() = default;
};
struct PointerExitHandler {
  virtual void OnPointerExit(PointerEventData& data) = 0;

 protected:
  ~PointerExitHandler() = default;
};
struct PointerDownHandler {
  virtual void OnPointerDown(PointerEventData& data) = 0;

 protected:
  ~PointerDownHandler() = default;
};
struct PointerUpHandler {
  virtual void OnPointerUp(PointerEventData& data) = 0;

 protected:
  ~PointerUpHandler() = default;
};
struct PointerClickHandler {
  virtual void OnPointerClick(PointerEventData& data) = 0;

 protected:
  ~PointerClickHandler() = default;
};
struct InitializePotentialDragHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;

 protected:
  ~InitializePotentialDragHandler() = default;
};
struct BeginDragHandler {
  virtual void OnBeginDrag(PointerEventData& data) = 0;

 protected:
  ~BeginDragHandler() = default;
};
struct DragHandler {
  virtual void OnDrag(PointerEventData& data) = 0;

 protected:
  ~DragHandler() = default;
};
struct EndDragHandler {
  virtual void OnEndDrag(PointerEventData& data) = 0;

 protected:
  ~EndDragHandler() = default;
};
struct ScrollHandler {
  virtual void OnScroll(PointerEventData& data) = 0;

 protected:
  ~ScrollHandler() = default;
};
struct SelectHandler {
  virtual void OnSelect(PointerEventData& data) = 0;

 protected:
  ~SelectHandler() = default;
};
struct DeselectHandler {
  virtual void OnDeselect(PointerEventData& data) = 0;

 protected:
  ~DeselectHandler() = default;
};

namespace PointerEvents {

/// Whether an active, enabled component of the object takes that kind.
bool HasHandler(const SceneObject& object, PointerEventKind kind);
/// Runs the object's own handlers of that kind, in component order; the event goes no further. A
/// handler that throws ends alone, into the engine log. False when the object has none.
bool Execute(SceneObject& object, PointerEventKind kind, PointerEventData& data);
/// The nearest object at or above `start` that takes that kind, or null.
SceneObject* FindHandler(SceneObject* start, PointerEventKind kind);
/// Delivers to the nearest object at or above `start` that takes the kind, and returns it (null when
/// none does).
SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventKind kind, PointerEventData& data);

}  // namespace PointerEvents
}  // namespace nimbrel
