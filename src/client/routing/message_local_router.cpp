/*
 * Keeps one process-wide route table behind a lock; each new router runs it to fill its own
 * handler list, which routing then walks in order.
 */
#include "client/routing/message_local_router.h"

#include <mutex>

namespace nimbrel {
namespace {

struct Tables {
  std::mutex lock;
  MessageLocalRouter::RouteTable table;
};

Tables& LocalTables() {
  static Tables tables;
  return tables;
}

}  // namespace

void MessageLocalRouter::SetRouteTable(RouteTable table) {
  std::lock_guard guard(LocalTables().lock);
  LocalTables().table = std::move(table);
}

MessageLocalRouter::MessageLocalRouter() {
  RouteTable table;
  {
    std::lock_guard guard(LocalTables().lock);
    // Copied so that the table runs after the lock is released; one that built another router
    // under it would lock the same mutex twice.
    table = LocalTables().table;
  }
  if (table) table(*this);
}

void MessageLocalRouter::AddRoute(std::optional<std::vector<MsgType>> kinds,
                                  std::shared_ptr<MessageLocalHandler> handler) {
  handlers.push_back(Entry{std::move(handler), std::move(kinds)});
}

void MessageLocalRouter::Route(MessageLocalRequest& r) {
  const MsgType kind = r.Message->msgType;
  for (const Entry& entry : handlers) {
    // No list takes every record, while an empty list takes none.
    if (!entry.kinds) {
      entry.handler->Handle(r);
      continue;
    }
    for (MsgType listed : *entry.kinds) {
      // The loop goes on after a match: a list holding both ReqLog and ReqAll handles a ReqLog
      // record twice.
      if (listed == kind || listed == MsgType::ReqAll) entry.handler->Handle(r);
    }
  }
}

}  // namespace nimbrel
