/*
 * Handles the settings records of a signed-in pilot and the clicks that ask for them. Clicks only
 * make the server request data; the values arrive later as records of their own, which the
 * registered handlers hold within range and write to the session's user record. A rename also goes
 * through the account store off the network thread, and the user record changes only once that has
 * succeeded.
 */
#include "server/settings/settings_conversation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "server/account_store.h"
#include "server/handler_table.h"
#include "server/pilot_record.h"
#include "server/server_clock.h"
#include "server/server_context.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

constexpr const char* kSaveClick = "PointerClick_SettingsSaveButton";
constexpr const char* kUsernameClick = "PointerClick_SelectUsernameDialogOk";
// What the name field shows after the server's verdict; the client translates it.
constexpr const char* kNameChanged = "Your username has been changed.";
constexpr const char* kNameInvalid = "A username has 4 to 12 letters, digits or _.";
constexpr const char* kNameTaken = "This username is taken.";
constexpr const char* kNoChangesLeft = "You can not change your username anymore.";
// The whole name, as the built-in rule counts it.
constexpr size_t kShortestName = 4;
constexpr size_t kLongestName = 12;

/// The characters of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::u32string> Characters(const std::string& text) {
  std::u32string characters;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte tell how many bytes the character takes: 0xD9 >> 5 is 6, so
    // two. A continuation byte in this place gives 0 and ends the decoding.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // Checked before the inner loop, which would otherwise read past the end of a text cut off in
    // the middle of a character.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask keeps the payload bits of the first byte, and each further byte adds six. For 0xD9
    // 0x85 the mask is 0x1F, leaving 0x19; shifted by six that is 0x640, and with 0x05 it becomes
    // U+0645, an Arabic letter.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    characters.push_back(code);
    i += length;
  }
  return characters;
}

/// Latin letters, digits, '_' and the Arabic block, 4 to 12 of them and within the configured lengths.
bool ValidUsername(const std::string& name, const UsernameValidation& rules) {
  const auto characters = Characters(name);
  if (!characters) return false;
  const size_t count = characters->size();
  // The configuration can only narrow the built-in range: a minimum of 2 still means 4, and 6
  // means 6. Negative values become 0 before the cast, which would otherwise turn them into huge
  // sizes.
  const size_t shortest =
      std::max(kShortestName, static_cast<size_t>(std::max(rules.UsernameLengthValidationMin, 0)));
  // A maximum of 20 still means 12. One of 0 or less leaves no valid length, so every name is
  // refused.
  const size_t longest =
      std::min(kLongestName, static_cast<size_t>(std::max(rules.UsernameLengthValidationMax, 0)));
  if (count < shortest || count > longest) return false;
  return std::all_of(characters->begin(), characters->end(), [](char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_' ||
           (c >= 0x0600 && c <= 0x06FF);
  });
}
constexpr int32_t kLowestLevel = 0;
constexpr int32_t kHighestLevel = 5;

/// A volume the client sent, held within 0 to 1; one that is not a number keeps the stored one.
float Volume(float sent, float stored) {
  // Infinities also keep the stored value; a finite 1.7 becomes 1.
  return std::isfinite(sent) ? std::clamp(sent, 0.0f, 1.0f) : stored;
}

int32_t Level(uint16_t sent) {
  return std::clamp(static_cast<int32_t>(sent), kLowestLevel, kHighestLevel);
}

// The user pointer is set at sign-in, and the handler is registered for signed-in sessions only,
// so it can be used here without a check.
void SaveSettings(ServerSession& session, const ReqSettingsSave& settings) {
  auto& user = *session.pilot.user;
  user.SettingMusicVolume = Volume(settings.musicVolume, user.SettingMusicVolume);
  user.SettingSFXVolume = Volume(settings.sfxVolume, user.SettingSFXVolume);
  user.SettingQualityLevel = Level(settings.qualityLevel);
  user.SettingResolutionLevel = Level(settings.resolutionLevel);
  user.SettingTouchSensitivity = Level(settings.touchSensitivity);
  StoreAndPushUser(session);
}

void SetLanguage(ServerSession& session, const ReqUserSetLanguage& request) {
  // The game speaks English and Arabic; any other language is Arabic, as the settings dialog shows it.
  session.pilot.user->SettingLanguage =
      request.language == SystemLanguage::English ? SystemLanguage::English : SystemLanguage::Arabic;
  // Stays empty unless the client asked for a restart.
  Continuation restart;
  if (request.restartGame) restart = [](ServerSession& s) { s.Send(std::make_shared<ResUserRestartGame>()); };
  StoreAndPushUser(session, restart);
}

void Verdict(ServerSession& session, ResultCode code, const char* text) {
  auto verdict = std::make_shared<ResUserSetUsernameResult>();
  verdict->resultCode = static_cast<uint16_t>(code);
  verdict->errorDetails = "";
  verdict->result = text;
  session.Send(verdict);
}

void SetUsername(ServerSession& session, const ReqUserSetUsername& request) {
  const GameConfigClass& game = *session.Context().config;
  auto& user = *session.pilot.user;
  // Without this section no change is allowed. With a limit of 1, a count of 0 passes and a count
  // of 1 is refused.
  const int32_t allowed = game.ChangeUsernameConfig ? game.ChangeUsernameConfig->AllowedChangeTimes : 0;
  if (user.UsernameChangedTimes >= allowed)
    return Verdict(session, ResultCode::USERNAME_INVALID, kNoChangesLeft);
  const UsernameValidation rules = game.Username ? *game.Username : UsernameValidation();
  if (!ValidUsername(request.username, rules))
    return Verdict(session, ResultCode::USERNAME_INVALID, kNameInvalid);
  // The work runs off the network thread, so it takes copies of the account id and the name and
  // leaves the session alone. The continuation gets the session back as its argument.
  session.RunBlocking([&accounts = session.Context().accounts, id = session.pilot.accountId,
                       name = request.username]() -> Continuation {
    const AccountStore::Rename outcome = accounts.SetUsername(id, name);
    return [outcome, name](ServerSession& s) {
      // Any outcome but Renamed ends here, so a refused name does not use up one of the pilot's
      // changes.
      if (outcome != AccountStore::Rename::Renamed) return Verdict(s, ResultCode::USERNAME_TAKEN, kNameTaken);
      s.pilot.username = name;
      ++s.pilot.user->UsernameChangedTimes;
      Verdict(s, ResultCode::OK, kNameChanged);
      StoreAndPushUser(s);
    };
  });
}

}  // namespace

void AddSettingsHandlers(HandlerTable& table) {
  table.On<ReqSettingsSave>(HandlerTable::Access::SignedIn, SaveSettings);
  table.On<ReqUserSetLanguage>(HandlerTable::Access::SignedIn, SetLanguage);
  table.On<ReqUserSetUsername>(HandlerTable::Access::SignedIn, SetUsername);
}

bool HandleSettingsClick(ServerSession& session, const std::string& eventName) {
  if (eventName == kSaveClick) {
    session.Send(std::make_shared<ResSettingsSaveStart>());
  } else if (eventName == kUsernameClick) {
    session.Send(std::make_shared<ResUserSetUsernameStart>());
  } else {
    // Nothing was sent, so the caller can offer the event to other handlers.
    return false;
  }
  return true;
}

}  // namespace nimbrel::server
