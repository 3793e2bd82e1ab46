/*
 * Gives input modules shared helpers for reading input and raising events; the event system beside
 * the module is looked up again at every call, never cached.
 */
#include "platform/ui/events/input_module.h"

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/events/event_system.h"

namespace nimbrel {

EventSystem* BaseInputModule::GetEventSystem() const {
  return GetComponent<EventSystem>();
}

Input& BaseInputModule::GetInput() const {
  const EventSystem* system = GetEventSystem();
  // Without an event system there is no override to honour, so the game's current Input answers.
  return system ? system->GetInput() : Input::Current();
}

PointerEventData BaseInputModule::NewPointerData() const {
  return PointerEventData(GetEventSystem());
}

bool BaseInputModule::Execute(SceneObject& target, PointerEventKind kind, PointerEventData& data) const {
  return PointerEvents::Execute(target, kind, data);
}

bool BaseInputModule::ExecuteOn(std::string_view objectName, PointerEventKind kind,
                                PointerEventData& data) const {
  SceneObject* target = GetScene().Find(objectName);
  // The null test comes first because Execute needs a real object to bind its reference to.
  return target && Execute(*target, kind, data);
}

}  // namespace nimbrel
