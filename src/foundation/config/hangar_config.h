#pragma once

#include "foundation/records/message_base.h"

namespace nimbrel {

// X(record) for every record of this file.
#define NIMBREL_HANGAR_CONFIG_RECORDS(X)

}  // namespace nimbrel
