#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/log/logger.h"
#include "foundation/records/message_base.h"
#include "platform/core/event.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/events/input_module.h"

namespace nimbrel {

class TcpConnection;
struct ReqEvent;
struct ReqEventPointer;

/// Plays the interface records that the server sends back as if the player were acting: a `ReqEvent`
/// clicks the named object, a `ReqEventPointer` delivers a pointer-down, a drag step or the end of a
/// drag to it. It sits on each scene's event system beside the pointer module and listens to the
/// connection itself, so it sees what the server sends and not a recorded session that the session
/// replays through its routers. Later end-to-end tests drive the game this way.
///
/// A target is found by name among the active objects once and then kept: a kept target that has been
/// destroyed drops its events with a warning, even if another object of that name appears.
class RecordedInputModule : public BaseInputModule {
 public:
  void HandleOnMessage(const std::shared_ptr<MessageBase>& message);
  /// The kept or found object of that name, or null.
  SceneObject* GetTargetObject(const std::string& name);
  /// The replayed pointer's id: the recorded one cut toward zero, 0 for one that no integer holds.
  static int PointerIdOf(float recorded);

  NIMBREL_COMPONENT(RecordedInputModule, BaseInputModule)

 protected:
  void OnStart() override;

 private:
  void ProcessReqPointerEvent(const ReqEventPointer& record);
  void ProcessReqEvent(const ReqEvent& record);
  void WarnNotFound(const std::string& name, uint16_t eventId);

  Logger Log = Logger::Get("RecordedInputModule");
  std::map<std::string, Ref<SceneObject>, std::less<>> gameObjects;
  Subscription messages;
};

}  // namespace nimbrel
