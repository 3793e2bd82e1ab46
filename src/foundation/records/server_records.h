#pragma once
// The records the server sends to the client.

#include "foundation/records/message_base.h"

namespace nimbrel {

// X(record) for every record of this file.
#define NIMBREL_SERVER_RECORDS(X)

}  // namespace nimbrel
