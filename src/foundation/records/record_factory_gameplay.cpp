#include "foundation/records/record_factory_groups.h"

#include "foundation/config/ai_config.h"
#include "foundation/config/battle_config.h"
#include "foundation/config/hangar_config.h"
#include "foundation/records/record_codec.h"

namespace nimbrel {

NIMBREL_BATTLE_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)
NIMBREL_AI_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)
NIMBREL_HANGAR_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)

}  // namespace nimbrel

namespace nimbrel::record_factory {

std::shared_ptr<MessageBase> CreateGameplayRecord(MsgType type) {
  switch (type) {
    NIMBREL_BATTLE_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_AI_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_HANGAR_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    default:
      return nullptr;
  }
}

}  // namespace nimbrel::record_factory
