// Connecting with retries, and what the session hears of it.
#include <gtest/gtest.h>

#include <thread>

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "transport_fixture.h"

namespace nimbrel::test {
namespace {

// Points both TCP and UDP at the refusing port, so that every attempt by this client fails.
ConnectionClass SettingsFor(const RefusingPort& port) {
  ConnectionClass settings;
  settings.Host = "127.0.0.1";
  settings.TcpPort = port.Port();
  settings.UdpPort = port.Port();
  return settings;
}

TEST(Connect, TriesSixTimesThenReportsTheFailureOnTheNextFrame) {
  LogLines log;
  RefusingPort refusing;
  Client client(SettingsFor(refusing));
  int failures = 0;
  const auto failed = client.OnConnectFailed.Subscribe([&](const auto&) { ++failures; });

  // Connect blocks through all its tries, so it gets its own thread; joining first means the log
  // is complete when it is counted.
  std::thread connecting([&] { client.Connect(); });
  connecting.join();

  EXPECT_EQ(log.Count("Try to connect"), 6u);
  // The exception is logged once for all six tries, not once for each.
  EXPECT_EQ(log.Count("Exception while trying to connect "), 1u);
  EXPECT_TRUE(client.ConnectionFailed());
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(failures, 0) << "the failure waits for the main thread";
  // The handler runs inside UpdateTime on this thread, which is why `failures` can be a plain int.
  client.UpdateTime(0);
  EXPECT_EQ(failures, 1);
}

TEST(Connect, DisconnectEndsAConnectThatIsStillRetrying) {
  LogLines log;
  RefusingPort refusing;
  Client client(SettingsFor(refusing));
  int failures = 0;
  const auto failed = client.OnConnectFailed.Subscribe([&](const auto&) { ++failures; });

  std::thread connecting([&] { client.Connect(); });
  // Waiting for the first try makes sure that Disconnect meets a connect already under way.
  ASSERT_TRUE(WaitUntil([&] { return log.Count("Try to connect") >= 1; }));
  client.Disconnect();
  connecting.join();
  // This update would deliver a queued failure; none may come, since a connect that was called off
  // is not a failed one.
  client.UpdateTime(0);

  EXPECT_LT(log.Count("Try to connect"), 6u);
  EXPECT_FALSE(client.ConnectionFailed());
  EXPECT_EQ(failures, 0);
}

TEST(Connect, DroppingTheClientEndsAConnectOnAnotherThread) {
  LogLines log;
  RefusingPort refusing;
  auto client = std::make_unique<Client>(SettingsFor(refusing));
  std::thread connecting([&client] { client->Connect(); });
  // The thread reads `client` before it logs its first try, so the pointer must not be reset until
  // that line has appeared.
  ASSERT_TRUE(WaitUntil([&] { return log.Count("Try to connect") >= 1; }));

  client.reset();  // returns once the connect has left the client
  connecting.join();
  EXPECT_LT(log.Count("Try to connect"), 6u);
}

TEST(Connect, ReportsTheConnectionBeforeTheFirstRecord) {
  LogLines log;
  LoopbackServer server;
  // Both handlers write to one list, so its order shows which event was delivered first.
  std::vector<std::string> heard;
  Client client(server.Settings());
  const auto connected = client.OnConnect.Subscribe(
      [&](const auto& connection) { heard.push_back("connected to " + connection->RemoteEndPoint()); });
  const auto received = client.OnMessage.Subscribe(
      [&](const auto&, const auto& record) { heard.emplace_back(MsgTypeName(record->msgType)); });

  std::thread connecting([&] { client.Connect(); });
  auto peer = server.Accept();
  peer->Write(FrameOf(ResPing()));  // at once, before the client can have started reading
  connecting.join();
  // Events are handed out only by UpdateTime, so the wait has to keep calling it until both have
  // come.
  ASSERT_TRUE(WaitUntil([&] {
    client.UpdateTime(0);
    return heard.size() >= 2;
  }));

  const std::string endPoint = "127.0.0.1:" + std::to_string(server.Port());
  EXPECT_EQ(heard, (std::vector<std::string>{"connected to " + endPoint, "ResPing"}));
  EXPECT_TRUE(client.Connected());
  EXPECT_FALSE(client.ConnectionFailed());
  EXPECT_EQ(log.Count("Socket connected to " + endPoint), 1u);
}

TEST(Connect, AimsUdpAtTheAddressThatTcpReached) {
  // The server listens on 127.0.0.1 alone; its name leads first to an address where nothing does.
  const char* ahead[] = {"::1", "127.0.0.2"};
  for (const char* unheard : ahead) {
    LogLines log;
    LoopbackServer server;
    ConnectionClass settings = server.Settings();
    settings.Host = "game.server.test";
    Client client(settings);
    // Set before connecting, because the host name means nothing outside this resolver. It puts
    // the address without a listener first and the server's second.
    client.SetHostResolver([unheard](const std::string& host) {
      return host == "game.server.test" ? std::vector<std::string>{unheard, "127.0.0.1"}
                                        : std::vector<std::string>{};
    });
    auto peer = ConnectTo(server, client);
    ASSERT_TRUE(client.Connected()) << unheard;
    // Moving on to the second address happens within one try, so no exception is logged.
    EXPECT_EQ(log.Count("Exception while trying to connect "), 0u) << unheard;

    client.SetSessionId("abc");
    client.SendUdp(ReqPing());
    const ByteArray datagram = server.ReceiveDatagram();
    // The type is read from index 7, so the datagram needs at least eight bytes.
    ASSERT_GE(datagram.size(), 8u) << unheard;
    EXPECT_EQ(datagram[7], static_cast<uint8_t>(MsgType::ReqPing)) << unheard;
    client.Disconnect();
    // The closing line names the address that UDP was aimed at, which must be the one where TCP
    // got through.
    EXPECT_EQ(log.Count("Closing udpClient 127.0.0.1:" + std::to_string(server.Port())), 1u) << unheard;
  }
}

}  // namespace
}  // namespace nimbrel::test
