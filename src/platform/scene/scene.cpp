/*
 * Runs a scene's frame loop and the lifecycle of its objects, components, coroutine tasks, delayed
 * calls and scene loads. Activating a component puts it into one list per kind of step, and Frame
 * walks those lists phase by phase. Entries removed while a frame runs are only blanked or marked,
 * then swept out by Compact at its end, so callbacks may change the scene while a list is walked
 * by index. Destroyed objects and components wait in graveyards until that same sweep, which keeps
 * raw pointers to them valid within the frame. Component callbacks run under Guard, so an
 * exception is logged and the frame goes on.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/engine_log.h"
#include "platform/scene/template.h"

namespace nimbrel {

// A call runs only when its due time has come and the frame count has passed the one it was made
// in, so a call without delay made in frame 10 runs in frame 11 at the earliest. Entries marked
// done stay listed until Compact.
struct Scene::DelayedCall {
  Component* owner;
  std::string name;
  double due;
  int64_t frame;
  std::function<void()> call;
  bool done = false;
};

// A load request holds ready data, a name, or an index. An index of 0 or more overrides the name,
// and -1 means none was given.
struct Scene::PendingLoad {
  std::optional<SceneData> data;
  std::string name;
  int index = -1;
  Hook done;
};

namespace {

// Scenes stand in the order they were made, so the last one is the current scene. The
// function-local static exists by the first call, even for a scene made during static
// initialization.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

void LogException(std::string_view where, std::string_view what) {
  std::string text(where);
  text += ": ";
  text += what;
  EngineLog::Write(LogSeverity::Exception, text);
}

template <class Call>
void Guarded(std::string_view where, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    LogException(where, error.what());
  } catch (...) {
    LogException(where, "unknown exception");
  }
}

// Indexed by Scene::Step, so the order must match that enum: kLateUpdate is 1 and picks
// kHasLateUpdate.
constexpr uint32_t kStepBits[Component::kStepKinds] = {kHasUpdate, kHasLateUpdate, kHasFixedUpdate, kHasGui};

}  // namespace

namespace detail {
void ThrowMissingObject() {
  throw MissingObjectError("a destroyed or missing scene object or component was used");
}
}  // namespace detail

// Adds the component's type and the callback's name to the log entry. It swallows the exception,
// so code after a guarded call must check the component's state itself.
template <class Call>
void Scene::Guard(Component& component, const char* callback, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    LogException(std::string(component.Type().Name()) + "." + callback + " on " + component.Name(),
                 error.what());
  } catch (...) {
    LogException(std::string(component.Type().Name()) + "." + callback, "unknown exception");
  }
}

Scene::Scene(std::shared_ptr<TimeSource> time) : clock(std::move(time)) {
  LiveScenes().push_back(this);
}

Scene::~Scene() {
  while (!roots.empty()) DestroyNow(*roots.back());
  // The runs are marked finished before the list is dropped, so StopTask ignores any that
  // something still shares.
  for (auto& run : tasks) run->finished = true;
  tasks.clear();
  delayed.clear();
  graveyard.clear();
  componentGraveyard.clear();
  owned.clear();
  // Services outlive the owned objects here, so component callbacks and destructors run by the
  // steps above can still reach them.
  services.clear();
  auto& scenes = LiveScenes();
  // Scenes may end in any order, so this one is removed by value, not taken off the back.
  scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

Scene& Scene::Current() {
  if (LiveScenes().empty()) throw MissingObjectError("there is no scene");
  return *LiveScenes().back();
}

bool Scene::HasCurrent() {
  return !LiveScenes().empty();
}

// ---- The frame.

void Scene::Frame() {
  // The clock moves first, because tasks and delayed calls compare its frame count with the frame
  // they were made in.
  clock.Tick();
  // Loads come before the starts, so the components of a new scene get OnStart and their first
  // steps in this same frame.
  ApplyPendingLoads();
  if (inputHook) Guarded("input", inputHook);
  // A component activated later in the frame waits for the next pass here, and RunStep skips it
  // until then.
  RunStarts();
  while (clock.TakeFixedStep()) RunStep(kFixedUpdate);
  RunStep(kUpdate);
  RunTasks(TaskRun::Wait::Frame);
  RunDelayedCalls();
  RunStep(kLateUpdate);
  if (drawHook) Guarded("draw", drawHook);
  RunStep(kGui);
  if (presentHook) Guarded("present", presentHook);
  inEndOfFrame = true;
  RunTasks(TaskRun::Wait::EndOfFrame);
  inEndOfFrame = false;
  // Destruction blanks step entries and marks tasks and calls, so it must come before the sweep in
  // Compact.
  RunDeferredDestruction();
  Compact();
}

void Scene::RunStarts() {
  // An OnStart that activates another component queues it in pendingStarts, and the next round
  // starts it within the same frame.
  while (!pendingStarts.empty()) {
    // The swap leaves pendingStarts empty for new entries, so the batch is never changed while it
    // is sorted or walked.
    startBatch.swap(pendingStarts);
    // Starts run in the order the components were made, whatever order they were enabled in.
    std::sort(startBatch.begin(), startBatch.end(),
              [](const Component* a, const Component* b) { return a->serial < b->serial; });
    for (Component* component : startBatch) {
      // Cleared before the checks, so a component disabled before its turn can be queued again
      // when it is next activated.
      component->startQueued = false;
      if (component->destroyed || !component->live || component->started) continue;
      // Set before the call, so an OnStart that throws is not run again and the component still
      // gets its steps.
      component->started = true;
      Guard(*component, "OnStart", [component] { component->OnStart(); });
    }
    startBatch.clear();
  }
}

void Scene::RunStep(Step step) {
  static constexpr const char* kNames[] = {"OnUpdate", "OnLateUpdate", "OnFixedUpdate", "OnGui"};
  auto& list = steps[step];
  // Components registered during the step land beyond this count and wait for the next one. The
  // list cannot shrink meanwhile, because Unregister only blanks entries.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // A null entry was unregistered since the last Compact. A live component that has not started
    // must not see a step before its OnStart.
    if (!component || !component->live || !component->started) continue;
    Guard(*component, kNames[step], [component, step] {
      switch (step) {
        case kUpdate:
          component->OnUpdate();
          break;
        case kLateUpdate:
          component->OnLateUpdate();
          break;
        case kFixedUpdate:
          component->OnFixedUpdate();
          break;
        case kGui:
          component->OnGui();
          break;
      }
    });
  }
}

void Scene::RunTasks(TaskRun::Wait phase) {
  const int64_t frame = clock.FrameCount();
  const double now = clock.PreciseTime();
  const size_t count = tasks.size();
  for (size_t i = 0; i < count; ++i) {
    // The raw pointer stays good even if a resumed task starts others and the list grows, since
    // the run itself does not move and is erased only in Compact.
    TaskRun* run = tasks[i].get();
    if (run->finished || run->running) continue;
    bool due = false;
    if (phase == TaskRun::Wait::EndOfFrame) {
      // There is no frame check here, so a task that begins this wait during OnUpdate resumes in
      // the same frame. One that waits again while resumed is already behind the loop and stays
      // put until the next frame.
      due = run->wait == TaskRun::Wait::EndOfFrame;
    } else if (run->waitFrame < frame) {
      // Reached only if the wait began in an earlier frame. A wait for 0.5 seconds begun at time
      // 5.0 ends in the first later frame whose time is at least 5.5.
      due =
          run->wait == TaskRun::Wait::Frame || (run->wait == TaskRun::Wait::Seconds && now >= run->wakeTime);
    }
    if (due) Resume(*run);
  }
}

void Scene::RunDelayedCalls() {
  const int64_t frame = clock.FrameCount();
  const double now = clock.PreciseTime();
  const size_t count = delayed.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayed[i].done || delayed[i].frame >= frame || now < delayed[i].due) continue;
    // Marked and counted off before the call runs, so inside it HasDelayedCall no longer reports
    // this entry and the same name can be scheduled afresh.
    delayed[i].done = true;
    Component* owner = delayed[i].owner;
    --owner->delayedCount;
    // The call may add delayed calls, which can move the list.
    std::function<void()> call = std::move(delayed[i].call);
    Guard(*owner, "delayed call", call);
  }
}

void Scene::RunDeferredDestruction() {
  // OnDisable and OnDestroyed callbacks may queue further destruction, so this repeats until both
  // queues stay empty.
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    // The queues are moved out first, so additions made by callbacks do not disturb the lists
    // being walked.
    auto objects = std::move(destroyQueue);
    auto components = std::move(componentDestroyQueue);
    destroyQueue.clear();
    componentDestroyQueue.clear();
    for (auto& component : components) {
      if (Component* target = component.Get()) DestroyNow(*target);
    }
    for (auto& object : objects) {
      if (SceneObject* target = object.Get()) DestroyNow(*target);
    }
  }
}

void Scene::Compact() {
  // Closes the gaps in order and renumbers the slots: a list of A, null, C becomes A in slot 0 and
  // C in slot 1, cut to length 2.
  if (stepHoles) {
    for (size_t step = 0; step < Component::kStepKinds; ++step) {
      auto& list = steps[step];
      size_t kept = 0;
      for (Component* component : list) {
        if (!component) continue;
        component->slots[step] = static_cast<int32_t>(kept);
        list[kept++] = component;
      }
      list.resize(kept);
    }
    stepHoles = false;
  }
  std::erase_if(tasks, [](const std::shared_ptr<TaskRun>& run) { return run->finished; });
  std::erase_if(delayed, [](const DelayedCall& call) { return call.done; });
  // Drops the scene's own share of everything destroyed, so raw pointers to it must not be used
  // past this point.
  graveyard.clear();
  componentGraveyard.clear();
}

// ---- Objects.

SceneObject& Scene::NewObject(std::string name) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name), nextId++);
  // The object remembers its index in owned, which lets DestroyTree remove it without a search.
  object->ownerSlot = owned.size();
  owned.push_back(object);
  return *object;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  // Both checks come before NewObject, so a refused call leaves no stray object behind.
  if (parent && (parent->destroying || parent->destroyed)) detail::ThrowMissingObject();
  if (parent && &parent->GetScene() != this) throw std::invalid_argument("the parent lies in another scene");
  SceneObject& object = NewObject(std::move(name));
  Attach(object, parent);
  RefreshActivity(object);
  return object;
}

// The object must not already be attached, or it would stand in two lists. Activity is not touched
// here, so callers follow up with RefreshActivity.
void Scene::Attach(SceneObject& object, SceneObject* parent) {
  object.parent = parent;
  (parent ? parent->children : roots).push_back(&object);
  // A root and a detached object both have no parent, and this flag tells them apart.
  object.attached = true;
  object.MarkPlacementChanged();
}

void Scene::Detach(SceneObject& object) {
  if (!object.attached) return;
  auto& siblings = object.parent ? object.parent->children : roots;
  siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
  object.parent = nullptr;
  object.attached = false;
  object.MarkPlacementChanged();
}

// Brings an object and its subtree in line with its own active flag and its parent's state. It
// runs activation callbacks, so the hierarchy may have changed by the time it returns.
void Scene::RefreshActivity(SceneObject& object) {
  if (object.destroyed) return;
  const bool parentActive = object.parent ? object.parent->activeInHierarchy : object.attached;
  const bool active = parentActive && object.activeSelf;
  // Descendants depend on this object only through this flag, so an unchanged value means the
  // whole subtree can be skipped.
  if (active == object.activeInHierarchy) return;
  object.activeInHierarchy = active;
  for (size_t i = 0; i < object.components.size(); ++i) {
    // A callback may have turned the object round again; that call has brought the rest in line.
    if (object.activeInHierarchy != active) return;
    // The shared copy keeps the component alive through its callbacks, even if one of them removes
    // it from the list.
    const std::shared_ptr<Component> component = object.components[i];
    if (active) {
      ActivateComponent(*component);
    } else {
      DeactivateComponent(*component, true);
    }
  }
  for (size_t i = 0; i < object.children.size(); ++i) {
    if (object.activeInHierarchy != active) return;
    RefreshActivity(*object.children[i]);
  }
}

void Scene::ActivateComponent(Component& component) {
  if (component.destroyed) return;
  // OnCreate runs once, the first time the object is active, even if the component itself is
  // disabled.
  if (!component.created) {
    component.created = true;
    Guard(component, "OnCreate", [&component] { component.OnCreate(); });
  }
  // Checked after OnCreate, which may have destroyed or disabled the component, deactivated its
  // object, or already made it live through a nested call.
  if (component.destroyed || component.live || !component.enabled || component.object->destroying ||
      !component.object->activeInHierarchy)
    return;
  // Live and registered before OnEnable runs, so a component that disables itself there goes
  // through the full path in DeactivateComponent.
  component.live = true;
  Register(component);
  if (!component.started && !component.startQueued) {
    component.startQueued = true;
    pendingStarts.push_back(&component);
  }
  Guard(component, "OnEnable", [&component] { component.OnEnable(); });
}

void Scene::DeactivateComponent(Component& component, bool stopTasks) {
  // Done before the live check, because a disabled component may still own running tasks.
  if (stopTasks) StopAllTasks(component);
  if (!component.live) return;
  // Cleared before OnDisable, so a nested deactivation returns early and the callback does not run
  // twice.
  component.live = false;
  Unregister(component);
  Guard(component, "OnDisable", [&component] { component.OnDisable(); });
}

void Scene::Register(Component& component) {
  const uint32_t callbacks = component.Type().Callbacks();
  for (size_t step = 0; step < Component::kStepKinds; ++step) {
    // A slot of 0 or more means the component is already listed for this step, and a second entry
    // would run it twice.
    if (!(callbacks & kStepBits[step]) || component.slots[step] >= 0) continue;
    component.slots[step] = static_cast<int32_t>(steps[step].size());
    steps[step].push_back(&component);
  }
}

void Scene::Unregister(Component& component) {
  for (size_t step = 0; step < Component::kStepKinds; ++step) {
    if (component.slots[step] < 0) continue;
    // The entry is blanked, not erased, because RunStep may be walking this list and erasing would
    // shift the slots of the components after it.
    steps[step][static_cast<size_t>(component.slots[step])] = nullptr;
    component.slots[step] = -1;
    stepHoles = true;
  }
}

Component& Scene::AttachComponent(SceneObject& object, std::shared_ptr<Component> component) {
  if (object.destroying || object.destroyed) detail::ThrowMissingObject();
  Component& added = *component;
  added.object = &object;
  // Serials grow with each attachment, and RunStarts sorts by them.
  added.serial = nextSerial++;
  object.components.push_back(std::move(component));
  // On an active object OnCreate and OnEnable run before this returns, so the caller may get back
  // a component that has already been disabled or destroyed.
  if (object.activeInHierarchy) ActivateComponent(added);
  return added;
}

void Scene::SetComponentEnabled(Component& component, bool enabled) {
  if (component.enabled == enabled) return;
  component.enabled = enabled;
  if (component.destroyed) return;
  if (enabled) {
    if (component.object->activeInHierarchy) ActivateComponent(component);
  } else {
    // Disabling a component leaves its tasks running, whereas deactivating its object stops them.
    DeactivateComponent(component, false);
  }
}

// ---- Cloning.

namespace {

// Translates references from the original tree to the copy. A pointer with no entry comes back
// unchanged, which is how references outside the tree are kept.
class CloneMapping final : public CloneMap {
 public:
  std::unordered_map<SceneObject*, SceneObject*> objects;
  std::unordered_map<Component*, Component*> components;

  SceneObject* Map(SceneObject* original) const override {
    const auto found = objects.find(original);
    return found == objects.end() ? original : found->second;
  }
  Component* Map(Component* original) const override {
    const auto found = components.find(original);
    return found == components.end() ? original : found->second;
  }
};

}  // namespace

SceneObject& Scene::Instantiate(SceneObject& original, SceneObject* parent) {
  if (original.destroyed) detail::ThrowMissingObject();
  if (parent && (parent->destroying || parent->destroyed)) detail::ThrowMissingObject();
  CloneMapping mapping;
  std::vector<std::pair<Component*, Component*>> pairs;
  SceneObject* root = nullptr;
  try {
    auto build = [&](auto& self, SceneObject& source, SceneObject* into) -> SceneObject& {
      SceneObject& copy = NewObject(source.name);
      // Noted as soon as it exists, so the catch block can destroy a half-built tree.
      if (!root) root = &copy;
      copy.tag = source.tag;
      copy.layer = source.layer;
      copy.activeSelf = source.activeSelf;
      copy.localPosition = source.localPosition;
      copy.localRotation = source.localRotation;
      copy.localScale = source.localScale;
      if (into) Attach(copy, into);
      mapping.objects[&source] = &copy;
      for (const auto& component : source.components) {
        if (component->destroyed) continue;
        const ComponentType& type = component->Type();
        if (!type.CanCreate()) throw TemplateError("cannot clone a " + std::string(type.Name()));
        // The copy's root is not attached yet, so nothing in its tree is active and no callback
        // runs before the fields are filled in.
        Component& made = AttachComponent(copy, type.Create());
        made.enabled = component->enabled;
        mapping.components[component.get()] = &made;
        pairs.emplace_back(component.get(), &made);
      }
      for (SceneObject* child : source.children) self(self, *child, &copy);
      return copy;
    };
    build(build, original, nullptr);
    // Fields are copied in a second pass, once the whole tree is mapped, since a field may refer
    // to a child or component that is built later than its owner.
    for (auto& [source, copy] : pairs) {
      Component& to = *copy;
      const Component& from = *source;
      source->Type().ForEachField([&](const ComponentField& field) { field.copy(to, from, mapping); });
    }
  } catch (...) {
    if (root) DestroyNow(*root);
    throw;
  }
  root->name += "(Clone)";
  Attach(*root, parent);
  if (!parent) {
    // Set after attaching, since Attach keeps local values. With no rotation or scaling, an
    // original at local x 1 under a parent at x 10 gives a copy at x 11. The local scale is left
    // as copied.
    root->SetPosition(original.Position());
    root->SetRotation(original.Rotation());
  }
  // The first activation of the copied tree, where OnCreate and OnEnable run with all fields in
  // place.
  RefreshActivity(*root);
  return *root;
}

// ---- Destruction.

void Scene::Destroy(SceneObject& object) {
  if (object.destroyed || object.destroyQueued) return;
  object.destroyQueued = true;
  destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  // A component queued twice does no harm, since DestroyNow returns at once for one already
  // destroyed.
  if (component.destroyed) return;
  componentDestroyQueue.emplace_back(&component);
}

// Works in passes over the whole tree: mark, disable, notify, then retire. Every OnDisable of this
// call therefore comes before its first OnDestroyed, and callbacks can still reach the other
// objects of the tree.
void Scene::DestroyNow(SceneObject& object) {
  if (object.destroyed || object.destroying) return;
  std::vector<SceneObject*> tree;
  object.ForEachInTree([&tree](SceneObject& each) { tree.push_back(&each); });
  // The whole tree is marked before any callback, so none can add children or components to it or
  // make its components live again.
  for (SceneObject* each : tree) each->destroying = true;
  for (SceneObject* each : tree) {
    for (size_t i = 0; i < each->components.size(); ++i) {
      Component& component = *each->components[i];
      CancelDelayedCalls(component);
      DeactivateComponent(component, true);
    }
  }
  for (SceneObject* each : tree) {
    for (size_t i = 0; i < each->components.size(); ++i) {
      Component& component = *each->components[i];
      if (component.created && !component.destroyed)
        Guard(component, "OnDestroyed", [&component] { component.OnDestroyed(); });
    }
  }
  // Callbacks may have moved children out of the tree; those live on.
  std::vector<SceneObject*> remaining;
  object.ForEachInTree([&remaining](SceneObject& each) { remaining.push_back(&each); });
  for (SceneObject* each : tree) {
    // Objects moved out by a callback are usable again once this mark is cleared, though their
    // components have already been disabled and notified.
    if (std::find(remaining.begin(), remaining.end(), each) == remaining.end()) each->destroying = false;
  }
  Detach(object);
  for (SceneObject* each : remaining) DestroyTree(*each);
}

// Retires this single object. Its children are not followed, because the caller passes each object
// of the tree in turn.
void Scene::DestroyTree(SceneObject& object) {
  object.destroyed = true;
  object.activeInHierarchy = false;
  for (auto& component : object.components) {
    RetireComponent(*component);
    componentGraveyard.push_back(component);
  }
  object.components.clear();
  object.children.clear();
  object.parent = nullptr;
  const size_t slot = object.ownerSlot;
  // The graveyard takes its share first, then the last object fills the gap: with slots 0 to 4,
  // removing slot 1 moves the object from 4 to 1 and updates its ownerSlot. The order of owned
  // therefore means nothing.
  graveyard.push_back(owned[slot]);
  owned[slot] = std::move(owned.back());
  owned[slot]->ownerSlot = slot;
  owned.pop_back();
}

void Scene::RetireComponent(Component& component) {
  // Calls and tasks are cleared again here, because OnDisable or OnDestroyed may have added new
  // ones since the first time.
  CancelDelayedCalls(component);
  StopAllTasks(component);
  Unregister(component);
  component.live = false;
  component.destroyed = true;
  // Only the waiting list needs this. An entry in a batch already being run is skipped by its
  // destroyed flag.
  std::erase(pendingStarts, &component);
}

void Scene::DestroyNow(Component& component) {
  if (component.destroyed) return;
  SceneObject& object = *component.object;
  CancelDelayedCalls(component);
  DeactivateComponent(component, true);
  if (component.created) Guard(component, "OnDestroyed", [&component] { component.OnDestroyed(); });
  // OnDestroyed may itself have destroyed this component or its whole object, in which case the
  // rest is already done.
  if (component.destroyed) return;
  RetireComponent(component);
  auto& list = object.components;
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &component; });
  if (found != list.end()) {
    componentGraveyard.push_back(*found);
    list.erase(found);
  }
}

// An empty name matches every call of the component.
void Scene::CancelDelayedCalls(Component& component, std::string_view name) {
  if (component.delayedCount == 0) return;
  for (auto& call : delayed) {
    if (call.done || call.owner != &component || (!name.empty() && call.name != name)) continue;
    call.done = true;
    // Frees whatever the function captured now instead of at the next Compact.
    call.call = nullptr;
    --component.delayedCount;
  }
}

// ---- Searches.

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  // For "Canvas/Panel/Button" the last name is "Button" and the ancestors are "Canvas/Panel". The
  // walk below checks the parent against "Panel", then the grandparent against "Canvas". Canvas
  // need not be a root.
  const size_t slash = nameOrPath.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
  const std::string_view ancestors =
      slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(0, slash);
  SceneObject* found = nullptr;
  ForEachObject(
      [&](SceneObject& object) {
        if (found || object.Name() != last) return;
        // The names before the last must be the object's nearest ancestors, in order.
        std::string_view rest = ancestors;
        const SceneObject* at = object.Parent();
        while (!rest.empty()) {
          const size_t cut = rest.rfind('/');
          const std::string_view step = cut == std::string_view::npos ? rest : rest.substr(cut + 1);
          if (!at || at->Name() != step) return;
          rest = cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
          at = at->Parent();
        }
        found = &object;
      },
      false);
  return found;
}

SceneObject* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
  SceneObject* found = nullptr;
  ForEachObject(
      [&](SceneObject& object) {
        if (!found && object.CompareTag(tag)) found = &object;
      },
      includeInactive);
  return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<SceneObject*> found;
  ForEachObject(
      [&](SceneObject& object) {
        if (object.CompareTag(tag)) found.push_back(&object);
      },
      includeInactive);
  return found;
}

std::vector<SceneObject*> Scene::FindAllNamed(std::string_view name, bool includeInactive) const {
  std::vector<SceneObject*> found;
  ForEachObject(
      [&](SceneObject& object) {
        if (object.Name() == name) found.push_back(&object);
      },
      includeInactive);
  return found;
}

// ---- Scene loads.

const std::string& Scene::FirstSceneName() const {
  // Gives the function something lasting to refer to when no names are set.
  static const std::string none;
  return sceneNames.empty() ? none : sceneNames.front();
}

void Scene::SetSceneSource(std::vector<std::string> names, SceneSource source) {
  sceneNames = std::move(names);
  sceneSource = std::move(source);
}

void Scene::LoadScene(const std::string& name, Hook done) {
  PendingLoad load;
  load.name = name;
  load.done = std::move(done);
  pendingLoads.push_back(std::move(load));
}

void Scene::LoadScene(int index, Hook done) {
  PendingLoad load;
  load.index = index;
  load.done = std::move(done);
  pendingLoads.push_back(std::move(load));
}

void Scene::LoadScene(SceneData data, Hook done) {
  PendingLoad load;
  // The name is read before the data is moved away on the next line.
  load.name = data.Name();
  load.data = std::move(data);
  load.done = std::move(done);
  pendingLoads.push_back(std::move(load));
}

void Scene::ApplyPendingLoads() {
  // A load asked for by a callback or a completion hook during this pass is applied in the next
  // round, still before the frame goes on.
  while (!pendingLoads.empty()) {
    auto loads = std::move(pendingLoads);
    pendingLoads.clear();
    for (auto& load : loads) ApplyLoad(load);
  }
}

void Scene::ApplyLoad(PendingLoad& load) {
  try {
    // The data is found before anything is destroyed, so an unknown index or name leaves the
    // present scene standing.
    if (load.index >= 0) {
      if (static_cast<size_t>(load.index) >= sceneNames.size())
        throw std::out_of_range("no scene has the index " + std::to_string(load.index));
      load.name = sceneNames[static_cast<size_t>(load.index)];
    }
    if (!load.data) {
      if (!sceneSource) throw std::runtime_error("no scene source is set");
      load.data = sceneSource(load.name);
      if (!load.data) throw std::runtime_error("there is no scene named " + load.name);
    }
  } catch (const std::exception& error) {
    EngineLog::Error("Cannot load the scene " + load.name + ": " + error.what());
    return;
  }
  // A copy is walked, because DestroyNow removes entries from roots.
  std::vector<SceneObject*> old = roots;
  for (SceneObject* root : old) {
    // Only the flag of the root counts, and its children share its fate. A root may already be
    // gone if another's callback destroyed it.
    if (!root->destroyed && !root->keptAcrossLoads) DestroyNow(*root);
  }
  // By now the old objects are gone. If building fails, the active scene name stays as it was and
  // the completion hook is not called.
  try {
    load.data->Build(*this);
    activeSceneName = load.name;
  } catch (const std::exception& error) {
    EngineLog::Error("Cannot load the scene " + load.name + ": " + error.what());
    return;
  }
  if (load.done) Guarded("scene load completion", load.done);
}

// ---- Application events.

void Scene::NotifyPause(bool paused) {
  // Receivers are gathered first, since a callback may change the hierarchy during the walk. Each
  // is checked again before its call, in case an earlier one disabled it.
  std::vector<Component*> live;
  ForEachObject(
      [&](SceneObject& object) {
        for (const auto& component : object.Components())
          if (component->live) live.push_back(component.get());
      },
      false);
  for (Component* component : live) {
    if (component->live)
      Guard(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
  }
}

void Scene::NotifyQuit() {
  std::vector<Component*> live;
  ForEachObject(
      [&](SceneObject& object) {
        for (const auto& component : object.Components())
          if (component->live) live.push_back(component.get());
      },
      false);
  for (Component* component : live) {
    if (component->live) Guard(*component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
  }
}

// ---- Tasks.

TaskHandle Scene::StartTask(Component& owner, Task task) {
  if (!task.Valid()) return {};
  if (owner.destroyed || !owner.object->activeInHierarchy) {
    EngineLog::Error("A task of " + std::string(owner.Type().Name()) + " on " + owner.Name() +
                     " cannot start while its object is inactive");
    return {};
  }
  auto run = std::make_shared<TaskRun>();
  run->scene = this;
  run->owner = &owner;
  run->root = task.Release();
  // root is the outermost coroutine, whose end ends the task. current is the one to resume next,
  // and NoteWait moves it to whichever coroutine is waiting.
  run->current = run->root;
  run->root.promise().run = run.get();
  ++owner.taskCount;
  // Listed before the first run, so StopAllTasks called from inside the task can find it.
  tasks.push_back(run);
  // The task runs at once up to its first wait, so it may already be finished when the handle is
  // returned.
  Resume(*run);
  return TaskHandle(run);
}

void Scene::Resume(TaskRun& run) {
  // Cleared first, so the task is resumed again only if it records a new wait through NoteWait.
  run.wait = TaskRun::Wait::None;
  // While this is set, StopTask only marks the run, because destroying a coroutine that is still
  // executing is undefined behaviour. The mark is acted on below, once control is back.
  run.running = true;
  run.current.resume();
  run.running = false;
  if (run.root.done()) {
    if (auto error = run.root.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& failure) {
        LogException(std::string("A task of ") + std::string(run.owner->Type().Name()), failure.what());
      } catch (...) {
        LogException(std::string("A task of ") + std::string(run.owner->Type().Name()), "unknown exception");
      }
    }
    Finish(run);
  } else if (run.stopped) {
    Finish(run);
  }
}

void Scene::Finish(TaskRun& run) {
  if (run.finished) return;
  // Set before the coroutine is destroyed, so a destructor inside it that stops this same task
  // returns early and taskCount drops only once.
  run.finished = true;
  --run.owner->taskCount;
  // Ending the coroutine may run destructors that start or stop other tasks.
  Task::Handle root = std::exchange(run.root, {});
  root.destroy();
}

void Scene::StopTask(const TaskHandle& handle) {
  const auto run = handle.run.lock();
  if (!run || run->finished) return;
  run->stopped = true;
  if (!run->running) Finish(*run);
}

void Scene::StopAllTasks(Component& owner) {
  if (owner.taskCount == 0) return;
  // Walked by index, since ending a task may start others and make the list grow.
  for (size_t i = 0; i < tasks.size(); ++i) {
    TaskRun* run = tasks[i].get();
    if (run->owner != &owner || run->finished) continue;
    run->stopped = true;
    if (!run->running) Finish(*run);
  }
}

size_t Scene::RunningTaskCount() const {
  // Finished runs stay listed until Compact, so the size of the list would count too many.
  return static_cast<size_t>(
      std::count_if(tasks.begin(), tasks.end(), [](const auto& run) { return !run->finished; }));
}

void Scene::NoteWait(Task::Handle waiting, TaskRun::Wait wait, float seconds) {
  TaskRun* run = waiting.promise().run;
  // The promise leads back to the run, which is why StartTask must set that pointer before the
  // first resume.
  run->current = waiting;
  run->wait = wait;
  run->waitFrame = clock.FrameCount();
  // A wait of no seconds, or of no number at all, still lasts until the next frame.
  const double span = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  run->wakeTime = clock.PreciseTime() + span;
}

void Scene::AddDelayedCall(Component& owner, std::string_view name, float seconds,
                           std::function<void()> call) {
  // A destroyed owner or an empty function is ignored without a log entry.
  if (owner.destroyed || !call) return;
  // Zero, negative, infinite and NaN delays all become 0, and the frame check in RunDelayedCalls
  // still holds such a call back until the next frame.
  const double span = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  delayed.push_back(
      {&owner, std::string(name), clock.PreciseTime() + span, clock.FrameCount(), std::move(call)});
  ++owner.delayedCount;
}

bool Scene::HasDelayedCall(const Component& owner, std::string_view name) const {
  // The count leaves out calls that are done, so most of the cost is spared for owners with
  // nothing waiting.
  if (owner.delayedCount == 0) return false;
  return std::any_of(delayed.begin(), delayed.end(), [&](const DelayedCall& call) {
    return !call.done && call.owner == &owner && call.name == name;
  });
}

}  // namespace nimbrel
