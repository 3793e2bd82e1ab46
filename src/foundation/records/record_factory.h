#pragma once

#include <memory>

#include "foundation/records/message_base.h"

namespace nimbrel {

/// A new record of the class named like the member, with its defaults; nothing for a code that names
/// no record class.
std::shared_ptr<MessageBase> CreateRecord(MsgType type);

/// The size above which a whole message is sent gzip-wrapped, from the current game configuration.
int32_t GzipThreshold();

}  // namespace nimbrel
