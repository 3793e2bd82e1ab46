/*
 * Turns pointer events on named objects into records sent over TCP through a weakly held session.
 * The overload that takes only a name raises OnAnalyticsEvent before it sends, while the one with
 * pointer data just sends. MakeSessionRecorder ties that event to the session's design events.
 */
#include "ui/recording/event_recorder.h"

#include <cmath>

#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"

namespace nimbrel {

EventRecorder::EventRecorder(std::weak_ptr<IMessageSender> messageSender)
    : messageSender(std::move(messageSender)) {}

void EventRecorder::Record(PointerEventType eventType, const std::string& gameObjectName) {
  const std::string name = UiEventName(eventType, gameObjectName);
  OnAnalyticsEvent.Raise(name);
  auto record = std::make_shared<ReqEvent>();
  record->eventName = name;
  record->gameObjectName = gameObjectName;
  if (const auto sender = messageSender.lock()) sender->Send(record, ProtocolType::Tcp, false);
}

void EventRecorder::Record(PointerEventType eventType, const PointerEventData& eventData,
                           const std::string& gameObjectName) {
  Log.d("Pointer id is ", eventData.pointerId);
  auto record = std::make_shared<ReqEventPointer>();
  record->eventId = static_cast<uint16_t>(eventType);
  record->gameObjectName = gameObjectName;
  record->pointerId = static_cast<float>(eventData.pointerId);
  record->positionX = PixelOnWire(eventData.position.x);
  record->positionY = PixelOnWire(eventData.position.y);
  if (const auto sender = messageSender.lock()) sender->Send(record, ProtocolType::Tcp, false);
}

uint16_t EventRecorder::PixelOnWire(float coordinate) {
  // The pixel is cut toward zero into an unsigned 32-bit number, of which the record keeps 16 bits.
  constexpr float kLargest = 4294967295.0f;
  // The comparison is negated so that NaN, which fails it, also gives 0.
  if (!(coordinate > 0)) return 0;
  // As a float the limit rounds up to 4294967296, so any value below it fits uint32_t; casting a
  // larger one would be undefined.
  const uint32_t whole = coordinate >= kLargest ? UINT32_MAX : static_cast<uint32_t>(std::trunc(coordinate));
  // 70000.9 was cut to 70000 and leaves here as 70000 - 65536 = 4464.
  return static_cast<uint16_t>(whole & 0xFFFFu);
}

std::unique_ptr<EventRecorder> MakeSessionRecorder() {
  std::weak_ptr<IMessageSender> sender;
  // The weak reference does not prolong the session's life; left empty, it makes lock() give null
  // and Record skip the send.
  if (GameInstance* session = Instance::Get()) sender = session->weak_from_this();
  auto recorder = std::make_unique<EventRecorder>(sender);
  recorder->OnAnalyticsEvent.Add([](const std::string& name) {
    if (GameInstance* current = Instance::Get()) current->DesignEvent(name, 0);
  });
  return recorder;
}

}  // namespace nimbrel
