// Reading the server's stream: frames cut out in order, bad ones dropped alone, and every way the
// stream can break ending the connection.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "foundation/records/server_records.h"
#include "transport_fixture.h"

namespace nimbrel::test {
namespace {

TEST(Receive, DeliversEveryGoodFrameInOrderAndDropsTheBadOnesAlone) {
  LogLines log;
  LoopbackServer server;
  std::vector<std::shared_ptr<MessageBase>> records;
  Client client(server.Settings());
  const auto received =
      client.OnMessage.Subscribe([&](const auto&, const auto& record) { records.push_back(record); });
  auto peer = ConnectTo(server, client);

  ResLog line;
  line.logLevel = LogLevel::WARN;
  line.msg = "shields down";
  const ByteArray split = FrameOf(line);
  // The cut falls behind the 4-byte length and three bytes of payload, so the client has to keep
  // an unfinished frame between two reads.
  constexpr size_t kFirstPart = 7;
  const auto resLog = static_cast<uint8_t>(MsgType::ResLog);
  peer->Write(Joined({
      FrameOf(ResPing()),
      MessageFraming::Frame(ByteArray{99, 0}),            // a code that names no record
      MessageFraming::Frame(ByteArray{resLog, 0, 0, 0}),  // ends inside the time
      FrameOf(ResUserRestartGame()),
      ByteArray(split.begin(), split.begin() + kFirstPart),
  }));
  // UpdateTime hands the queued records to the handler on this thread, which is why the vector
  // needs no lock. Waiting for two records before writing the rest ensures that the frame really
  // arrives in two parts.
  ASSERT_TRUE(WaitUntil([&] {
    client.UpdateTime(0);
    return records.size() >= 2;
  }));
  peer->Write(ByteArray(split.begin() + kFirstPart, split.end()));
  ASSERT_TRUE(WaitUntil([&] {
    client.UpdateTime(0);
    return records.size() >= 3;
  }));

  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->msgType, MsgType::ResPing);
  EXPECT_EQ(records[1]->msgType, MsgType::ResUserRestartGame);
  const auto* last = dynamic_cast<const ResLog*>(records[2].get());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->msg, "shields down");
  EXPECT_EQ(last->logLevel, LogLevel::WARN);
  EXPECT_EQ(log.Count("Parsing bad bytes"), 1u);
  EXPECT_EQ(log.Count("Dropped a record that does not decode"), 1u);
  // The bad frames had correct lengths, so the reader still found the start of the next one and
  // had no reason to close.
  EXPECT_TRUE(client.Connected());
}

TEST(Receive, WithoutTheQueueRecordsArriveOnTheNetworkThread) {
  LoopbackServer server;
  // Declared before the client, as is the vector, so that both outlive it: the handler uses them
  // from the network thread.
  std::mutex lock;
  std::vector<std::thread::id> arrivedOn;
  Client client(server.Settings());
  client.SetUseQueueLock(false);
  const auto received = client.OnMessage.Subscribe([&](const auto&, const auto&) {
    std::lock_guard guard(lock);
    arrivedOn.push_back(std::this_thread::get_id());
  });
  auto peer = ConnectTo(server, client);
  peer->Write(FrameOf(ResPing()));

  // UpdateTime is not called here, so the record can only have come straight from the network
  // thread.
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard guard(lock);
    return !arrivedOn.empty();
  }));
  std::lock_guard guard(lock);
  EXPECT_NE(arrivedOn[0], std::this_thread::get_id());
}

TEST(Receive, EndsTheConnectionWhenTheStreamCannotGoOn) {
  constexpr int32_t kReceiveBuffer = 64;
  const struct {
    const char* name;
    std::function<void(Peer&)> breakStream;
    size_t recordsBefore;
  } cases[] = {
      {"the server closes", [](Peer& peer) { peer.Close(); }, 0},
      {"the server resets", [](Peer& peer) { peer.Reset(); }, 0},
      {"a negative length after a good frame",
       [](Peer& peer) {
         // Four 0xff bytes read as a length of -1. The ping in front of them must still be
         // delivered, hence one record.
         peer.Write(Joined({FrameOf(ResPing()), ByteArray{0xff, 0xff, 0xff, 0xff, 1}}));
       },
       1},
      {"a frame longer than the receive buffer",
       [](Peer& peer) {
         // The length bytes are little-endian: 0x03e8 is 1000, well over the 64 allowed. Only one
         // payload byte follows, so the client must refuse on the length alone and not wait for
         // the rest.
         peer.Write(ByteArray{0xe8, 0x03, 0, 0, 1});
       },
       0},
  };
  LogLines log;
  const auto config = TestConfig::Install();
  // Set before any client is built, so that each one starts with the small limit.
  config->Connection().MaxMessageSize = kReceiveBuffer;
  LoopbackServer server;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::mutex lock;
    std::vector<std::thread::id> closedOn;
    size_t records = 0;
    Client client(server.Settings());
    const auto disconnected = client.OnDisconnect.Subscribe([&](const auto&) {
      std::lock_guard guard(lock);
      closedOn.push_back(std::this_thread::get_id());
    });
    const auto received = client.OnMessage.Subscribe([&](const auto&, const auto&) { ++records; });
    auto peer = ConnectTo(server, client);

    c.breakStream(*peer);
    // No UpdateTime while waiting: the close is never queued for the main thread.
    ASSERT_TRUE(WaitUntil([&] { return !client.Connected(); }));
    // A false Connected() does not show that the handler has run, so the event gets a wait of its
    // own.
    ASSERT_TRUE(WaitUntil([&] {
      std::lock_guard guard(lock);
      return !closedOn.empty();
    }));
    EXPECT_NE(closedOn[0], std::this_thread::get_id());
    // In the first two cases the peer closed itself and Pull is true at once; in the last two it
    // turns true when the client closes.
    EXPECT_TRUE(WaitUntil([&] { return peer->Pull(); })) << "the client closes its side";
    // Records are still queued after the disconnect; this call delivers the ping that came before
    // the negative length.
    client.UpdateTime(0);
    EXPECT_EQ(records, c.recordsBefore);
    // Called before the lock is taken: if it did raise the event on this thread, the handler would
    // lock the same mutex and hang instead of failing the count.
    client.Disconnect();
    std::lock_guard guard(lock);
    EXPECT_EQ(closedOn.size(), 1u) << "a second close raises nothing";
  }
}

}  // namespace
}  // namespace nimbrel::test
