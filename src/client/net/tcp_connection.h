#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nimbrel {

/// The client's TCP connection to the game server, as the transport's events hand it to their
/// subscribers: whether it is still up, where it leads, and the blocking write that sends a frame's
/// batch. One is made for every connect attempt; it reads as closed once the client that made it is
/// closed or gone, so a subscriber that keeps one can never write through a dead client.
class TcpConnection {
 public:
  virtual ~TcpConnection() = default;

  virtual bool Connected() const = 0;
  /// The server's address and port, or empty before the connection is made.
  virtual std::string RemoteEndPoint() const = 0;
  /// Returns once every byte has been written; throws when the connection fails or closes meanwhile.
  /// The transport's TCP sender thread is its only caller.
  virtual void Write(std::span<const uint8_t> bytes) = 0;
};

}  // namespace nimbrel
