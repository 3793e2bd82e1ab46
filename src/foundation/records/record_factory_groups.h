#pragma once
// The record factory is split by group of records, since making every record class in one file
// instantiates all their codecs at once and takes more memory to compile than a build job can spare.

#include <memory>

#include "foundation/records/message_base.h"

namespace nimbrel::record_factory {

std::shared_ptr<MessageBase> CreateClientRecord(MsgType type);
std::shared_ptr<MessageBase> CreateServerRecord(MsgType type);
std::shared_ptr<MessageBase> CreateSettingsRecord(MsgType type);
std::shared_ptr<MessageBase> CreateGameplayRecord(MsgType type);

}  // namespace nimbrel::record_factory

#define NIMBREL_CREATE_RECORD(record) \
  case MsgType::record:               \
    return std::make_shared<record>();
