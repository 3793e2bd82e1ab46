#include "foundation/records/record_factory_groups.h"

#include "foundation/config/asset_config.h"
#include "foundation/config/foundation_config.h"
#include "foundation/config/game_config.h"
#include "foundation/config/presentation_config.h"
#include "foundation/config/session_config.h"
#include "foundation/records/record_codec.h"

namespace nimbrel {

NIMBREL_GAME_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)
NIMBREL_FOUNDATION_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)
NIMBREL_PRESENTATION_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)
NIMBREL_SESSION_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)
NIMBREL_ASSET_CONFIG_RECORDS(NIMBREL_INSTANTIATE_RECORD)

}  // namespace nimbrel

namespace nimbrel::record_factory {

std::shared_ptr<MessageBase> CreateSettingsRecord(MsgType type) {
  switch (type) {
    NIMBREL_GAME_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_FOUNDATION_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_PRESENTATION_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_SESSION_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_ASSET_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    default:
      return nullptr;
  }
}

}  // namespace nimbrel::record_factory
