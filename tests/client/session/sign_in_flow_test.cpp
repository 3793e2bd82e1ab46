// The client against a server on loopback: registration, sign-in and the two configuration pushes,
// across runs of the game.

#include <gtest/gtest.h>

#include "client/host/instance.h"
#include "client/sign_in/stored_account.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secret_store.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

// Boots the game against a fake server and follows the account through registration, refusal,
// restart and a second run. Each test waits for SignedIn and often for record counts as well, then
// compares three places: the records the server received, the id in the preferences and the
// password in the secret store. What one run stores is what the next one signs in with, so tests
// can plant an account before Boot or carry one over with EndRun, MakeServices and another Boot.
// Refusals are ordered from the server by code.
class SignInFlow : public SessionTest {};

// Keeps the order of arrival, so that positions in the result can be compared to see which record
// came first.
std::vector<MsgType> KindsOf(const std::vector<FakeGameServer::Received>& records) {
  std::vector<MsgType> kinds;
  for (const auto& entry : records) kinds.push_back(entry.record->msgType);
  return kinds;
}

TEST_F(SignInFlow, RegistersSignsInAndTakesBothConfigurations) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));

  const auto hello = std::dynamic_pointer_cast<ReqHello>(server.RecordsOf(MsgType::ReqHello).at(0));
  EXPECT_EQ(hello->buildNumber, "10621");
  EXPECT_EQ(hello->systemInfo->deviceModel, "Test bench");
  EXPECT_EQ(hello->systemInfo->deviceScreenSizeInches, 5);
  const auto registration =
      std::dynamic_pointer_cast<ReqUserRegister>(server.RecordsOf(MsgType::ReqUserRegister).at(0));
  EXPECT_EQ(registration->email, "");
  const auto signIn =
      std::dynamic_pointer_cast<ReqUserSignIn>(server.RecordsOf(MsgType::ReqUserSignIn).at(0));
  EXPECT_EQ(signIn->_id, "pilot-1");
  EXPECT_EQ(signIn->password, server.IssuedPasswords().at(0));

  // The gold the server gives is reported before the push is answered.
  const auto kinds = KindsOf(server.Records());
  const auto gold = std::find(kinds.begin(), kinds.end(), MsgType::ReqDesignEvent);
  const auto answered = std::find(kinds.begin(), kinds.end(), MsgType::ReqUserSetUserConfigResult);
  // Only the gold event needs this check, since the wait at the top has already seen the answer to
  // the user configuration arrive.
  ASSERT_NE(gold, kinds.end());
  EXPECT_LT(gold, answered);
  const auto design =
      std::dynamic_pointer_cast<ReqDesignEvent>(server.RecordsOf(MsgType::ReqDesignEvent).at(0));
  EXPECT_EQ(design->name, "Gold");
  EXPECT_EQ(design->value, 900);
  for (MsgType kind : {MsgType::ReqUserSetGameConfigResult, MsgType::ReqUserSetUserConfigResult}) {
    // Both answers derive from Result, so one cast reads the outcome of either.
    const auto result = std::dynamic_pointer_cast<Result>(server.RecordsOf(kind).at(0));
    EXPECT_EQ(result->resultCode, 0);
    EXPECT_EQ(result->errorDetails, "");
  }
  EXPECT_EQ(Session().UserConfig()->Gold, 900);
  EXPECT_EQ(Session().GameConfig()->Connection->AssetsManifestUrl, "http://127.0.0.1:1/manifest.json");
  EXPECT_EQ(services.preferences->GetString("ID"), "pilot-1");
}

TEST_F(SignInFlow, KeepsThePasswordOutOfEveryFileLineAndServerLog) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  // The sign-in's own lines reach the server once UDP has its session id.
  ASSERT_TRUE(WaitUntil([&] { return server.Datagrams().size() > 3; }));
  EndRun();
  const std::string password = server.IssuedPasswords().at(0);

  EXPECT_EQ(AllFilesText().find(password), std::string::npos);
  // Proves that the sign-in was logged at all; without it, the missing password could simply mean
  // a missing line.
  EXPECT_NE(LogText().find("ReqUserSignIn"), std::string::npos);
  EXPECT_EQ(LogText().find(password), std::string::npos);
  size_t logs = 0;
  for (const auto& record : server.Datagrams()) {
    if (const auto* line = dynamic_cast<const ReqLog*>(record.get())) {
      ++logs;
      EXPECT_EQ(line->msg.find(password), std::string::npos) << line->msg;
    }
  }
  // The loop above would pass with no log records to look at, so at least one is required.
  EXPECT_GT(logs, 0u);
  EXPECT_EQ(StoredAccount::OfThisDevice().Password(), password);
}

