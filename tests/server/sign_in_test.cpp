/*
 * Checks the server's sign-in protocol from the first hello to the hangar scene, along with the
 * ways a connection is refused or closed. The server sends one command at a time and waits for its
 * reply, so the tests answer each push before they expect the next. A ping serves as a probe: if
 * its answer is the next record, the server had nothing else to say. The remaining tests cover
 * restarts, the choice of language, ping datagrams, malformed input and a port in use.
 */
#include <gtest/gtest.h>

#include "foundation/records/message_framing.h"
#include "pilot_steps.h"
#include "server/asset_catalogue.h"
#include "server_fixture.h"

namespace nimbrel::server {
namespace {

/// A record whose answer shows that everything sent before it has been handled.
void ExpectPingAnswered(TestClient& client) {
  // TCP keeps the order, and Next<ResPing> throws on a record of another kind. The pair therefore
  // proves both that the connection is alive and that the server has sent nothing unexpected up to
  // here.
  client.Send(ReqPing());
  client.Next<ResPing>();
}

TEST_F(ServerTest, RegistersSignsInAndPushesEachAfterTheLastOnesReply) {
  config = std::make_shared<GameConfigClass>();
  // An easily recognised value that has to turn up in the greeting, as version and minVersion, and
  // again in the pushed game configuration.
  config->Connection->MinVersion = 7;
  StartServer();
  auto client = Connect();

  // The splash screen's design events may leave before the hello; they are dropped, not refused.
  ReqDesignEvent early;
  early.name = "SplashControllerStart";
  client->Send(early);
  ReqHello hello;
  hello.buildNumber = kBuild;
  client->Send(hello);
  const auto greeting = client->Next<ResHello>();
  EXPECT_EQ(greeting->version, 7);
  EXPECT_EQ(greeting->minVersion, 7);
  EXPECT_EQ(greeting->buildNumber, kBuild);
  EXPECT_GT(greeting->SessionId.size(), 2u);
  // Both records must carry the same session id, the one that datagrams later use to name this
  // connection.
  EXPECT_EQ(client->Next<ResUserStartSignIn>()->SessionId, greeting->SessionId);

  ReqUserRegister registration;
  registration.systemInfo = Device(SystemLanguage::Arabic);
  registration.email = "pilot@example.org";
  client->Send(registration);
  const auto account = client->Next<ResUserRegister>();
  EXPECT_FALSE(account->_id.empty());
  EXPECT_GE(account->password.size(), 16u);
  EXPECT_EQ(account->email, "pilot@example.org");

  EXPECT_EQ(SignIn(*client, {account->_id, account->password}), 0);
  const auto game = client->Next<ResUserSetGameConfig>();
  ASSERT_TRUE(game->config);
  EXPECT_EQ(game->config->Connection->MinVersion, 7);
  ExpectPingAnswered(*client);  // nothing more comes before the reply
  client->Send(ReqUserSetGameConfigResult());

  const auto user = client->Next<ResUserSetUserConfig>()->config;
  ASSERT_TRUE(user);
  EXPECT_EQ(user->SettingLanguage, SystemLanguage::Arabic);
  EXPECT_EQ(user->ServerTime, kStartOfTime.count());
  EXPECT_EQ(user->CountLogins, 1);
  // Compared with a default-constructed record instead of a number, so the test holds when the
  // starting gold is changed.
  EXPECT_EQ(user->Gold, UserConfigClass().Gold);
  ExpectPingAnswered(*client);
  client->Send(ReqUserSetUserConfigResult());

  const auto cache = client->Next<ResAssetsCache>();
  EXPECT_EQ(cache->assets, AssetCatalogue::BuiltIn().allBundles);
  EXPECT_EQ(cache->useLoader, 1);
  ReqAssetsCacheResult cached;
  // An id that belongs to no command sent here. The server has to match replies by id, not just by
  // kind; otherwise the load command would arrive ahead of the ping's answer below.
  cached.id = "another command";
  client->Send(cached);
  ExpectPingAnswered(*client);  // a reply to another command moves nothing on
  // The same record with the right id now moves the server on from caching to loading.
  cached.id = cache->id;
  client->Send(cached);

  const auto load = client->Next<ResAssetsLoad>();
  EXPECT_EQ(load->assets, AssetCatalogue::BuiltIn().hangarBundles);
  ReqAssetsLoadResult loaded;
  loaded.id = load->id;
  client->Send(loaded);
  EXPECT_EQ(client->Next<ResSceneLoad>()->scene, "Hangar");
  ExpectPingAnswered(*client);

  // Signed in, it cannot start over.
  client->Send(registration);
  EXPECT_TRUE(client->WaitClosed());
}

TEST_F(ServerTest, SignsInAgainAfterARestartAndRefusesAWrongPasswordWithFive) {
  StartServer();
  Credentials account;
  {
    // The inner block closes this connection before the server is replaced. The pilot only
    // registers here and does not sign in.
    auto client = Connect();
    SayHello(*client);
    account = Register(*client);
  }
  StartServer();  // a new server over the same data folder

  auto returning = Connect();
  SayHello(*returning);
  // An assertion, because TakePushes waits for pushes that a refused sign-in would not bring.
  ASSERT_EQ(SignIn(*returning, account), 0);
  // The count is 1 although this is the pilot's second connection: registering alone does not
  // count as a login.
  EXPECT_EQ(TakePushes(*returning)->CountLogins, 1);

  // A known id with a wrong password, an unknown id with a real password, and nothing at all. Each
  // gets the same code 5, so the answer does not tell whether an id exists.
  const Credentials wrong[] = {
      {account.id, account.password + "x"}, {"no such pilot", account.password}, {"", ""}};
  for (const auto& attempt : wrong) {
    auto client = Connect();
    SayHello(*client);
    EXPECT_EQ(SignIn(*client, attempt), 5) << attempt.id;
    // Refused, the client registers anew on the same connection and plays on.
    const Credentials fresh = Register(*client);
    EXPECT_EQ(SignIn(*client, fresh), 0);
    TakePushes(*client);
  }
}

TEST_F(ServerTest, ANewPilotSpeaksArabicOnlyWhenItsDeviceDoes) {
  const struct {
    SystemLanguage device;
    SystemLanguage spoken;
  } cases[] = {
      {SystemLanguage::Arabic, SystemLanguage::Arabic},
      {SystemLanguage::English, SystemLanguage::English},
      {SystemLanguage::French, SystemLanguage::English},
  };
  StartServer();
  for (const auto& c : cases) {
    auto client = Connect();
    SayHello(*client);
    // Register runs first, as the argument of SignIn, so each row signs in a pilot of its own on
    // its own connection.
    ASSERT_EQ(SignIn(*client, Register(*client, c.device)), 0);
    EXPECT_EQ(TakePushes(*client)->SettingLanguage, c.spoken) << static_cast<int>(c.device);
  }
}

TEST_F(ServerTest, AnswersAPingDatagramOnlyWithALiveSessionId) {
  StartServer();
  auto client = Connect();
  const std::string session = SayHello(*client);

  // A hello with a valid session id, to show that a live session does not open the datagram path
  // to records other than pings.
  ReqHello notByDatagram;
  // The id must match in full: one character too many and one missing at the front are both
  // ignored.
  client->SendDatagram(session + "0", ReqPing());
  client->SendDatagram(session.substr(1), ReqPing());
  client->SendDatagram(session, notByDatagram);
  // The length field claims far more bytes than the single one that follows, so the server must
  // compare it with the datagram's size before reading the id.
  const uint8_t cut[] = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  client->SendDatagramBytes(cut);
  client->SendDatagram(session, ReqPing());
  // The answer to a ping datagram comes back over TCP, the only socket this client reads. The
  // session id is what ties the datagram to that connection.
  client->Next<ResPing>();
  // Datagrams from one socket arrive in order: had any of the first four been answered, this would
  // be a second ResPing.
  client->Send(ReqUserSignIn());
  // An empty sign-in is refused with 5, which gives the test a record that must come directly
  // after the one ping answer.
  EXPECT_EQ(client->Next<ResUserSignIn>()->responseCode, 5);
}

TEST_F(ServerTest, ClosesAConnectionThatMisbehavesAndGoesOn) {
  // Puts a correct length in front of a hand-written payload, so that the fault lies in the record
  // and not in its frame. The first three rows below skip this and send the broken frame itself.
  const auto frame = [](std::initializer_list<uint8_t> payload) {
    return MessageFraming::Frame(std::vector<uint8_t>(payload));
  };
  const auto framed = [](const MessageBase& record) { return MessageFraming::Frame(record.Bytes()); };
  // The pings are valid one by one; it is 5000 of them in one go that must close the connection.
  ByteArray flood;
  for (int i = 0; i < 5000; ++i) {
    const ByteArray ping = framed(ReqPing());
    flood.insert(flood.end(), ping.begin(), ping.end());
  }
  ReqHello hello;
  const struct {
    const char* name;
    // Set where the fault counts only after a greeting. A second hello needs a first, and without
    // one the flood could be refused for coming too early.
    bool helloFirst;
    ByteArray bytes;
  } cases[] = {
      {"a negative length", false, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"a length beyond any client's batch", false, {0xF0, 0xFF, 0xFF, 0x7F, 0x0B}},
      {"an empty frame", false, {0, 0, 0, 0}},
      {"a kind with no record", false, frame({99, 0})},
      {"a record cut inside its time", false, frame({3, 0, 0, 0})},
      {"a record only the server sends", false, framed(ResPing())},
      {"a damaged gzip wrapper", false, frame({1, 0, 100, 0, 0, 0, 0x1F, 0x8B, 0xFF, 0xFF})},
      {"a text length that never ends", true,
       frame({2, 0, 0, 0, 0x80, 0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
      {"a sign-in before the hello", false, framed(ReqUserSignIn())},
      {"a second hello", true, framed(hello)},
      {"a flood of records", true, flood},
  };
  StartServer();
  for (const auto& c : cases) {
    auto client = Connect();
    if (c.helloFirst) SayHello(*client);
    client->SendBytes(c.bytes);
    EXPECT_TRUE(client->WaitClosed()) << c.name;
    // A fresh connection has to be greeted after each case, which shows that the fault ended one
    // connection and not the server.
    auto next = Connect();
    SayHello(*next);
  }
}

TEST_F(ServerTest, ListensOnAFreePortAndRefusesOneThatIsTaken) {
  StartServer();
  EXPECT_NE(server->Port(), 0);
  LocalServer::Options options;
  // A data folder of its own, so that the two servers share nothing but the port.
  options.dataDirectory = folder / "second";
  LocalServer second(options);
  EXPECT_THROW(second.Start(server->Port()), std::system_error);
}

}  // namespace
}  // namespace nimbrel::server
