#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/routing/message_handler.h"
#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "foundation/records/msg_type.h"

namespace nimbrel {

/// Hands each record the server sends (and each replayed record) to the server-record handlers, in the
/// order the route table registered them, after replacing the translatable texts of the few kinds that
/// carry them. A handler takes the kinds it was registered with; ReqAll among them matches every
/// record, and a handler registered without a list takes everything. A handler can end the route, and
/// the handlers behind it never see the record. Each session builds one; its table never changes.
/// Main thread only.
class MessageRouter {
 public:
  /// Registers the game's server-record handlers on a new router, in dispatch order.
  using RouteTable = std::function<void(MessageRouter& router)>;
  /// The game's table, set once at start-up by src/app/.
  static void SetRouteTable(RouteTable table);

  explicit MessageRouter(std::shared_ptr<GameConfigClass> config);

  void Route(MessageResponse& r);

  /// Appends a handler with the kinds it takes, or with no list for every record. Only the route table
  /// calls it, while the router is being built.
  void AddRoute(std::optional<std::vector<MsgType>> kinds, std::shared_ptr<MessageHandler> handler);
  /// The configuration every handler is made with.
  const std::shared_ptr<GameConfigClass>& Config() const { return config; }

 private:
  struct Entry {
    std::shared_ptr<MessageHandler> handler;
    std::optional<std::vector<MsgType>> kinds;
  };

  void Translate(MessageBase& msg);

  Logger Log = Logger::Get("MessageRouter (Client)");
  std::shared_ptr<GameConfigClass> config;
  std::vector<Entry> handlers;
  std::vector<MsgType> translateList;
};

}  // namespace nimbrel
