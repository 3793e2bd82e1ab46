#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/events/event_handlers.h"
#include "platform/ui/events/pointer_event_data.h"

namespace nimbrel {

class EventSystem;
class Input;

/// A source of interface events, placed on the event system's object. Each frame the event system
/// calls Process on every enabled module; a module may also raise events at other moments, for
/// instance when a record arrives that says which object to click.
class BaseInputModule : public Component {
 public:
  /// One frame's work; the base does nothing.
  virtual void Process() {}

  /// The event system on the same object, or null.
  EventSystem* GetEventSystem() const;
  Input& GetInput() const;
  /// Fresh pointer data for this module's event system.
  PointerEventData NewPointerData() const;

  /// Delivers an event to the handlers on that very object (it does not travel to the parents).
  bool Execute(SceneObject& target, PointerEventKind kind, PointerEventData& data) const;
  /// The same for the first active object of that name in the scene; false when there is none.
  bool ExecuteOn(std::string_view objectName, PointerEventKind kind, PointerEventData& data) const;

  NIMBREL_COMPONENT(BaseInputModule, Component)
};

}  // namespace nimbrel
