#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace nimbrel {

/// The live scene: it owns every scene object and component, keeps the clock, and runs the frame.
/// A frame is, in this order: the input hook (device and pointer events), starts, fixed steps,
/// OnUpdate, tasks and delayed calls, OnLateUpdate, the draw hook followed by OnGui, the present
/// hook, end-of-frame tasks, then the destruction of what was destroyed during the frame. A scene load asked
/// for during a frame replaces the scene at the start of the next one; objects kept across loads stay. Main
/// thread only.
class Scene {
 public:
  using Hook = std::function<void()>;
  /// Finds the data of a scene by name; throws or returns nothing when there is no such scene.
  using SceneSource = std::function<std::optional<SceneData>(const std::string& name)>;

  explicit Scene(std::shared_ptr<TimeSource> time = std::make_shared<SteadyTimeSource>());
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  /// The scene made most recently and still alive.
  static Scene& Current();
  static bool HasCurrent();

  Clock& GetClock() { return clock; }
  const Clock& GetClock() const { return clock; }

  /// Runs one frame.
  void Frame();
  void SetInputHook(Hook hook) { inputHook = std::move(hook); }
  void SetDrawHook(Hook hook) { drawHook = std::move(hook); }
  /// Runs once OnGui has drawn, before the end-of-frame tasks: the engine shows the frame there, so
  /// that what OnGui drew is in it and the end-of-frame tasks find the finished picture.
  void SetPresentHook(Hook hook) { presentHook = std::move(hook); }

  // Objects.
  /// A new active object at the scene's root.
  SceneObject& CreateObject(std::string name = "New Object", SceneObject* parent = nullptr);
  /// A copy of the object and everything under it, components and fields included, named with
  /// "(Clone)" appended. References inside the copied tree point at the copies; references outside it
  /// stay. Without a parent the copy stands at the root where the original stands in the world;
  /// under a parent it takes the original's local placement.
  SceneObject& Instantiate(SceneObject& original, SceneObject* parent = nullptr);
  /// Destroys at the end of the frame; a destroyed object reads as gone from then on.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  /// Destroys at once: callbacks run now and every reference reads as empty on return.
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);

  // Searches, in the scene's order: roots as made, each tree depth first.
  const std::vector<SceneObject*>& Roots() const { return roots; }
  /// The first active object of that name, or at that path of names ("Canvas/Panel").
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<SceneObject*> FindAllNamed(std::string_view name, bool includeInactive) const;
  template <class Visit>
  void ForEachObject(Visit&& visit, bool includeInactive) const {
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->ForEachInTree(visit, includeInactive);
  }
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  size_t ObjectCount() const { return owned.size(); }

  /// What other layers keep for this scene, such as the collision world of its colliders or the lists
  /// of what it draws: made on first use (with the scene, when its constructor takes one) and dropped
  /// with the scene once its objects are gone.
  template <class T>
  T& Service();
  /// Grows whenever an object moves, moves under another parent or changes layer or tag, so that what
  /// mirrors the scene elsewhere (the colliders) looks again only when something has changed.
  uint64_t PlacementChanges() const { return placementChanges; }

  // Scene loads.
  /// Where LoadScene finds scenes, and their order for loads by index.
  void SetSceneSource(std::vector<std::string> sceneNames, SceneSource source);
  /// Replaces the scene next frame, then calls `done`. An unknown scene is logged and loads nothing.
  void LoadScene(const std::string& name, Hook done = {});
  void LoadScene(int index, Hook done = {});
  void LoadScene(SceneData data, Hook done = {});
  const std::string& ActiveSceneName() const { return activeSceneName; }
  /// The scene of index 0, where the game boots; empty before SetSceneSource.
  const std::string& FirstSceneName() const;

  /// Application events from the window: pause when it loses focus, quit when it closes.
  void NotifyPause(bool paused);
  void NotifyQuit();

  /// Starts a task on a component, or on a plain object's host component.
  TaskHandle StartTask(Component& owner, Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks(Component& owner);
  size_t RunningTaskCount() const;

 private:
  friend class Component;
  friend class SceneObject;
  friend class SceneData;
  friend class Template;
  friend struct TreeBuilder;
  friend struct NextFrame;
  friend struct EndOfFrame;
  friend struct Seconds;
  struct DelayedCall;
  struct PendingLoad;
  enum Step : size_t { kUpdate, kLateUpdate, kFixedUpdate, kGui };

  SceneObject& NewObject(std::string name);
  void Attach(SceneObject& object, SceneObject* parent);
  void Detach(SceneObject& object);
  void RefreshActivity(SceneObject& object);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component, bool stopTasks);
  void Register(Component& component);
  void Unregister(Component& component);
  Component& AttachComponent(SceneObject& object, std::shared_ptr<Component> component);
  void SetComponentEnabled(Component& component, bool enabled);
  void DestroyTree(SceneObject& object);
  void RetireComponent(Component& component);
  void RemoveRoot(SceneObject& object);

  void RunStarts();
  void RunStep(Step step);
  void RunTasks(TaskRun::Wait wait);
  void RunDelayedCalls();
  void RunDeferredDestruction();
  void ApplyPendingLoads();
  void ApplyLoad(PendingLoad& load);
  void Compact();
  void Resume(TaskRun& run);
  void Finish(TaskRun& run);
  void CancelDelayedCalls(Component& component, std::string_view name = {});
  void AddDelayedCall(Component& owner, std::string_view name, float seconds, std::function<void()> call);
  bool HasDelayedCall(const Component& owner, std::string_view name) const;
  void NoteWait(Task::Handle waiting, TaskRun::Wait wait, float seconds);
  template <class Call>
  void Guard(Component& component, const char* callback, Call&& call);

  Clock clock;
  Hook inputHook;
  Hook drawHook;
  Hook presentHook;
  int nextId = 1;
  uint64_t nextSerial = 1;
  std::vector<std::shared_ptr<SceneObject>> owned;
  std::vector<SceneObject*> roots;
  std::vector<Component*> steps[Component::kStepKinds];
  bool stepHoles = false;
  std::vector<Component*> pendingStarts;
  std::vector<Component*> startBatch;
  std::vector<std::shared_ptr<TaskRun>> tasks;
  std::vector<DelayedCall> delayed;
  std::vector<Ref<SceneObject>> destroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<std::shared_ptr<SceneObject>> graveyard;
  std::vector<std::shared_ptr<Component>> componentGraveyard;
  std::vector<PendingLoad> pendingLoads;
  std::vector<std::string> sceneNames;
  SceneSource sceneSource;
  std::string activeSceneName;
  bool inEndOfFrame = false;
  Scene* previousCurrent = nullptr;
  uint64_t placementChanges = 0;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services;
};

template <class T>
T& Scene::Service() {
  const std::type_index kind(typeid(T));
  for (const auto& [type, service] : services)
    if (type == kind) return *static_cast<T*>(service.get());
  std::shared_ptr<T> made;
  if constexpr (std::is_constructible_v<T, Scene&>) {
    made = std::make_shared<T>(*this);
  } else {
    made = std::make_shared<T>();
  }
  T& service = *made;
  services.emplace_back(kind, std::move(made));
  return service;
}

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject(
      [&](SceneObject& object) {
        if (!found) found = object.GetComponent<T>();
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
  std::vector<T*> found;
  ForEachObject(
      [&](SceneObject& object) {
        for (T* match : object.GetComponents<T>()) found.push_back(match);
      },
      includeInactive);
  return found;
}

}  // namespace nimbrel
