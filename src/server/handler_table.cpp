#include "server/handler_table.h"

#include <stdexcept>
#include <string>

namespace nimbrel::server {

void HandlerTable::Add(MsgType type, Access access, Handle handle) {
  if (!entries.emplace(type, Entry{access, std::move(handle)}).second)
    throw std::logic_error("a second handler for " + std::string(MsgTypeName(type)));
}

const HandlerTable::Entry* HandlerTable::Find(MsgType type) const {
  const auto found = entries.find(type);
  return found == entries.end() ? nullptr : &found->second;
}

}  // namespace nimbrel::server
