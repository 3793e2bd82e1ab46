/*
 * Runs the enabled event systems of a scene: each rebuilds its canvas frame, then lets the input
 * modules on its own object act. Raycast reads that same frame, so its hits reflect the last
 * Process. The system also holds the selected object and sends Deselect and Select when it
 * changes. Enabling and disabling maintain one list shared by all scenes.
 */
#include "platform/ui/events/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/engine_log.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/events/event_handlers.h"
#include "platform/ui/events/input_module.h"

namespace nimbrel {
namespace {

std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> systems;
  return systems;
}

}  // namespace

void EventSystem::ProcessFrame(Scene& scene, glm::ivec2 screenSize) {
  // A handler may destroy an event system, so hold each by a handle that notices.
  std::vector<Ref<EventSystem>> systems;
  // Collected before any runs, because a handler that enables or disables a system changes the
  // list being walked.
  for (EventSystem* system : Enabled()) {
    if (&system->GetScene() == &scene) systems.emplace_back(system);
  }
  for (const Ref<EventSystem>& system : systems) {
    if (system && system->IsActiveAndEnabled()) system->Process(screenSize);
  }
}

EventSystem* EventSystem::Current() {
  // The system enabled last, whatever its scene; once it is disabled, the one enabled before it
  // takes over.
  return Enabled().empty() ? nullptr : Enabled().back();
}

Input& EventSystem::GetInput() const {
  return inputOverride ? *inputOverride : Input::Current();
}

RaycastResult EventSystem::Raycast(glm::vec2 screenPoint) const {
  const CanvasFrame::Hit hit = frame.Raycast(screenPoint);
  return {hit.object, hit.graphic, screenPoint, hit.sortingOrder, hit.depth};
}

void EventSystem::SetSelectedObject(SceneObject* object, PointerEventData* data) {
  // A Select or Deselect handler that asks for another selection is ignored while this one is
  // under way.
  if (selecting) return;
  if (selected.Get() == object) return;
  selecting = true;
  PointerEventData fallback(this);
  PointerEventData& used = data ? *data : fallback;
  if (SceneObject* old = selected.Get()) PointerEvents::Execute(*old, PointerEventKind::Deselect, used);
  // Changed between the two events: Deselect handlers still find the old object selected, Select
  // handlers the new one.
  selected = Ref<SceneObject>(object);
  if (object) PointerEvents::Execute(*object, PointerEventKind::Select, used);
  selecting = false;
}

void EventSystem::Process(glm::ivec2 screenSize) {
  frame.Build(GetScene(), screenSize);
  Ref<EventSystem> self(this);
  for (BaseInputModule* module : Object().GetComponents<BaseInputModule>()) {
    Ref<BaseInputModule> alive(module);
    // A module run earlier may have destroyed this system or a later module, so both handles are
    // tested before the raw pointer is used.
    if (!self || !alive || !module->IsActiveAndEnabled()) continue;
    try {
      module->Process();
    } catch (const std::exception& error) {
      EngineLog::Write(LogSeverity::Exception, std::string(module->Type().Name()) + ".Process on " +
                                                   module->Name() + ": " + error.what());
    }
  }
}

void EventSystem::OnEnable() {
  Enabled().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(Enabled(), this);
  // The selection is dropped without a Deselect event.
  selected.Reset();
}

}  // namespace nimbrel
