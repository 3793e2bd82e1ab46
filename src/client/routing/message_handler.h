#pragma once

#include <memory>

#include "client/routing/routed_messages.h"
#include "foundation/config/game_config.h"

namespace nimbrel {

/// Base of the handlers of the server's records. Each is made once per session by the route table,
/// with the game configuration the session was built with; later pushes of the configuration do not
/// reach it here (read ConfigProvider or the session for the current one). A handler tests the record's
/// kind itself and ignores the kinds it does not serve.
class MessageHandler {
 public:
  explicit MessageHandler(std::shared_ptr<GameConfigClass> config) : config(std::move(config)) {}
  virtual ~MessageHandler() = default;
  MessageHandler(const MessageHandler&) = delete;
  MessageHandler& operator=(const MessageHandler&) = delete;

  virtual void Handle(MessageResponse& res) { (void)res; }

 protected:
  std::shared_ptr<GameConfigClass> config;
};

}  // namespace nimbrel
