#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "client/net/tcp_connection.h"
#include "foundation/log/logger.h"
#include "foundation/records/wire.h"

namespace nimbrel {

/// The TCP records of one frame, framed and laid end to end so that they leave the client in one
/// write. The buffer is allocated once, at the size the connection settings gave when the client was
/// built, and reused; the limit it enforces is read from the current settings on every append, so a
/// configuration the server sends later can only lower it. Only the TCP sender thread changes it;
/// the main thread reads the frame count to decide whether a flush is worth asking for.
class TcpBuffer {
 public:
  explicit TcpBuffer(size_t capacity);

  /// Whether a frame of that length fits behind the frames already held.
  bool HasRoomFor(size_t length) const;
  /// Appends one frame; throws when it does not fit, leaving the batch as it was.
  void QueueMessageToBuffer(std::span<const uint8_t> frame);
  /// Writes the batch and empties it. A connection that is absent or closed writes nothing and keeps
  /// every frame; a failed write throws and keeps them too.
  void FlushBuffer(TcpConnection* connection);

  std::span<const uint8_t> Bytes() const { return writeBuffer; }
  int32_t GetDataIndex() const { return dataIndex.load(); }
  int32_t GetMessagesCount() const { return messagesCount.load(); }

 private:
  size_t Limit() const;

  Logger Log = Logger::Get("TcpBuffer");
  ByteArray writeBuffer;
  std::atomic<int32_t> dataIndex = 0;
  std::atomic<int32_t> messagesCount = 0;
};

}  // namespace nimbrel
