/*
 * Drives a server over loopback through a pilot's settings, language and name changes. SignedIn
 * takes a client through hello, registration and the two configuration pushes, and the tests then
 * send one request at a time and read what it brings back. NextOf drops the records it passes
 * over, so expectations have to follow the order in which the server sends. Settings are checked
 * twice, once in the push that follows the save and once after a second StartServer, signed in
 * with the same account.
 */
#include <gtest/gtest.h>

#include "foundation/records/client_records.h"
#include "server_fixture.h"

namespace nimbrel::server {
namespace {

/// The next record of that kind, passing over the hangar's other commands.
template <class Record>
std::shared_ptr<Record> NextOf(TestClient& client) {
  // The bound ends the search when the server keeps sending other kinds; when it sends nothing at
  // all, Next itself throws. A record passed over is gone, unlike with Next<Record>, which takes
  // the first record that is no spoken line and throws if its kind is wrong.
  for (int passed = 0; passed < 64; ++passed) {
    if (auto record = std::dynamic_pointer_cast<Record>(client.Next())) return record;
  }
  throw std::runtime_error("no " + std::string(MsgTypeName(Record::kType)) + " came");
}

/// Signs a pilot in (a new one without an id) and answers the pushes; gives back the account and record.
std::pair<ReqUserSignIn, std::shared_ptr<UserConfigClass>> SignedIn(TestClient& client,
                                                                    ReqUserSignIn account = {}) {
  ReqHello hello;
  hello.buildNumber = "10621";
  client.Send(hello);
  NextOf<ResUserStartSignIn>(client);
  // Only an account without an id registers. A caller that passes the account of an earlier run
  // skips this and signs in with the stored id and password.
  if (account._id.empty()) {
    ReqUserRegister registration;
    registration.systemInfo = std::make_shared<UserSystemInfo>();
    registration.systemInfo->systemLanguage = SystemLanguage::English;
    client.Send(registration);
    const auto made = NextOf<ResUserRegister>(client);
    account._id = made->_id;
    account.password = made->password;
  }
  client.Send(account);
  EXPECT_EQ(NextOf<ResUserSignIn>(client)->responseCode, 0);
  // The user configuration is pushed only after the game configuration has been answered, so these
  // two replies cannot be swapped or left out.
  NextOf<ResUserSetGameConfig>(client);
  client.Send(ReqUserSetGameConfigResult());
  auto user = NextOf<ResUserSetUserConfig>(client)->config;
  client.Send(ReqUserSetUserConfigResult());
  // The account goes back with the id and password filled in, which lets a test sign the same
  // pilot in after a restart.
  return {account, user};
}

TEST_F(ServerTest, StoresTheCheckedSettingsAndRestartsIntoANewLanguageAcrossRuns) {
  StartServer();
  auto client = Connect();
  auto [account, user] = SignedIn(*client);
  EXPECT_EQ(user->SettingLanguage, SystemLanguage::English);

  ReqSettingsSave save;
  // Two of the five values lie outside their range and come back at its upper end, 1.7 as 1.0 and
  // 9 as 5. The other three must pass unchanged. 0.25 has an exact binary form, so comparing it
  // with EXPECT_EQ is sound.
  save.musicVolume = 1.7f;
  save.sfxVolume = 0.25f;
  save.qualityLevel = 9;
  save.resolutionLevel = 2;
  save.touchSensitivity = 3;
  client->Send(save);
  auto stored = NextOf<ResUserSetUserConfig>(*client)->config;
  EXPECT_EQ(stored->SettingMusicVolume, 1.0f) << "held to a volume";
  EXPECT_EQ(stored->SettingSFXVolume, 0.25f);
  EXPECT_EQ(stored->SettingQualityLevel, 5) << "held to the highest level";
  EXPECT_EQ(stored->SettingResolutionLevel, 2);
  EXPECT_EQ(stored->SettingTouchSensitivity, 3);

  ReqUserSetLanguage language;
  language.language = SystemLanguage::French;
  language.restartGame = true;
  client->Send(language);
  EXPECT_EQ(NextOf<ResUserSetUserConfig>(*client)->config->SettingLanguage, SystemLanguage::Arabic);
  NextOf<ResUserRestartGame>(*client);

  // A new run of the server gives the pilot back every setting.
  client.reset();
  StartServer();
  auto again = Connect();
  // Signing in with the first run's credentials works only if the account itself outlived the
  // restart, so this checks more than the settings below.
  auto [same, back] = SignedIn(*again, account);
  EXPECT_EQ(back->SettingLanguage, SystemLanguage::Arabic);
  EXPECT_EQ(back->SettingQualityLevel, 5);
  EXPECT_EQ(back->SettingResolutionLevel, 2);
  EXPECT_EQ(back->SettingSFXVolume, 0.25f);
}

TEST_F(ServerTest, AsksForTheSettingsOrTheTypedNameWhenTheDialogsButtonsAreClicked) {
  StartServer();
  auto client = Connect();
  SignedIn(*client);
  const struct {
    const char* click;
    MsgType asked;
  } cases[] = {
      {"PointerClick_SettingsSaveButton", MsgType::ResSettingsSaveStart},
      {"PointerClick_SelectUsernameDialogOk", MsgType::ResUserSetUsernameStart},
  };
  for (const auto& c : cases) {
    ReqDesignEvent click;
    click.name = c.click;
    client->Send(click);
    // The hangar's bundles are still being offered; the answer comes among them.
    std::shared_ptr<MessageBase> answer;
    // Waits by the value of msgType, because the kind differs from case to case while NextOf needs
    // it as a type. There is no count here: the loop ends with the answer, or with the exception
    // Next throws when the server falls silent.
    do answer = client->Next();
    while (answer->msgType != c.asked);
  }
}

TEST_F(ServerTest, ChecksATypedNameAndCountsTheChangesLeft) {
  config = std::make_shared<GameConfigClass>();
  // Two changes are allowed, and the Arabic name and Falcon_9 use them up. The four refusals
  // before them must cost nothing, or Falcon_9 would already be turned down.
  config->ChangeUsernameConfig->AllowedChangeTimes = 2;
  StartServer();
  auto other = Connect();
  // This pilot never changes its name in the loop below, so it still has its changes left when it
  // asks for the taken one.
  SignedIn(*other);
  auto client = Connect();
  SignedIn(*client);
  // The order of the rows matters, since they all act on one pilot. The first four fail on 3
  // characters, 13 characters, a space and a lone UTF-8 lead byte. The Arabic name has 5
  // characters in 8 bytes. Falcon_10 is well formed with 9 characters, and is refused only because
  // no change is left; it shares its code with the malformed names, so the text tells the two
  // apart.
  const struct {
    const char* name;
    ResultCode code;
    const char* shown;
  } cases[] = {
      {"abc", ResultCode::USERNAME_INVALID, "A username has 4 to 12 letters, digits or _."},
      {"thirteen_long", ResultCode::USERNAME_INVALID, "A username has 4 to 12 letters, digits or _."},
      {"two words", ResultCode::USERNAME_INVALID, "A username has 4 to 12 letters, digits or _."},
      {"\xC3", ResultCode::USERNAME_INVALID, "A username has 4 to 12 letters, digits or _."},
      {"\xD8\xB5\xD9\x82\xD8\xB1_7", ResultCode::OK, "Your username has been changed."},  // Arabic letters
      {"Falcon_9", ResultCode::OK, "Your username has been changed."},
      {"Falcon_10", ResultCode::USERNAME_INVALID, "You can not change your username anymore."},
  };
  for (const auto& c : cases) {
    ReqUserSetUsername typed;
    typed.username = c.name;
    client->Send(typed);
    const auto verdict = NextOf<ResUserSetUsernameResult>(*client);
    EXPECT_EQ(verdict->resultCode, static_cast<uint16_t>(c.code)) << c.name;
    EXPECT_EQ(verdict->result, c.shown) << c.name;
    // Only an accepted name is followed by a push of the user configuration; waiting for one after
    // a refusal would fail the test.
    if (c.code != ResultCode::OK) continue;
    EXPECT_GT(NextOf<ResUserSetUserConfig>(*client)->config->UsernameChangedTimes, 0);
  }

  // Another pilot cannot take a name that is in use.
  ReqUserSetUsername taken;
  // Falcon_9 is the name the first pilot ended up with, as Falcon_10 was refused.
  taken.username = "Falcon_9";
  other->Send(taken);
  EXPECT_EQ(NextOf<ResUserSetUsernameResult>(*other)->resultCode,
            static_cast<uint16_t>(ResultCode::USERNAME_TAKEN));
}

}  // namespace
}  // namespace nimbrel::server
