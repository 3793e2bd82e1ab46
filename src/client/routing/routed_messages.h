#pragma once
// A record on its way through one of the session's routers, together with the session it belongs to.

#include <memory>

#include "foundation/records/message_base.h"

namespace nimbrel {

class GameInstance;

/// One server record (or replayed record) being offered to the server-record handlers. A handler that
/// takes the record over ends the route, and the handlers behind it never see the record.
class MessageResponse {
 public:
  MessageResponse(nimbrel::GameInstance& gameInstance, std::shared_ptr<MessageBase> message)
      : GameInstance(gameInstance), Message(std::move(message)) {}

  bool Handled() const { return handled; }
  void End() { handled = true; }

  /// The record as the given kind, or null when it is another.
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(Message.get());
  }

  nimbrel::GameInstance& GameInstance;
  const std::shared_ptr<MessageBase> Message;

 private:
  bool handled = false;
};

/// One record the client is about to send (or is replaying), offered to the local handlers so that the
/// interface reacts to it before it leaves.
class MessageLocalRequest {
 public:
  MessageLocalRequest(nimbrel::GameInstance& gameInstance, std::shared_ptr<MessageBase> message)
      : GameInstance(gameInstance), Message(std::move(message)) {}

  template <class T>
  T* As() const {
    return dynamic_cast<T*>(Message.get());
  }

  nimbrel::GameInstance& GameInstance;
  const std::shared_ptr<MessageBase> Message;
};

}  // namespace nimbrel
