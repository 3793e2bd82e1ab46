#include "foundation/records/record_factory.h"

#include "foundation/config/ai_config.h"
#include "foundation/config/asset_config.h"
#include "foundation/config/battle_config.h"
#include "foundation/config/foundation_config.h"
#include "foundation/config/game_config.h"
#include "foundation/config/hangar_config.h"
#include "foundation/config/presentation_config.h"
#include "foundation/config/session_config.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"

namespace nimbrel {

std::shared_ptr<MessageBase> CreateRecord(MsgType type) {
  switch (type) {
#define NIMBREL_CREATE_RECORD(record) \
  case MsgType::record:               \
    return std::make_shared<record>();
    NIMBREL_CLIENT_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_SERVER_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_GAME_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_FOUNDATION_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_PRESENTATION_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_SESSION_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_ASSET_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_BATTLE_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_AI_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
    NIMBREL_HANGAR_CONFIG_RECORDS(NIMBREL_CREATE_RECORD)
#undef NIMBREL_CREATE_RECORD
    default:
      return nullptr;
  }
}

int32_t GzipThreshold() {
  const std::shared_ptr<GameConfigClass> config = ConfigProvider::GetGameConfig();
  if (config->Connection) return config->Connection->MinMessageSizeToGzip;
  // A server tree whose connection settings did not decode must not stop the client sending.
  static const int32_t builtIn = ConnectionClass().MinMessageSizeToGzip;
  return builtIn;
}

}  // namespace nimbrel
