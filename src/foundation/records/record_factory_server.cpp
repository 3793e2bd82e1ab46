#include "foundation/records/record_factory_groups.h"

#include "foundation/records/record_codec.h"
#include "foundation/records/server_records.h"

namespace nimbrel {

NIMBREL_SERVER_RECORDS(NIMBREL_INSTANTIATE_RECORD)

}  // namespace nimbrel

namespace nimbrel::record_factory {

std::shared_ptr<MessageBase> CreateServerRecord(MsgType type) {
  switch (type) {
    NIMBREL_SERVER_RECORDS(NIMBREL_CREATE_RECORD)
    default:
      return nullptr;
  }
}

}  // namespace nimbrel::record_factory
