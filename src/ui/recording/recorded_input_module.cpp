/*
 * Replays records that arrive on the session's connection as pointer events on scene objects.
 * OnStart subscribes HandleOnMessage, which passes on two kinds of record and ignores the rest.
 * Each kind has its own method, which finds the target by name through GetTargetObject and then
 * executes the event on it. Both share the targets kept in gameObjects.
 */
#include "ui/recording/recorded_input_module.h"

#include <cmath>

#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/records/msg_type.h"
#include "platform/scene/scene.h"
#include "ui/recording/pointer_event_type.h"

namespace nimbrel {

void RecordedInputModule::OnStart() {
  // The session is looked up only here, so a module that starts before there is one stays
  // unsubscribed.
  GameInstance* session = Instance::Get();
  if (!session) {
    Log.w("There is no session whose records to replay");
    return;
  }
  // Tied to the module: the subscription goes with it when its scene does.
  messages = session->Client().OnMessage.Subscribe(
      [this](const std::shared_ptr<TcpConnection>&, const std::shared_ptr<MessageBase>& message) {
        HandleOnMessage(message);
      });
}

void RecordedInputModule::HandleOnMessage(const std::shared_ptr<MessageBase>& message) {
  if (!message) return;
  // The kind is told by the record's class and not by its msgType; the connection's other messages
  // end at the check below.
  const auto* pointer = dynamic_cast<const ReqEventPointer*>(message.get());
  const auto* click = dynamic_cast<const ReqEvent*>(message.get());
  if (!pointer && !click) return;
  Log.d("Received Message of type: ", MsgTypeName(message->msgType), ":", ToJsonText(*message));
  if (pointer) {
    ProcessReqPointerEvent(*pointer);
  } else {
    ProcessReqEvent(*click);
  }
}

int RecordedInputModule::PointerIdOf(float recorded) {
  // The id comes from the server: one that no integer holds (or not a number) replays as the first pointer.
  constexpr float kBeyondInt = 2147483648.0f;
  // The range is checked before the cast because converting a float that int cannot hold is
  // undefined. 3.7 gives 3, -1 gives -1 and 3e9 gives 0.
  if (!(recorded > -kBeyondInt && recorded < kBeyondInt)) return 0;
  return static_cast<int>(recorded);
}

void RecordedInputModule::ProcessReqPointerEvent(const ReqEventPointer& record) {
  PointerEventData data = NewPointerData();
  data.position = glm::vec2(static_cast<float>(record.positionX), static_cast<float>(record.positionY));
  data.pointerId = PointerIdOf(record.pointerId);
  SceneObject* target = GetTargetObject(record.gameObjectName);
  if (!target) {
    WarnNotFound(record.gameObjectName, record.eventId);
    return;
  }
  // Other event numbers, such as BeginDrag (13), are dropped without a warning, even though their
  // target was found.
  switch (static_cast<PointerEventType>(record.eventId)) {
    case PointerEventType::Drag:
      Execute(*target, PointerEventKind::Drag, data);
      break;
    case PointerEventType::PointerDown:
      Execute(*target, PointerEventKind::PointerDown, data);
      break;
    case PointerEventType::EndDrag:
      Execute(*target, PointerEventKind::EndDrag, data);
      break;
    default:
      break;
  }
}

void RecordedInputModule::ProcessReqEvent(const ReqEvent& record) {
  SceneObject* target = GetTargetObject(record.gameObjectName);
  if (!target) {
    WarnNotFound(record.gameObjectName, record.eventId);
    return;
  }
  // Position and pointer id stay as NewPointerData made them; this path copies neither from the
  // record.
  PointerEventData data = NewPointerData();
  Execute(*target, PointerEventKind::PointerClick, data);
}

SceneObject* RecordedInputModule::GetTargetObject(const std::string& name) {
  if (const auto kept = gameObjects.find(name); kept != gameObjects.end()) return kept->second.Get();
  SceneObject* found = GetScene().Find(name);
  // Only a hit is kept, so a name not found now is searched for again at the next record and can
  // match an object that appears later.
  if (found) gameObjects.emplace(name, Ref<SceneObject>(found));
  return found;
}

void RecordedInputModule::WarnNotFound(const std::string& name, uint16_t eventId) {
  Log.w("Failed to find target game object ", name, " to handle recorded event ",
        PointerEventTypeName(eventId));
}

}  // namespace nimbrel
