#pragma once
// A component class declares its fields once, with NIMBREL_COMPONENT, so that templates can create it
// by class name, set its fields from data and clone it with its references remapped. Methods that a
// button may call by name are declared with NIMBREL_METHODS.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/scene/ref.h"

namespace nimbrel {

class Component;
class SceneObject;

/// Template or scene data that does not fit what the components declare: an unknown class, field,
/// method or reference, or a value of the wrong kind. The text names the place in the data.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One read-only value of parsed template data.
class DataValue {
 public:
  explicit DataValue(const void* node) : node(node) {}

  bool IsNull() const;
  bool IsNumber() const;
  bool IsText() const;
  bool IsBool() const;
  bool IsArray() const;
  bool IsObject() const;
  /// Each throws TemplateError when the value is of another kind.
  double Number() const;
  bool Bool() const;
  std::string Text() const;
  size_t Size() const;
  DataValue At(size_t index) const;
  std::optional<DataValue> Get(std::string_view key) const;
  /// A short text of the value, for error messages.
  std::string Describe() const;

 private:
  const void* node;
};

/// What reading a field needs from the tree being built: other objects of the same template by
/// their path from its root ("" is the root itself), and assets by name.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  /// Throws TemplateError when nothing lies at that path.
  virtual SceneObject& FindObject(std::string_view path) const = 0;
  /// Throws TemplateError when there is no resolver or it knows no such asset.
  virtual std::shared_ptr<void> FindAsset(std::type_index kind, std::string_view name) const = 0;
};

/// What copying a field needs while cloning: the copy of each original inside the cloned tree, or
/// the original itself when it lies outside.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual SceneObject* Map(SceneObject* original) const = 0;
  virtual Component* Map(Component* original) const = 0;
};

/// The first component on the object that `matches` accepts, or null.
Component* FindComponentOn(SceneObject& object, bool (*matches)(Component&));

/// How one kind of field is read from data and copied into a clone. A type without a FieldTraits
/// cannot be declared as a field.
template <class V, class Enable = void>
struct FieldTraits {
  static_assert(sizeof(V) == 0, "this type cannot be a component field");
};

namespace detail {
[[noreturn]] void FailValue(const DataValue& value, const char* expected);
float Float(const DataValue& value);
template <class V>
V Integer(const DataValue& value) {
  const double number = value.Number();
  if (std::trunc(number) != number || number < static_cast<double>(std::numeric_limits<V>::lowest()) ||
      number > static_cast<double>(std::numeric_limits<V>::max()))
    FailValue(value, "a whole number in range");
  return static_cast<V>(number);
}
template <class V>
void CheckSize(const DataValue& value, size_t size, const char* expected) {
  if (!value.IsArray() || value.Size() != size) FailValue(value, expected);
}
}  // namespace detail

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static void Read(V& field, const DataValue& value, const FieldContext&) {
    if constexpr (std::is_same_v<V, bool>) {
      field = value.Bool();
    } else if constexpr (std::is_floating_point_v<V>) {
      field = static_cast<V>(value.Number());
    } else if constexpr (std::is_enum_v<V>) {
      field = static_cast<V>(detail::Integer<std::underlying_type_t<V>>(value));
    } else {
      field = detail::Integer<V>(value);
    }
  }
  static void Copy(V& field, const V& original, const CloneMap&) { field = original; }
};

template <>
struct FieldTraits<std::string> {
  static void Read(std::string& field, const DataValue& value, const FieldContext&) { field = value.Text(); }
  static void Copy(std::string& field, const std::string& original, const CloneMap&) { field = original; }
};

template <>
struct FieldTraits<glm::vec2> {
  static void Read(glm::vec2& field, const DataValue& value, const FieldContext&) {
    detail::CheckSize<glm::vec2>(value, 2, "two numbers");
    field = {detail::Float(value.At(0)), detail::Float(value.At(1))};
  }
  static void Copy(glm::vec2& field, const glm::vec2& original, const CloneMap&) { field = original; }
};

template <>
struct FieldTraits<glm::vec3> {
  static void Read(glm::vec3& field, const DataValue& value, const FieldContext&) {
    detail::CheckSize<glm::vec3>(value, 3, "three numbers");
    field = {detail::Float(value.At(0)), detail::Float(value.At(1)), detail::Float(value.At(2))};
  }
  static void Copy(glm::vec3& field, const glm::vec3& original, const CloneMap&) { field = original; }
};

