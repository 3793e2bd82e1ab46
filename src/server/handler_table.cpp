/*
 * Keeps one handler per record type and one per design-event name. A duplicate throws and leaves
 * the first in place, while an unknown type gives null and an unknown event is ignored.
 */
#include "server/handler_table.h"

#include <stdexcept>
#include <string>

namespace nimbrel::server {

void HandlerTable::Add(MsgType type, Access access, Handle handle) {
  if (!entries.emplace(type, Entry{access, std::move(handle)}).second)
    throw std::logic_error("a second handler for " + std::string(MsgTypeName(type)));
}

void HandlerTable::OnDesignEvent(const std::string& name, DesignEventHandle handle) {
  if (!designEvents) {
    designEvents = std::make_shared<std::map<std::string, DesignEventHandle, std::less<>>>();
    // The record handler is added once, with the first name. It shares the map instead of copying
    // it, so names added later are found too.
    On<ReqDesignEvent>(Access::SignedIn,
                       [events = designEvents](ServerSession& session, const ReqDesignEvent& event) {
                         const auto found = events->find(event.name);
                         if (found != events->end()) found->second(session, event);
                       });
  }
  if (!designEvents->emplace(name, std::move(handle)).second)
    throw std::logic_error("a second handler for the design event " + name);
}

const HandlerTable::Entry* HandlerTable::Find(MsgType type) const {
  const auto found = entries.find(type);
  return found == entries.end() ? nullptr : &found->second;
}

}  // namespace nimbrel::server
