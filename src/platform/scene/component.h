#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/reflection.h"
#include "platform/scene/task.h"

namespace nimbrel {

class Scene;
class SceneObject;

/// Behaviour attached to a scene object. The scene calls a component back through its life:
///
/// - OnCreate once, when its object is first active: inside the call that adds it, clones it or
///   builds it from a template, once every field of the whole tree is set;
/// - OnEnable each time it becomes enabled on an active object, OnDisable when that ends;
/// - OnStart once, before its first update, components in the order they were made;
/// - each frame OnFixedUpdate (as many fixed steps as the frame earned), OnUpdate, OnLateUpdate and
///   OnGui, only while enabled on an active object and only for a class that has the step;
/// - OnDestroyed when it or its object is destroyed, if it was ever created.
///
/// A callback that throws ends alone: the exception goes to the engine log and the frame goes on.
/// Every component class declares itself with NIMBREL_COMPONENT(Class, Base, fields...).
class Component : public std::enable_shared_from_this<Component> {
 public:
  static constexpr size_t kStepKinds = 4;

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  static const ComponentType& StaticType();
  virtual const ComponentType& Type() const { return StaticType(); }
  static std::vector<ComponentMethod> ReflectedMethods() { return {}; }

  SceneObject& Object() const { return *object; }
  Scene& GetScene() const;
  /// The name of the object it is on.
  const std::string& Name() const;

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const { return live; }
  bool IsDestroyed() const { return destroyed; }

  template <class T>
  T* GetComponent() const;

  /// Runs the first step of the task now and the rest on later frames. A task started while the
  /// object is inactive does not run: the engine log says so and the handle reads as stopped.
  TaskHandle StartTask(Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks();

  /// Calls `call` after `seconds` of game time (at the earliest on the next frame), unless cancelled
  /// by name first. Delayed calls go on while the component is disabled or inactive and die with it.
  void Invoke(std::string_view name, float seconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnGui() {}
  virtual void OnDisable() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

 private:
  friend class Scene;
  friend struct TreeBuilder;
  friend class SceneObject;

  SceneObject* object = nullptr;
  uint64_t serial = 0;
  bool enabled = true;
  bool created = false;
  bool started = false;
  bool startQueued = false;
  bool live = false;
  bool destroyed = false;
  int taskCount = 0;
  int delayedCount = 0;
  std::array<int32_t, kStepKinds> slots{-1, -1, -1, -1};
};

/// A class that declares itself with NIMBREL_COMPONENT and derives from Component plainly.
template <class T>
concept DeclaredComponent = std::is_same_v<typename T::Self, T> && requires(Component* component) {
  static_cast<T*>(component);
};

/// The component seen as a T, or null when it is not one. A declared class is found by following its
/// declared bases, a few pointer comparisons: the run-time type check compares class names as
/// strings, and the interface looks components up by class for every element in every frame.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (DeclaredComponent<T>) {
    const ComponentType* wanted = &T::StaticType();
    for (const ComponentType* type = &component->Type(); type; type = type->Base()) {
      if (type == wanted) return static_cast<T*>(component);
    }
    return nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace nimbrel
