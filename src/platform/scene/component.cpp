/*
 * Hands a component's task, delayed-call and enabling requests to the scene of its object, and
 * answers lookups by name along the chain of component classes. The forwarding methods all go
 * through the object pointer, which is still null while a component is being constructed, so a
 * constructor must not call them. Class lookups walk from the most derived type towards its bases.
 * Searches on an object take the first match in component order and pass over destroyed
 * components.
 */
#include "platform/scene/component.h"

#include "platform/scene/binding.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

const ComponentType& Component::StaticType() {
  // The null base ends every walk up the class chain, and the null factory makes Create throw for
  // a plain Component.
  static const ComponentType type("Component", nullptr, {}, {}, 0, nullptr);
  return type;
}

Scene& Component::GetScene() const {
  return object->GetScene();
}

const std::string& Component::Name() const {
  return object->Name();
}

void Component::SetEnabled(bool value) {
  object->GetScene().SetComponentEnabled(*this, value);
}

TaskHandle Component::StartTask(Task task) {
  return object->GetScene().StartTask(*this, std::move(task));
}

void Component::StopTask(const TaskHandle& handle) {
  object->GetScene().StopTask(handle);
}

void Component::StopAllTasks() {
  object->GetScene().StopAllTasks(*this);
}

void Component::Invoke(std::string_view name, float seconds, std::function<void()> call) {
  object->GetScene().AddDelayedCall(*this, name, seconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  if (name.empty()) return;
  object->GetScene().CancelDelayedCalls(*this, name);
}

void Component::CancelInvoke() {
  object->GetScene().CancelDelayedCalls(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return object->GetScene().HasDelayedCall(*this, name);
}

// ---- Component classes.

bool ComponentType::IsA(std::string_view className) const {
  for (const ComponentType* type = this; type; type = type->base)
    if (type->name == className) return true;
  return false;
}

// The nearest declaration wins: a field of a derived class hides a base field of the same name
// here, while ForEachField still visits both.
const ComponentField* ComponentType::FindField(std::string_view fieldName) const {
  for (const ComponentType* type = this; type; type = type->base) {
    for (const auto& field : type->fields)
      if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const ComponentMethod* ComponentType::FindMethod(std::string_view methodName) const {
  for (const ComponentType* type = this; type; type = type->base) {
    for (const auto& method : type->methods)
      if (method.name == methodName) return &method;
  }
  return nullptr;
}

std::shared_ptr<Component> ComponentType::Create() const {
  // The factory is null for a class that is abstract or has no default constructor.
  if (!create) throw TemplateError("a " + std::string(name) + " cannot be made from data");
  return create();
}

Component* FindComponentOn(SceneObject& object, bool (*matches)(Component&)) {
  for (const auto& component : object.Components()) {
    // The destroyed check comes first, so the predicate is not run on a destroyed component.
    if (!component->IsDestroyed() && matches(*component)) return component.get();
  }
  return nullptr;
}

namespace detail {

BoundMethod FindBoundMethod(SceneObject& object, std::string_view className, std::string_view methodName) {
  for (const auto& component : object.Components()) {
    if (component->IsDestroyed()) continue;
    const ComponentType& type = component->Type();
    // An empty class name accepts every component; otherwise a base class name also matches
    // components derived from it.
    if (!className.empty() && !type.IsA(className)) continue;
    // A component that lacks the method does not end the search: if two fit the class and only the
    // second has the method, the second is bound.
    if (const ComponentMethod* method = type.FindMethod(methodName)) return {component.get(), method};
  }
  throw TemplateError("no component " + (className.empty() ? std::string() : std::string(className) + " ") +
                      "on " + object.Name() + " has a method " + std::string(methodName));
}

void FailSignature(std::string_view methodName) {
  throw TemplateError("the method " + std::string(methodName) + " does not take the arguments of its event");
}

}  // namespace detail

}  // namespace nimbrel
