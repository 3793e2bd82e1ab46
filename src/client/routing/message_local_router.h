#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/routing/message_local_handler.h"
#include "foundation/records/msg_type.h"

namespace nimbrel {

/// Hands each record the client sends (and each replayed record) to the local handlers before it
/// leaves, in the order the route table registered them: the interface's reactions to clicks, and the
/// battle's own score keeping of shots. Every matching handler sees every record; nothing ends a local
/// route. Runs on the thread that sends; the handlers take only records the main thread sends.
class MessageLocalRouter {
 public:
  using RouteTable = std::function<void(MessageLocalRouter& router)>;
  /// The game's table, set once at start-up by src/app/.
  static void SetRouteTable(RouteTable table);

  MessageLocalRouter();

  void Route(MessageLocalRequest& r);
  /// Only the route table calls it, while the router is being built.
  void AddRoute(std::optional<std::vector<MsgType>> kinds, std::shared_ptr<MessageLocalHandler> handler);

 private:
  struct Entry {
    std::shared_ptr<MessageLocalHandler> handler;
    std::optional<std::vector<MsgType>> kinds;
  };

  std::vector<Entry> handlers;
};

}  // namespace nimbrel
