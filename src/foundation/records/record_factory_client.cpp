#include "foundation/records/record_factory_groups.h"

#include "foundation/records/client_records.h"
#include "foundation/records/record_codec.h"

namespace nimbrel {

NIMBREL_CLIENT_RECORDS(NIMBREL_INSTANTIATE_RECORD)

}  // namespace nimbrel

namespace nimbrel::record_factory {

std::shared_ptr<MessageBase> CreateClientRecord(MsgType type) {
  switch (type) {
    NIMBREL_CLIENT_RECORDS(NIMBREL_CREATE_RECORD)
    default:
      return nullptr;
  }
}

}  // namespace nimbrel::record_factory
