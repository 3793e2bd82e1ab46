#include "server/settings/settings_conversation.h"

#include <algorithm>
#include <cmath>

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "server/account_store.h"
#include "server/handler_table.h"
#include "server/server_clock.h"
#include "server/server_context.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

constexpr const char* kSaveClick = "PointerClick_SettingsSaveButton";
constexpr int32_t kLowestLevel = 0;
constexpr int32_t kHighestLevel = 5;

/// A volume the client sent, held within 0 to 1; one that is not a number keeps the stored one.
float Volume(float sent, float stored) {
  return std::isfinite(sent) ? std::clamp(sent, 0.0f, 1.0f) : stored;
}

int32_t Level(uint16_t sent) {
  return std::clamp(static_cast<int32_t>(sent), kLowestLevel, kHighestLevel);
}

/// Stores the pilot's record and pushes it back, then runs `after`.
void StoreAndPush(ServerSession& session, Continuation after = {}) {
  auto& user = *session.pilot.user;
  user.ServerTime = session.Context().clock.Seconds();
  auto copy = std::static_pointer_cast<UserConfigClass>(user.Clone());
  session.RunBlocking([&accounts = session.Context().accounts, id = session.pilot.accountId, copy,
                       after = std::move(after)]() -> Continuation {
    accounts.Update(id, *copy);
    return [copy, after](ServerSession& s) {
      auto push = std::make_shared<ResUserSetUserConfig>();
      push->config = copy;
      s.Send(push);
      if (after) after(s);
    };
  });
}

void SaveSettings(ServerSession& session, const ReqSettingsSave& settings) {
  auto& user = *session.pilot.user;
  user.SettingMusicVolume = Volume(settings.musicVolume, user.SettingMusicVolume);
  user.SettingSFXVolume = Volume(settings.sfxVolume, user.SettingSFXVolume);
  user.SettingQualityLevel = Level(settings.qualityLevel);
  user.SettingResolutionLevel = Level(settings.resolutionLevel);
  user.SettingTouchSensitivity = Level(settings.touchSensitivity);
  StoreAndPush(session);
}

void SetLanguage(ServerSession& session, const ReqUserSetLanguage& request) {
  // The game speaks English and Arabic; any other language is Arabic, as the settings dialog shows it.
  session.pilot.user->SettingLanguage =
      request.language == SystemLanguage::English ? SystemLanguage::English : SystemLanguage::Arabic;
  Continuation restart;
  if (request.restartGame) restart = [](ServerSession& s) { s.Send(std::make_shared<ResUserRestartGame>()); };
  StoreAndPush(session, restart);
}

}  // namespace

void AddSettingsHandlers(HandlerTable& table) {
  table.On<ReqSettingsSave>(HandlerTable::Access::SignedIn, SaveSettings);
  table.On<ReqUserSetLanguage>(HandlerTable::Access::SignedIn, SetLanguage);
}

bool HandleSettingsClick(ServerSession& session, const std::string& eventName) {
  if (eventName != kSaveClick) return false;
  session.Send(std::make_shared<ResSettingsSaveStart>());
  return true;
}

}  // namespace nimbrel::server