template <>
struct FieldTraits<glm::vec4> {
  static void Read(glm::vec4& field, const DataValue& value, const FieldContext&) {
    detail::CheckSize<glm::vec4>(value, 4, "four numbers");
    field = {detail::Float(value.At(0)), detail::Float(value.At(1)), detail::Float(value.At(2)),
             detail::Float(value.At(3))};
  }
  static void Copy(glm::vec4& field, const glm::vec4& original, const CloneMap&) { field = original; }
};

/// A colour is [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" or "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
  static void Read(Color& field, const DataValue& value, const FieldContext&);
  static void Copy(Color& field, const Color& original, const CloneMap&) { field = original; }
};

/// A rectangle is [x, y, width, height].
template <>
struct FieldTraits<Rect> {
  static void Read(Rect& field, const DataValue& value, const FieldContext&) {
    detail::CheckSize<Rect>(value, 4, "four numbers");
    field = {detail::Float(value.At(0)), detail::Float(value.At(1)), detail::Float(value.At(2)),
             detail::Float(value.At(3))};
  }
  static void Copy(Rect& field, const Rect& original, const CloneMap&) { field = original; }
};

/// A reference to an object of the same template is its path from the template's root; null leaves
/// it empty. A reference to a component names the object that carries it.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(Ref<T>& field, const DataValue& value, const FieldContext& context) {
    if (value.IsNull()) {
      field.Reset();
      return;
    }
    SceneObject& object = context.FindObject(value.Text());
    if constexpr (std::is_same_v<T, SceneObject>) {
      field = Ref<T>(&object);
    } else {
      Component* found =
          FindComponentOn(object, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
      if (!found) detail::FailValue(value, "an object that carries the referenced component");
      field = Ref<T>(dynamic_cast<T*>(found));
    }
  }
  static void Copy(Ref<T>& field, const Ref<T>& original, const CloneMap& map) {
    T* target = original.Get();
    if (!target) {
      field.Reset();
    } else if constexpr (std::is_same_v<T, SceneObject>) {
      field = Ref<T>(map.Map(target));
    } else {
      field = Ref<T>(dynamic_cast<T*>(map.Map(static_cast<Component*>(target))));
    }
  }
};

/// An asset is named in the data and found through the asset resolver of the template.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& field, const DataValue& value, const FieldContext& context) {
    if (value.IsNull()) {
      field.reset();
      return;
    }
    field = std::static_pointer_cast<T>(context.FindAsset(std::type_index(typeid(T)), value.Text()));
  }
  static void Copy(std::shared_ptr<T>& field, const std::shared_ptr<T>& original, const CloneMap&) {
    field = original;
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static void Read(std::vector<E>& field, const DataValue& value, const FieldContext& context) {
    if (!value.IsArray()) detail::FailValue(value, "a list");
    field.assign(value.Size(), E{});
    for (size_t i = 0; i < field.size(); ++i) FieldTraits<E>::Read(field[i], value.At(i), context);
  }
  static void Copy(std::vector<E>& field, const std::vector<E>& original, const CloneMap& map) {
    field.assign(original.size(), E{});
    for (size_t i = 0; i < field.size(); ++i) FieldTraits<E>::Copy(field[i], original[i], map);
  }
};

/// How a field's kind is named in the component table that the content build checks templates
/// against: "bool", "int", "float", "text", "vec2", "vec3", "vec4", "color", "rect", "ref", "asset",
/// "bindings", a kind followed by "[]" for a list, and "data" for a value of its own shape (particle
/// settings, colour blocks), which the game checks when it reads the template.
template <class V, class Enable = void>
struct TemplateFieldKind {
  static std::string Name() { return "data"; }
};
template <class V>
struct TemplateFieldKind<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
  static std::string Name() {
    if constexpr (std::is_same_v<V, bool>) return "bool";
    if constexpr (std::is_floating_point_v<V>) return "float";
    return "int";
  }
};
template <>
struct TemplateFieldKind<std::string> {
  static std::string Name() { return "text"; }
};
template <>
struct TemplateFieldKind<glm::vec2> {
  static std::string Name() { return "vec2"; }
};
template <>
struct TemplateFieldKind<glm::vec3> {
  static std::string Name() { return "vec3"; }
};
template <>
struct TemplateFieldKind<glm::vec4> {
  static std::string Name() { return "vec4"; }
};
template <>
struct TemplateFieldKind<Color> {
  static std::string Name() { return "color"; }
};
template <>
struct TemplateFieldKind<Rect> {
  static std::string Name() { return "rect"; }
};
template <class T>
struct TemplateFieldKind<Ref<T>> {
  static std::string Name() { return "ref"; }
};
template <class T>
struct TemplateFieldKind<std::shared_ptr<T>> {
  static std::string Name() { return "asset"; }
};
template <class E>
struct TemplateFieldKind<std::vector<E>> {
  static std::string Name() {
    const std::string element = TemplateFieldKind<E>::Name();
    // A list of lists, or of values of their own shape, is itself a value of its own shape.
    if (element == "data" || element.ends_with("[]")) return "data";
    return element + "[]";
  }
};

