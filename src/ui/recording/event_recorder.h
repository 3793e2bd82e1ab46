#pragma once

#include <memory>
#include <string>

#include "client/session/message_sender.h"
#include "foundation/log/logger.h"
#include "platform/core/event.h"
#include "platform/ui/events/pointer_event_data.h"
#include "ui/recording/pointer_event_type.h"

namespace nimbrel {

/// Tells the server what the player did in the interface. A click becomes an analytics event, which
/// the owner forwards as a design event (so the local handlers open and close their panels before it
/// leaves), and then a `ReqEvent` of the same name; a drag step becomes only a `ReqEventPointer`. The
/// server can send both records back to be played as input.
///
/// It keeps the session that was current when its control started; a recorder whose session has since
/// gone sends nothing.
class EventRecorder {
 public:
  explicit EventRecorder(std::weak_ptr<IMessageSender> messageSender);

  /// Raised with each click's event name. Adding and removing are safe from any thread.
  Event<const std::string&> OnAnalyticsEvent;

  /// A click on the named object.
  void Record(PointerEventType eventType, const std::string& gameObjectName);
  /// A pointer or drag event on the named object.
  void Record(PointerEventType eventType, const PointerEventData& eventData,
              const std::string& gameObjectName);

  /// A pixel coordinate as the record carries it: cut toward zero, 0 below zero, its low 16 bits.
  static uint16_t PixelOnWire(float coordinate);

 private:
  Logger Log = Logger::Get("EventRecorder");
  std::weak_ptr<IMessageSender> messageSender;
};

/// The recorder of a control that starts now: it sends through the current session, and its clicks
/// become design events of whichever session is current when they happen. Without a session, a
/// recorder that sends nothing.
std::unique_ptr<EventRecorder> MakeSessionRecorder();

}  // namespace nimbrel
