/*
 * Finds scene objects by name and applies simple commands to them. Enable and SetActive both go
 * through FindObj, which stops at the first search that succeeds; a name that nothing matches is
 * logged and the command does nothing. The pointers returned are borrowed from the scene.
 */
#include "foundation/scene/gameobject_utils.h"

#include <chrono>

#include "foundation/math/vector.h"
#include "foundation/scene/registry.h"
#include "platform/scene/scene.h"

namespace nimbrel {

// Built on first use. Until SetHooks runs, the hook is empty and Enable finds the object but
// changes nothing.
GameobjectUtils::Hooks& GameobjectUtils::CurrentHooks() {
  static Hooks hooks;
  return hooks;
}

void GameobjectUtils::SetHooks(Hooks hooks) {
  CurrentHooks() = std::move(hooks);
}

Logger& GameobjectUtils::Log() {
  static Logger log("GameobjectUtils");
  return log;
}

SceneObject* GameobjectUtils::FindObj(const std::string& objectName) {
  if (SceneObject* registered = Registry::GetStaticGameObject(objectName)) {
    Log().d("Found gameobject inside registry ", objectName);
    return registered;
  }
  if (Scene::HasCurrent()) {
    if (SceneObject* found = Scene::Current().Find(objectName)) {
      Log().w("Found gameobject with the scene's search of active objects by name ", objectName);
      return found;
    }
  }
  // The last resort, and the only search of the three that walks inactive objects in the scene.
  const std::vector<SceneObject*> everywhere = FindObjects(objectName);
  if (!everywhere.empty()) return everywhere.front();
  Log().w("Not able to find: ", objectName);
  return nullptr;
}

std::vector<SceneObject*> GameobjectUtils::FindObjects(const std::string& objectName) {
  std::vector<SceneObject*> found;
  // Without a current scene the result is empty, not an error.
  if (!Scene::HasCurrent()) return found;
  Scene::Current().ForEachObject(
      [&](SceneObject& object) {
        if (object.Name() != objectName) return;
        Log().w("Found gameobject with the scene's search of all loaded objects ", GetInfo(object));
        found.push_back(&object);
      },
      true);
  return found;
}

std::string GameobjectUtils::GetInfo(const SceneObject& go) {
  std::string text = "Name:" + go.Name() + ", position:" + VectorText(go.Position()) + ", scale " +
                     VectorText(go.LocalScale()) + ", ID:" + std::to_string(go.Id()) + ", Componenets: ";
  for (const auto& component : go.Components()) {
    text += ", ";
    text += component->Type().Name();
  }
  // Recurses up to the root, adding one line per ancestor.
  if (const SceneObject* parent = go.Parent()) text += "\n|___" + GetInfo(*parent);
  return text;
}

void GameobjectUtils::Enable(const std::string& objectName, bool value) {
  SceneObject* found = FindObj(objectName);
  if (!found) {
    Log().d("Failed to find the ", objectName);
    return;
  }
  if (const auto& setInteractable = CurrentHooks().setInteractable) setInteractable(*found, value);
}

void GameobjectUtils::SetActive(const std::string& objectName, uint16_t value) {
  SceneObject* found = FindObj(objectName);
  if (!found) {
    Log().d("Failed to find the ", objectName);
    return;
  }
  found->SetActive(value != 0);
}

namespace DateTimeUtils {

int32_t ToUnixTime(std::chrono::system_clock::time_point date) {
  // The cast drops fractions towards zero: 1.9 seconds gives 1.
  return static_cast<int32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
}

int32_t UnixTimeNow() {
  return ToUnixTime(std::chrono::system_clock::now());
}

}  // namespace DateTimeUtils
}  // namespace nimbrel
