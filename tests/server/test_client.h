#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/records/message_base.h"
#include "foundation/records/server_records.h"

namespace nimbrel::server {

/// A client of the local server over real loopback sockets that speaks nothing but the wire
/// protocol: framed records over TCP, and datagrams that carry a session id. Every wait has a
/// generous guard, only so that a broken server fails the test instead of hanging it.
class TestClient {
 public:
  explicit TestClient(uint16_t port);
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  void Send(const MessageBase& record);
  void SendBytes(std::span<const uint8_t> bytes);
  void SendDatagram(const std::string& sessionId, const MessageBase& record);
  void SendDatagramBytes(std::span<const uint8_t> bytes);

  /// The next record the server sends. Throws when none arrives or the server closes first.
  std::shared_ptr<MessageBase> Next();
  /// The next record of that kind. Spoken lines may come between any two records of the battle; unless
  /// one is asked for, they are set aside in `spoken`.
  template <class Record>
  std::shared_ptr<Record> Next() {
    std::shared_ptr<MessageBase> record = Next();
    if constexpr (Record::kType != MsgType::ResVoiceOverQueue) {
      while (auto line = std::dynamic_pointer_cast<ResVoiceOverQueue>(record)) {
        spoken.push_back(std::move(line));
        record = Next();
      }
    }
    auto typed = std::dynamic_pointer_cast<Record>(record);
    if (!typed)
      throw std::runtime_error("expected " + std::string(MsgTypeName(Record::kType)) + ", got " +
                               std::string(MsgTypeName(record->msgType)));
    return typed;
  }

  /// Reads, dropping whatever arrives, until the server closes the connection; false when it does not.
  bool WaitClosed();

  std::vector<std::shared_ptr<ResVoiceOverQueue>> spoken;

 private:
  /// Waits for data; false at the end of the stream.
  bool Fill();

  uint16_t port;
  int tcp = -1;
  int udp = -1;
  std::vector<uint8_t> buffer;
  size_t filled = 0;
  std::vector<ByteArray> frames;
  size_t nextFrame = 0;
};

}  // namespace nimbrel::server
