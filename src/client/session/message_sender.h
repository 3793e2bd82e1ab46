#pragma once

#include <memory>

#include "client/net/client.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

/// Anything that sends a record to the server, by TCP or UDP, with or without first showing it to the
/// local handlers. The session is the one sender; the interface's event recording holds it as this.
class IMessageSender {
 public:
  virtual void Send(std::shared_ptr<MessageBase> message, ProtocolType protocolType,
                    bool skipLocalRouter) = 0;

 protected:
  ~IMessageSender() = default;
};

}  // namespace nimbrel
