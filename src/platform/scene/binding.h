#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

namespace detail {
/// Finds the method a binding calls: on the named class of the object's components, or on the first
/// component whose class declares the method. Throws TemplateError when there is none.
struct BoundMethod {
  Component* target;
  const ComponentMethod* method;
};
BoundMethod FindBoundMethod(SceneObject& object, std::string_view className, std::string_view methodName);
[[noreturn]] void FailSignature(std::string_view methodName);
}  // namespace detail

/// An event that data wires to named methods of components: a button's click calls the screen's
/// handler. A call whose target has been destroyed is skipped. The bound method takes the event's
/// arguments, or none.
template <class... Args>
class Binding {
 public:
  struct Call {
    Ref<Component> target;
    std::string method;
    void (*withArguments)(Component&, Args...) = nullptr;
    void (*withoutArguments)(Component&) = nullptr;
  };

  /// Binds a method of a component by its declared name; throws TemplateError when the component's
  /// class declares no such method taking these arguments or none.
  void Add(Component& target, std::string_view methodName);
  void Clear() { calls.clear(); }
  const std::vector<Call>& Calls() const { return calls; }

  void Invoke(Args... args) const {
    for (const auto& call : calls) {
      Component* target = call.target.Get();
      if (!target) continue;
      if (call.withArguments) {
        call.withArguments(*target, args...);
      } else {
        call.withoutArguments(*target);
      }
    }
  }

 private:
  friend struct FieldTraits<Binding>;
  void Add(Component& target, const ComponentMethod& method);

  std::vector<Call> calls;
};

template <class... Args>
void Binding<Args...>::Add(Component& target, std::string_view methodName) {
  const ComponentMethod* method = target.Type().FindMethod(methodName);
  if (!method) detail::FailSignature(methodName);
  Add(target, *method);
}

template <class... Args>
void Binding<Args...>::Add(Component& target, const ComponentMethod& method) {
  Call call{Ref<Component>(&target), std::string(method.name)};
  if (method.signature == std::type_index(typeid(void(Args...)))) {
    call.withArguments = reinterpret_cast<void (*)(Component&, Args...)>(method.invoke);
  } else if (method.signature == std::type_index(typeid(void()))) {
    call.withoutArguments = reinterpret_cast<void (*)(Component&)>(method.invoke);
  } else {
    detail::FailSignature(method.name);
  }
  calls.push_back(std::move(call));
}

/// A binding in data is a list of calls: {"target": path, "method": name}, with "component": class
/// name to choose among the target's components.
template <class... Args>
struct TemplateFieldKind<Binding<Args...>> {
  static std::string Name() { return "bindings"; }
};

template <class... Args>
struct FieldTraits<Binding<Args...>> {
  static void Read(Binding<Args...>& field, const DataValue& value, const FieldContext& context) {
    if (!value.IsArray()) detail::FailValue(value, "a list of calls");
    field.Clear();
    for (size_t i = 0; i < value.Size(); ++i) {
      const DataValue call = value.At(i);
      const auto target = call.Get("target");
      const auto method = call.Get("method");
      if (!target || !method) detail::FailValue(call, "a call with a target and a method");
      const auto component = call.Get("component");
      const std::string className = component ? component->Text() : std::string();
      const auto bound =
          detail::FindBoundMethod(context.FindObject(target->Text()), className, method->Text());
      field.Add(*bound.target, *bound.method);
    }
  }
  static void Copy(Binding<Args...>& field, const Binding<Args...>& original, const CloneMap& map) {
    field.calls = original.calls;
    for (auto& call : field.calls) call.target = Ref<Component>(map.Map(call.target.Get()));
  }
};

}  // namespace nimbrel
