#include "server/handler_table.h"

#include <stdexcept>
#include <string>

#include "foundation/records/client_records.h"
#include "server/server_context.h"
#include "server/server_session.h"

namespace nimbrel::server {

void HandlerTable::Add(MsgType type, Access access, Handle handle) {
  if (!entries.emplace(type, Entry{access, std::move(handle)}).second)
    throw std::logic_error("a second handler for " + std::string(MsgTypeName(type)));
}

void HandlerTable::OnDesignEvent(DesignEventHandle handle) {
  if (designEvents.empty()) {
    // The table is copied into the server, so the handler finds the list through the session's own.
    On<ReqDesignEvent>(Access::SignedIn, [](ServerSession& session, const ReqDesignEvent& event) {
      for (const auto& each : session.Context().handlers.DesignEventHandlers()) each(session, event.name);
    });
  }
  designEvents.push_back(std::move(handle));
}

const HandlerTable::Entry* HandlerTable::Find(MsgType type) const {
  const auto found = entries.find(type);
  return found == entries.end() ? nullptr : &found->second;
}

}  // namespace nimbrel::server