/// One declared field, as code that knows it only by name sees it.
struct ComponentField {
  std::string_view name;
  void (*read)(Component& component, const DataValue& value, const FieldContext& context);
  void (*copy)(Component& copy, const Component& original, const CloneMap& map);
  /// Its kind as the content's component table names it.
  std::string (*kind)();
};

/// One method that data may bind an event to. `invoke` is a `void (*)(Component&, Args...)` for the
/// argument list named by `signature` (typeid of `void(Args...)`).
struct ComponentMethod {
  std::string_view name;
  std::type_index signature;
  void (*invoke)();
};

namespace detail {
template <class M>
struct MemberPointer;
template <class C, class V>
struct MemberPointer<V C::*> {
  using Owner = C;
  using Value = V;
};
template <class M>
struct MethodPointer;
template <class C, class... A>
struct MethodPointer<void (C::*)(A...)> {
  using Owner = C;
  using Signature = void(A...);
  template <auto Method>
  static void Invoke(Component& component, A... args) {
    (static_cast<C&>(component).*Method)(args...);
  }
};
}  // namespace detail

template <auto Member>
ComponentField MakeField(std::string_view name) {
  using Owner = typename detail::MemberPointer<decltype(Member)>::Owner;
  using Value = typename detail::MemberPointer<decltype(Member)>::Value;
  return {name,
          [](Component& component, const DataValue& value, const FieldContext& context) {
            FieldTraits<Value>::Read(static_cast<Owner&>(component).*Member, value, context);
          },
          [](Component& copy, const Component& original, const CloneMap& map) {
            FieldTraits<Value>::Copy(static_cast<Owner&>(copy).*Member,
                                     static_cast<const Owner&>(original).*Member, map);
          },
          &TemplateFieldKind<Value>::Name};
}

template <auto Method>
ComponentMethod MakeMethod(std::string_view name) {
  using Pointer = detail::MethodPointer<decltype(Method)>;
  return {name, std::type_index(typeid(typename Pointer::Signature)),
          reinterpret_cast<void (*)()>(&Pointer::template Invoke<Method>)};
}

/// The callbacks a class overrides, so that the scene steps only the components that have a step.
enum CallbackBits : uint32_t {
  kHasUpdate = 1,
  kHasLateUpdate = 2,
  kHasFixedUpdate = 4,
  kHasGui = 8,
};

/// A component class as templates see it: its name, its base, its fields and methods, and how to
/// make one.
class ComponentType {
 public:
  ComponentType(std::string_view name, const ComponentType* base, std::vector<ComponentField> fields,
                std::vector<ComponentMethod> methods, uint32_t callbacks,
                std::shared_ptr<Component> (*create)())
      : name(name),
        base(base),
        fields(std::move(fields)),
        methods(std::move(methods)),
        callbacks(callbacks),
        create(create) {}

  std::string_view Name() const { return name; }
  const ComponentType* Base() const { return base; }
  /// This class or one it derives from has that name.
  bool IsA(std::string_view className) const;
  /// The field of that name, declared by this class or a base; null when none is.
  const ComponentField* FindField(std::string_view fieldName) const;
  const ComponentMethod* FindMethod(std::string_view methodName) const;
  /// Every field of the class and its bases, bases first.
  template <class Visit>
  void ForEachField(Visit&& visit) const {
    if (base) base->ForEachField(visit);
    for (const auto& field : fields) visit(field);
  }
  /// Every method that data may bind to, of the class and its bases, bases first.
  template <class Visit>
  void ForEachMethod(Visit&& visit) const {
    if (base) base->ForEachMethod(visit);
    for (const auto& method : methods) visit(method);
  }
  uint32_t Callbacks() const { return callbacks; }
  bool CanCreate() const { return create != nullptr; }
  /// A new component of this class; throws for a class that cannot be made without arguments.
  std::shared_ptr<Component> Create() const;

 private:
  std::string_view name;
  const ComponentType* base;
  std::vector<ComponentField> fields;
  std::vector<ComponentMethod> methods;
  uint32_t callbacks;
  std::shared_ptr<Component> (*create)();
};

