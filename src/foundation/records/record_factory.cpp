#include "foundation/records/record_factory.h"

#include "foundation/config/game_config.h"
#include "foundation/records/record_factory_groups.h"

namespace nimbrel {

std::shared_ptr<MessageBase> CreateRecord(MsgType type) {
  for (auto create : {record_factory::CreateClientRecord, record_factory::CreateServerRecord,
                      record_factory::CreateSettingsRecord, record_factory::CreateGameplayRecord}) {
    if (auto record = create(type)) return record;
  }
  return nullptr;
}

int32_t GzipThreshold() {
  const std::shared_ptr<GameConfigClass> config = ConfigProvider::GetGameConfig();
  if (config->Connection) return config->Connection->MinMessageSizeToGzip;
  // A server tree whose connection settings did not decode must not stop the client sending.
  static const int32_t builtIn = ConnectionClass().MinMessageSizeToGzip;
  return builtIn;
}

}  // namespace nimbrel
