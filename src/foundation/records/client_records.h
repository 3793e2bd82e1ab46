#pragma once
// The records the client sends to the server.

#include <string>

#include "foundation/records/message_base.h"

namespace nimbrel {

/// A design event: a click, a screen reached, a measured value. A value of 0 means none.
struct ReqDesignEvent : Message<ReqDesignEvent, MsgType::ReqDesignEvent> {
  std::string name;
  int32_t value = 0;
  NIMBREL_FIELDS(name, value)
};

/// Asks the server for a `ResPing`; the watchdog counts the answers.
struct ReqPing : Message<ReqPing, MsgType::ReqPing> {};

// X(record) for every record of this file.
#define NIMBREL_CLIENT_RECORDS(X) \
  X(ReqDesignEvent)               \
  X(ReqPing)

}  // namespace nimbrel