namespace detail {
template <class Self>
std::shared_ptr<Component> (*Factory())() {
  if constexpr (std::is_abstract_v<Self> || !std::is_default_constructible_v<Self>) {
    return nullptr;
  } else {
    return []() -> std::shared_ptr<Component> { return std::make_shared<Self>(); };
  }
}
template <class Mine, class Base>
constexpr uint32_t Bit(uint32_t bit) {
  return std::is_same_v<Mine, Base> ? 0 : bit;
}
}  // namespace detail

}  // namespace nimbrel

// A for-each over up to 256 macro arguments.
#define NIMBREL_SCENE_PARENS ()
#define NIMBREL_SCENE_EXPAND(...) \
  NIMBREL_SCENE_EXPAND3(NIMBREL_SCENE_EXPAND3(NIMBREL_SCENE_EXPAND3(NIMBREL_SCENE_EXPAND3(__VA_ARGS__))))
#define NIMBREL_SCENE_EXPAND3(...) \
  NIMBREL_SCENE_EXPAND2(NIMBREL_SCENE_EXPAND2(NIMBREL_SCENE_EXPAND2(NIMBREL_SCENE_EXPAND2(__VA_ARGS__))))
#define NIMBREL_SCENE_EXPAND2(...) \
  NIMBREL_SCENE_EXPAND1(NIMBREL_SCENE_EXPAND1(NIMBREL_SCENE_EXPAND1(NIMBREL_SCENE_EXPAND1(__VA_ARGS__))))
#define NIMBREL_SCENE_EXPAND1(...) __VA_ARGS__
#define NIMBREL_SCENE_FOR_EACH(macro, ...) \
  __VA_OPT__(NIMBREL_SCENE_EXPAND(NIMBREL_SCENE_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define NIMBREL_SCENE_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(NIMBREL_SCENE_FOR_EACH_AGAIN NIMBREL_SCENE_PARENS(macro, __VA_ARGS__))
#define NIMBREL_SCENE_FOR_EACH_AGAIN() NIMBREL_SCENE_FOR_EACH_STEP

#define NIMBREL_SCENE_FIELD(member) ::nimbrel::MakeField<&Self::member>(#member),
#define NIMBREL_SCENE_METHOD(method) ::nimbrel::MakeMethod<&Self::method>(#method),

/// Declares a component class: its name, the component class it derives from, and the fields that
/// templates may set and clones copy. Leaves the class body public.
#define NIMBREL_COMPONENT(ClassName, BaseName, ...)                                                       \
 public:                                                                                                  \
  using Self = ClassName;                                                                                 \
  using Super = BaseName;                                                                                 \
  static const ::nimbrel::ComponentType& StaticType() {                                                   \
    static const ::nimbrel::ComponentType type(                                                           \
        #ClassName, &Super::StaticType(),                                                                 \
        std::vector<::nimbrel::ComponentField>{NIMBREL_SCENE_FOR_EACH(NIMBREL_SCENE_FIELD, __VA_ARGS__)}, \
        Self::OwnMethods(&Self::ReflectedMethods == &Super::ReflectedMethods),                            \
        ::nimbrel::detail::Bit<decltype(&Self::OnUpdate), void (::nimbrel::Component::*)()>(              \
            ::nimbrel::kHasUpdate) |                                                                      \
            ::nimbrel::detail::Bit<decltype(&Self::OnLateUpdate), void (::nimbrel::Component::*)()>(      \
                ::nimbrel::kHasLateUpdate) |                                                              \
            ::nimbrel::detail::Bit<decltype(&Self::OnFixedUpdate), void (::nimbrel::Component::*)()>(     \
                ::nimbrel::kHasFixedUpdate) |                                                             \
            ::nimbrel::detail::Bit<decltype(&Self::OnGui), void (::nimbrel::Component::*)()>(             \
                ::nimbrel::kHasGui),                                                                      \
        ::nimbrel::detail::Factory<Self>());                                                              \
    return type;                                                                                          \
  }                                                                                                       \
  const ::nimbrel::ComponentType& Type() const override {                                                 \
    return StaticType();                                                                                  \
  }                                                                                                       \
  static std::vector<::nimbrel::ComponentMethod> OwnMethods(bool inherited) {                             \
    return inherited ? std::vector<::nimbrel::ComponentMethod>{} : Self::ReflectedMethods();              \
  }

/// Declares the methods of a component class that data may bind events to (a button's click).
#define NIMBREL_METHODS(...)                                            \
  static std::vector<::nimbrel::ComponentMethod> ReflectedMethods() {   \
    return {NIMBREL_SCENE_FOR_EACH(NIMBREL_SCENE_METHOD, __VA_ARGS__)}; \
  }
