// Sending: a frame's TCP records in one batch, UDP datagrams once the session is named, and records
// that cannot be sent refused alone.
#include <gtest/gtest.h>

#include "client/session/session_log_sink.h"
#include "foundation/records/client_records.h"
#include "transport_fixture.h"

namespace nimbrel::test {
namespace {

// Drives a client against a loopback server and checks both the bytes that arrive and the lines
// that land in the log. Tests queue records with Send or SendUdp; PumpUntilFrames then alternates
// the client's update with reading the peer until enough TCP frames are in, while datagrams are
// taken from the server one by one. Decoded turns bytes back into a typed record and gives null
// when they hold another type, so a decoded pointer also proves the kind of record.
template <class Record>
std::shared_ptr<Record> Decoded(const ByteArray& payload) {
  return std::dynamic_pointer_cast<Record>(MessageBase::Read(payload));
}

// The count is the total since the connection, not the number of new frames: the first test asks
// for 2 and later for 3. Callers assert the result, because indexing Frames() before enough have
// come would read past its end.
bool PumpUntilFrames(Client& client, Peer& peer, size_t count) {
  return WaitUntil([&] {
    client.UpdateTime(0);
    peer.Pull();
    return peer.Frames().size() >= count;
  });
}

// The wait value works as a label: tests read it back to tell which join arrived, and in what
// order.
ReqBattleJoin Join(uint16_t wait) {
  ReqBattleJoin join;
  join.wait = wait;
  return join;
}

TEST(Send, SendsEachRecordAsItStoodWhenQueuedAndAFramesRecordsInOneWrite) {
  LogLines log;
  LoopbackServer server;
  Client client(server.Settings());
  auto peer = ConnectTo(server, client);

  // The ship's control record is refilled every frame.
  ReqBattlePlayerControl control;
  control.Name = "Vega";
  control.speed = 1;
  client.Send(control, true, ProtocolType::Tcp);
  // The same object is changed after it was queued. Frames with speeds 1 and 2 are possible only
  // if Send takes the contents during the call; the 3 set last is never sent.
  control.speed = 2;
  client.Send(control, true, ProtocolType::Tcp);
  control.speed = 3;
  ASSERT_TRUE(PumpUntilFrames(client, *peer, 2));

  EXPECT_EQ(Decoded<ReqBattlePlayerControl>(peer->Frames()[0])->speed, 1);
  EXPECT_EQ(Decoded<ReqBattlePlayerControl>(peer->Frames()[1])->speed, 2);
  // Read before the third record goes out, so it is the size of the first two frames together, the
  // very number the flush line has to name.
  const size_t batch = peer->BytesReceived();
  EXPECT_EQ(log.Count("Flushing 2 messages of size " + std::to_string(batch)), 1u);
  EXPECT_EQ(log.Count("QueueMessageToBuffer: "), 0u) << "control records stay out of the log";

  client.Send(Join(3), true, ProtocolType::Tcp);
  ASSERT_TRUE(PumpUntilFrames(client, *peer, 3));
  EXPECT_EQ(Decoded<ReqBattleJoin>(peer->Frames()[2])->wait, 3);
  EXPECT_EQ(log.Count("Flushing "), 1u) << "a single record is written without the line";
  EXPECT_EQ(log.Count("QueueMessageToBuffer: ReqBattleJoin{"), 1u);
}

TEST(Send, HoldsUdpRecordsUntilTheServerNamesTheSession) {
  LoopbackServer server;
  Client client(server.Settings());
  auto peer = ConnectTo(server, client);

  // This id does not release the beacon: the datagram checked below carries "abc", although the
  // beacon was queued while the id was "ab".
  client.SetSessionId("ab");
  ReqBattleControlBeacon beacon;
  beacon.userId = "a";
  beacon.beaconId = 7;
  client.SendUdp(beacon);
  // A TCP round trip gives the UDP sender every chance to send what it must hold.
  client.Send(ReqPing(), true, ProtocolType::Tcp);
  ASSERT_TRUE(PumpUntilFrames(client, *peer, 1));
  client.SetSessionId("abc");
  EXPECT_EQ(client.SessionIdStr(), "abc");
  client.SendUdp(ReqPing());

  const auto beaconCode = static_cast<uint8_t>(MsgType::ReqBattleControlBeacon);
  const auto pingCode = static_cast<uint8_t>(MsgType::ReqPing);
  // The id's length takes four bytes, then come its letters and the message code; the beacon's own
  // 'a' and 7 stand near the end. Getting the beacon before the ping also shows that held records
  // keep their order.
  EXPECT_EQ(server.ReceiveDatagram(),
            (ByteArray{3, 0, 0, 0, 'a', 'b', 'c', beaconCode, 0, 0, 0, 0x80, 0xbf, 1, 'a', 7, 0}));
  EXPECT_EQ(server.ReceiveDatagram(), (ByteArray{3, 0, 0, 0, 'a', 'b', 'c', pingCode, 0, 0, 0, 0x80, 0xbf}));
}

TEST(Send, SendsNothingForAnUnknownProtocol) {
  LoopbackServer server;
  Client client(server.Settings());
  auto peer = ConnectTo(server, client);
  client.SetSessionId("abc");

  // No record may come of the value 9, on either path. Join 2 must be the first TCP frame and the
  // ping the first datagram, so join 1 has neither leaked into one of them nor blocked what
  // follows.
  client.Send(Join(1), true, static_cast<ProtocolType>(9));
  client.Send(Join(2), true, ProtocolType::Tcp);
  client.Send(ReqPing(), true, ProtocolType::Udp);

  ASSERT_TRUE(PumpUntilFrames(client, *peer, 1));
  EXPECT_EQ(Decoded<ReqBattleJoin>(peer->Frames()[0])->wait, 2);
  // The record starts after 7 bytes: 4 for the length of the id and 3 for "abc".
  const ByteArray datagram = server.ReceiveDatagram();
  EXPECT_NE(Decoded<ReqPing>(ByteArray(datagram.begin() + 7, datagram.end())), nullptr);
}

TEST(Send, RefusesWhatCannotBeSentAndGoesOnSending) {
  constexpr int32_t kLimit = 64;
  LogLines log;
  const auto config = TestConfig::Install();
  config->Connection().MaxMessageSize = kLimit;
  config->Connection().MaxBufferSize = kLimit;
  config->Connection().MaxMessageSizeWarning = 5;
  LoopbackServer server;
  Client client(server.Settings());
  auto peer = ConnectTo(server, client);
  client.SetSessionId("abc");

  ReqLog longLine;
  // The text alone is over the limit of 64, whatever the rest of the record adds.
  longLine.msg = std::string(100, 'x');
  ReqHello broken;
  broken.systemInfo = nullptr;

  // The refused record goes first, so the ping's arrival shows that the sender carries on after
  // it. The ping's 6 bytes, counted without the 7 bytes of session id, are just above the warning
  // size of 5.
  client.SendUdp(longLine);
  client.SendUdp(ReqPing());
  const ByteArray datagram = server.ReceiveDatagram();
  EXPECT_NE(Decoded<ReqPing>(ByteArray(datagram.begin() + 7, datagram.end())), nullptr);
  EXPECT_EQ(log.Count("Message can't not be larger than 64"), 1u);
  EXPECT_EQ(log.Count("Sending a large message of length 6 this should be reviewed"), 1u);

  client.Send(longLine, false, ProtocolType::Tcp);
  client.Send(broken, false, ProtocolType::Tcp);
  // Six frames of 12 bytes: the sixth does not fit behind five, so the five leave early.
  constexpr uint16_t kJoins = 6;
  for (uint16_t wait = 0; wait < kJoins; ++wait) client.Send(Join(wait), false, ProtocolType::Tcp);
  ASSERT_TRUE(PumpUntilFrames(client, *peer, kJoins));

  for (uint16_t wait = 0; wait < kJoins; ++wait)
    EXPECT_EQ(Decoded<ReqBattleJoin>(peer->Frames()[wait])->wait, wait);
  EXPECT_EQ(log.Count("Buffer can't not be larger than 64"), 1u);
  EXPECT_EQ(log.Count("Failed while trying to write fied systemInfo"), 1u);
  // Five joins of 12 bytes make 60, and a sixth would make 72, over 64. The exact count and size
  // also show that the two refused records left nothing behind in the batch.
  EXPECT_EQ(log.Count("Flushing 5 messages of size 60"), 1u);
  EXPECT_TRUE(client.Connected());
}

TEST(Send, ABatchMadeBeforeTheConnectionWaitsForIt) {
  LogLines log;
  LoopbackServer server;
  Client client(server.Settings());

  client.Send(Join(9), true, ProtocolType::Tcp);
  // The log line tells that the sender has already met the missing connection. Connecting only
  // after it proves that the batch was kept through that attempt.
  ASSERT_TRUE(WaitUntil([&] {
    client.UpdateTime(0);
    return log.Count("tcpClient no longer connected, exiting...") > 0;
  }));
  auto peer = ConnectTo(server, client);

  ASSERT_TRUE(PumpUntilFrames(client, *peer, 1));
  EXPECT_EQ(Decoded<ReqBattleJoin>(peer->Frames()[0])->wait, 9);
}

TEST(Send, ServerLogLinesWaitForTheConnectionAndLeaveWithTheSessionOfThatMoment) {
  LoopbackServer server;
  Client client(server.Settings());
  SessionLogSink sink(client);
  // Skips the session header by its own length byte: with "abc" the record begins at 4 + 3 = 7.
  const auto logOf = [](const ByteArray& datagram) {
    const size_t idLength = datagram.at(0);
    return Decoded<ReqLog>(
        ByteArray(datagram.begin() + 4 + static_cast<ptrdiff_t>(idLength), datagram.end()));
  };

  // No session id exists yet, but the record that arrives must name "abc", so the id has to be
  // filled in when the line leaves and not when it is logged.
  sink.SendLog(LogLevel::WARN, "before the connection");
  auto peer = ConnectTo(server, client);
  client.SetSessionId("abc");
  client.UpdateTime(0);  // the connect callbacks run on the main thread
  const auto held = logOf(server.ReceiveDatagram());
  ASSERT_TRUE(held);
  EXPECT_EQ(held->logLevel, LogLevel::WARN);
  EXPECT_EQ(held->sessionID, "abc");
  EXPECT_EQ(held->msg, "before the connection");
  EXPECT_EQ(held->time, -1.0f);

  sink.SendLog(LogLevel::ERROR, "while connected");
  const auto direct = logOf(server.ReceiveDatagram());
  ASSERT_TRUE(direct);
  // Compared as a number, which pins the value on the wire; comparing with the enumerator would
  // still pass if its value changed.
  EXPECT_EQ(static_cast<int>(direct->logLevel), 4);
  EXPECT_EQ(direct->msg, "while connected");

  sink.Close();
  sink.SendLog(LogLevel::ERROR, "after the session closed it");
  // The ping is a marker: had the closed sink sent its line, that line would be the next datagram
  // instead.
  client.SendUdp(ReqPing());
  const ByteArray next = server.ReceiveDatagram();
  EXPECT_NE(Decoded<ReqPing>(ByteArray(next.begin() + 7, next.end())), nullptr)
      << "the closed sink sent nothing";
}

}  // namespace
}  // namespace nimbrel::test
