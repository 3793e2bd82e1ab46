#pragma once

#include <string>

#include "client/routing/routed_messages.h"
#include "foundation/log/logger.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace nimbrel {

/// Base of the local handlers: the interface's reactions to what the client itself sends, above all
/// the design events of clicks, which open and close panels while the same record goes on to the
/// server. Every local handler logs under one shared name.
class MessageLocalHandler {
 public:
  MessageLocalHandler() = default;
  virtual ~MessageLocalHandler() = default;
  MessageLocalHandler(const MessageLocalHandler&) = delete;
  MessageLocalHandler& operator=(const MessageLocalHandler&) = delete;

  virtual void Handle(MessageLocalRequest& req) { (void)req; }

 protected:
  /// Shows the pop-up panel with the message, translated.
  void HandlePopUp(const std::string& msg);

  Logger Log = Logger::Get("MessageLocalHandler");

 private:
  Ref<Component> popUpMessageText;
};

}  // namespace nimbrel
