/*
 * Finds which components take an event kind and calls them. Dispatch alone ties a kind to its
 * handler type, and both the query and the delivery go through it, so they agree on what counts as
 * a handler. HasHandler passes it a visitor that only answers true, while Execute passes one that
 * makes the call. FindHandler climbs the parents with HasHandler, and ExecuteHierarchy delivers to
 * the object it finds.
 */
#include "platform/ui/events/event_handlers.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_log.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {
namespace {

// Indexed by the numeric value of PointerEventKind, so the order must match the enum and a new
// kind needs its name at the same position. With "On" in front, an entry gives the handler's
// method name for the log.
constexpr std::string_view kNames[] = {
    "PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick", "InitializePotentialDrag",
    "BeginDrag",    "Drag",        "EndDrag",     "Scroll",    "Select",       "Deselect",
};

/// Calls `visit` with the handler of that kind on a component that has one; false when it has none.
template <class Visit>
bool Dispatch(Component& component, PointerEventKind kind, Visit&& visit) {
  // The handler types are unrelated to Component, so each case needs a dynamic_cast to reach them.
  // As they share no base or method name, the visitor gets a small callable that hides which
  // method runs. A new kind needs its own case, or it ends at the false below.
  switch (kind) {
    case PointerEventKind::PointerEnter:
      if (auto* h = dynamic_cast<PointerEnterHandler*>(&component))
        return visit([h](auto& d) { h->OnPointerEnter(d); });
      return false;
    case PointerEventKind::PointerExit:
      if (auto* h = dynamic_cast<PointerExitHandler*>(&component))
        return visit([h](auto& d) { h->OnPointerExit(d); });
      return false;
    case PointerEventKind::PointerDown:
      if (auto* h = dynamic_cast<PointerDownHandler*>(&component))
        return visit([h](auto& d) { h->OnPointerDown(d); });
      return false;
    case PointerEventKind::PointerUp:
      if (auto* h = dynamic_cast<PointerUpHandler*>(&component))
        return visit([h](auto& d) { h->OnPointerUp(d); });
      return false;
    case PointerEventKind::PointerClick:
      if (auto* h = dynamic_cast<PointerClickHandler*>(&component))
        return visit([h](auto& d) { h->OnPointerClick(d); });
      return false;
    case PointerEventKind::InitializePotentialDrag:
      if (auto* h = dynamic_cast<InitializePotentialDragHandler*>(&component))
        return visit([h](auto& d) { h->OnInitializePotentialDrag(d); });
      return false;
    case PointerEventKind::BeginDrag:
      if (auto* h = dynamic_cast<BeginDragHandler*>(&component))
        return visit([h](auto& d) { h->OnBeginDrag(d); });
      return false;
    case PointerEventKind::Drag:
      if (auto* h = dynamic_cast<DragHandler*>(&component)) return visit([h](auto& d) { h->OnDrag(d); });
      return false;
    case PointerEventKind::EndDrag:
      if (auto* h = dynamic_cast<EndDragHandler*>(&component))
        return visit([h](auto& d) { h->OnEndDrag(d); });
      return false;
    case PointerEventKind::Scroll:
      if (auto* h = dynamic_cast<ScrollHandler*>(&component)) return visit([h](auto& d) { h->OnScroll(d); });
      return false;
    case PointerEventKind::Select:
      if (auto* h = dynamic_cast<SelectHandler*>(&component)) return visit([h](auto& d) { h->OnSelect(d); });
      return false;
    case PointerEventKind::Deselect:
      if (auto* h = dynamic_cast<DeselectHandler*>(&component))
        return visit([h](auto& d) { h->OnDeselect(d); });
      return false;
  }
  return false;
}

}  // namespace

std::string_view PointerEventKindName(PointerEventKind kind) {
  return kNames[static_cast<size_t>(kind)];
}

namespace PointerEvents {

bool HasHandler(const SceneObject& object, PointerEventKind kind) {
  // An inactive object takes nothing, so FindHandler passes over it to its parent.
  if (!object.IsActiveInHierarchy()) return false;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    // The visitor ignores the callable it is given, so asking runs no handler.
    if (Dispatch(*component, kind, [](auto&&) { return true; })) return true;
  }
  return false;
}

bool Execute(SceneObject& object, PointerEventKind kind, PointerEventData& data) {
  if (!object.IsActiveInHierarchy()) return false;
  // A handler may add or remove components, or destroy the object: walk a copy, and keep each
  // component alive while its handler runs.
  const std::vector<std::shared_ptr<Component>> components(object.Components().begin(),
                                                           object.Components().end());
  bool handled = false;
  for (const auto& component : components) {
    // Tested at each component's turn, not when the copy was made, so one that an earlier handler
    // disabled is skipped.
    if (!component->IsActiveAndEnabled()) continue;
    // `|=` does not short-circuit: two components that both take PointerDown both run, though the
    // first has already made the result true.
    handled |= Dispatch(*component, kind, [&](auto&& call) {
      try {
        call(data);
      } catch (const std::exception& error) {
        EngineLog::Write(LogSeverity::Exception, std::string(component->Type().Name()) + ".On" +
                                                     std::string(PointerEventKindName(kind)) + " on " +
                                                     component->Name() + ": " + error.what());
      }
      // Reached after a caught exception too, so a handler that threw still counts as having
      // handled the event.
      return true;
    });
  }
  return handled;
}

SceneObject* FindHandler(SceneObject* start, PointerEventKind kind) {
  // The search begins at `start` itself, and a null start gives null. For a press on a label
  // inside a button, where the label has no handler, it returns the button.
  for (SceneObject* at = start; at; at = at->Parent()) {
    if (HasHandler(*at, kind)) return at;
  }
  return nullptr;
}

SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventKind kind, PointerEventData& data) {
  SceneObject* target = FindHandler(start, kind);
  // One object at most gets the event; handlers further up are not called, even if they take the
  // same kind.
  if (target) Execute(*target, kind, data);
  return target;
}

}  // namespace PointerEvents
}  // namespace nimbrel
