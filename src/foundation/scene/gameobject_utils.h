#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/log/logger.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

/// Turns the object names that the server uses in its commands (show, hide, enable, highlight,
/// rename) into scene objects: the registry first, then ever wider searches of the scene, each
/// warning that the registry did not know the name. Applies the two simplest commands, activation
/// and button enabling. No lookup throws: a name that nothing matches gives null.
class GameobjectUtils {
 public:
  /// What button enabling needs from the interface above: the interactable flag of an object's
  /// recording button (left alone when it has none). The session fills it at start.
  struct Hooks {
    std::function<void(SceneObject& object, bool interactable)> setInteractable;
  };
  static void SetHooks(Hooks hooks);

  static Logger& Log();

  /// The registry's object, else the first active object of that name, else the first of any.
  static SceneObject* FindObj(const std::string& objectName);
  /// Every object of that name, active or not, in the scene's order.
  static std::vector<SceneObject*> FindObjects(const std::string& objectName);
  /// The object and its ancestors: name, world position, local scale, id and component classes.
  static std::string GetInfo(const SceneObject& go);
  static void Enable(const std::string& objectName, bool value);
  /// Activates for any value but 0.
  static void SetActive(const std::string& objectName, uint16_t value);

 private:
  static Hooks& CurrentHooks();
};

/// Seconds since 1970-01-01 00:00 universal time. Nothing in the game calls them.
namespace DateTimeUtils {
int32_t ToUnixTime(std::chrono::system_clock::time_point date);
int32_t UnixTimeNow();
}  // namespace DateTimeUtils

}  // namespace nimbrel