TEST_F(SignInFlow, TheNextRunSignsInToTheSameAccount) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  EndRun();
  // The second run gets newly made services and must find the account in what the first run
  // stored. One registration against two sign-ins shows that it did.
  MakeServices();
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));

  EXPECT_EQ(server.Connections(), 2);
  EXPECT_EQ(server.Count(MsgType::ReqUserRegister), 1u);
  const auto signIns = server.RecordsOf(MsgType::ReqUserSignIn);
  ASSERT_EQ(signIns.size(), 2u);
  for (const auto& record : signIns) {
    const auto* signIn = dynamic_cast<const ReqUserSignIn*>(record.get());
    EXPECT_EQ(signIn->_id, "pilot-1");
    EXPECT_EQ(signIn->email, "");
  }
}

TEST_F(SignInFlow, ARefusedAccountIsReplacedByANewRegistration) {
  // Plants an account the server never issued. The first sign-in uses it and is refused, a
  // registration follows, and the second sign-in uses the new id.
  services.preferences->SetString("ID", "forgotten");
  services.preferences->Save();
  services.secrets->Set("Password", "stale");
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));

  const auto signIns = server.RecordsOf(MsgType::ReqUserSignIn);
  ASSERT_EQ(signIns.size(), 2u);
  EXPECT_EQ(dynamic_cast<const ReqUserSignIn&>(*signIns[0])._id, "forgotten");
  EXPECT_EQ(dynamic_cast<const ReqUserSignIn&>(*signIns[1])._id, "pilot-1");
  EXPECT_EQ(server.Count(MsgType::ReqUserRegister), 1u);
  EXPECT_EQ(services.preferences->GetString("ID"), "pilot-1");
}

TEST_F(SignInFlow, OnlyARefusedAccountIsReplacedAndAnyOtherFailureSignsInAgainWithIt) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  // Codes 2 and 5 give the account up; 1, 3 and 4 keep it. Code 1 comes again at the end to show
  // that an earlier replacement does not change how it is treated.
  const struct {
    uint16_t code;
    bool replaced;
  } cases[] = {{1, false}, {3, false}, {4, false}, {2, true}, {5, true}, {1, false}};
  for (const auto& c : cases) {
    // All values are taken before the restart, because every case starts from the account and the
    // counts the case before it left.
    const StoredAccount before = StoredAccount::OfThisDevice();
    const std::string id = before.Id(), password = before.Password();
    const size_t registrations = server.Count(MsgType::ReqUserRegister);
    const size_t signIns = server.Count(MsgType::ReqUserSignIn);
    const int connections = server.Connections();
    server.RefuseSignIn(c.code);
    Instance::RestartGame();
    // Kept, the account signs in again through one more restart; refused, through a new registration.
    ASSERT_TRUE(RunUntil([&] {
      // Both ways make two sign-ins, one refused and one accepted. A replaced account registers
      // over the connection of the first restart, so one connection is added; a kept one restarts
      // once more, which adds two.
      return SignedIn() && server.Connections() == connections + (c.replaced ? 1 : 2) &&
             server.Count(MsgType::ReqUserSignIn) == signIns + 2;
    })) << c.code;
    const StoredAccount after = StoredAccount::OfThisDevice();
    EXPECT_EQ(server.Count(MsgType::ReqUserRegister), registrations + (c.replaced ? 1 : 0)) << c.code;
    // Comparing the change with the expectation checks both directions: a kept id must be the same
    // and a replaced one must differ.
    EXPECT_EQ(after.Id() != id, c.replaced) << c.code;
    EXPECT_EQ(after.Password() != password, c.replaced) << c.code;
    // The latest sign-in must use the account now stored, which ties what was sent to what was
    // saved.
    const auto& last = dynamic_cast<const ReqUserSignIn&>(*server.RecordsOf(MsgType::ReqUserSignIn).back());
    EXPECT_EQ(last._id, after.Id()) << c.code;
  }
}

}  // namespace
}  // namespace nimbrel::test
