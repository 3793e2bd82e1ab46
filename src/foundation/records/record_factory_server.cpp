#include "foundation/records/record_factory_groups.h"

#include "foundation/records/server_records.h"

namespace nimbrel::record_factory {

std::shared_ptr<MessageBase> CreateServerRecord(MsgType type) {
  switch (type) {
    NIMBREL_SERVER_RECORDS(NIMBREL_CREATE_RECORD)
    default:
      return nullptr;
  }
}

}  // namespace nimbrel::record_factory
