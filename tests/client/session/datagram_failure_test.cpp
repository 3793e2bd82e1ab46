// Datagrams that cannot leave: the game says so in its own log, once in a while, and never by sending
// the server another datagram about it.

#include <gtest/gtest.h>

#include <string>

#include "client/net/connection_settings.h"
#include "foundation/records/client_records.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

// Longer than any datagram can be, yet short of the size at which a record is packed.
constexpr size_t kTooLongForADatagram = 80'000;

class DatagramFailures : public SessionTest {
 protected:
  void SignIn() {
    Boot();
    ASSERT_TRUE(
        RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));
  }
  size_t PingsReceived() const {
    size_t pings = 0;
    for (const auto& record : server.Datagrams()) pings += record->msgType == MsgType::ReqPing ? 1 : 0;
    return pings;
  }
  /// Sends a ping after everything queued for UDP so far and waits for the server to hear it.
  bool UdpDrained() {
    const size_t before = PingsReceived();
    Session().Client().SendUdp(ReqPing());
    return RunUntil([&] { return PingsReceived() > before; });
  }
  std::vector<std::string> ServerLogLines() const {
    std::vector<std::string> lines;
    for (const auto& record : server.Datagrams())
      if (const auto* log = dynamic_cast<const ReqLog*>(record.get())) lines.push_back(log->msg);
    return lines;
  }
};

TEST_F(DatagramFailures, AFailedSendIsLoggedOnceInAWhileAndNeverSentToTheServer) {
  SignIn();
  ASSERT_TRUE(UdpDrained());
  ReqLog tooLong;
  tooLong.msg = std::string(kTooLongForADatagram, 'x');
  Session().Client().SendUdp(tooLong);
  ASSERT_TRUE(RunUntil([&] { return LogCount("Failed while sending a datagram") > 0; }));
  ASSERT_TRUE(UdpDrained());
  const size_t oneReport = LogCount("Failed while sending a datagram");

  for (int i = 0; i < 5; ++i) Session().Client().SendUdp(tooLong);
  ASSERT_TRUE(UdpDrained());
  ASSERT_TRUE(UdpDrained());  // whatever the failures made has left too
  EXPECT_EQ(LogCount("Failed while sending a datagram"), oneReport) << "each failure was logged";
  for (const std::string& line : ServerLogLines())
    EXPECT_EQ(line.find("Failed while sending a datagram"), std::string::npos) << line;
}

TEST_F(DatagramFailures, RecordsTheServerRefusesAsTooLongDoNotReportThemselvesForEver) {
  // A configuration whose datagrams are too short for any log line: every line the game logs is
  // refused on its way to the server.
  auto config = std::make_shared<GameConfigClass>();
  config->Connection->AssetsManifestUrl = "http://127.0.0.1:1/manifest.json";
  config->Connection->MaxMessageSize = 64;
  server.SetGameConfig(config);
  SignIn();
  ASSERT_TRUE(RunUntil([] { return CurrentConnectionSettings()->MaxMessageSize == 64; }));

  ASSERT_TRUE(UdpDrained());
  const size_t reported = LogCount("Message can't not be larger than 64");
  EXPECT_GT(reported, 0u);
  ASSERT_TRUE(UdpDrained());
  ASSERT_TRUE(UdpDrained());
  EXPECT_EQ(LogCount("Message can't not be larger than 64"), reported) << "the refusals went on";
  for (const std::string& line : ServerLogLines())
    EXPECT_EQ(line.find("larger than"), std::string::npos) << line;
}

}  // namespace
}  // namespace nimbrel::test
