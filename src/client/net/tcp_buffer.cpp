/*
 * Packs frames end to end into one fixed block and hands the filled part to the connection in a
 * single write, after which the block is filled from the start again.
 */
#include "client/net/tcp_buffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "client/net/connection_settings.h"

namespace nimbrel {

TcpBuffer::TcpBuffer(size_t capacity) : writeBuffer(capacity) {}

size_t TcpBuffer::Limit() const {
  const int32_t configured = CurrentConnectionSettings()->MaxBufferSize;
  // With 100 bytes allocated, a setting of 500 gives 100, so the copy stays inside the block; -1
  // gives 0.
  return configured < 0 ? 0 : std::min(static_cast<size_t>(configured), writeBuffer.size());
}

bool TcpBuffer::HasRoomFor(size_t length) const {
  // Adds instead of subtracting from the limit: a limit lowered beneath the bytes already held
  // would wrap an unsigned difference.
  return static_cast<size_t>(dataIndex.load()) + length <= Limit();
}

void TcpBuffer::QueueMessageToBuffer(std::span<const uint8_t> frame) {
  if (!HasRoomFor(frame.size())) {
    throw std::length_error("Buffer can't not be larger than " +
                            std::to_string(CurrentConnectionSettings()->MaxBufferSize));
  }
  const int32_t start = dataIndex.load();
  std::copy(frame.begin(), frame.end(), writeBuffer.begin() + start);
  dataIndex = start + static_cast<int32_t>(frame.size());
  ++messagesCount;
}

void TcpBuffer::FlushBuffer(TcpConnection* connection) {
  if (!connection || !connection->Connected()) {
    Log.d("tcpClient no longer connected, exiting...");
    return;
  }
  const int32_t count = messagesCount.load();
  const int32_t size = dataIndex.load();
  if (count > 1) Log.d("Flushing ", count, " messages of size ", size);
  connection->Write(std::span<const uint8_t>(writeBuffer).first(static_cast<size_t>(size)));
  dataIndex = 0;
  messagesCount = 0;
}

}  // namespace nimbrel
