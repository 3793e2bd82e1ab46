#pragma once
// A game server stand-in on 127.0.0.1 for the transport's tests: one port for TCP and UDP, as the
// real server has, over plain sockets. Every wait has a deadline, so a fault fails the test instead
// of hanging it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/config/session_config.h"
#include "foundation/records/wire.h"

namespace nimbrel::test {

/// One accepted connection, read without blocking so that a test can pump the client in between.
class Peer {
 public:
  explicit Peer(int socket);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void Write(std::span<const uint8_t> bytes);
  /// Reads what has arrived; true once the client has closed its side.
  bool Pull();
  /// The payloads of the complete frames read so far.
  const std::vector<ByteArray>& Frames() const { return frames; }
  size_t BytesReceived() const { return received; }
  bool Closed() const { return closed; }
  /// Closes with a reset instead of an orderly close.
  void Reset();
  void Close();

 private:
  int socket;
  ByteArray stream;
  size_t received = 0;
  std::vector<ByteArray> frames;
  bool closed = false;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  uint16_t Port() const { return port; }
  /// Connection settings that lead to this server.
  ConnectionClass Settings() const;
  std::unique_ptr<Peer> Accept();
  ByteArray ReceiveDatagram();

 private:
  int listener = -1;
  int datagrams = -1;
  uint16_t port = 0;
};

/// A port on 127.0.0.1 where nothing listens, held for the test's life so that no one takes it.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  uint16_t Port() const { return port; }

 private:
  int socket = -1;
  uint16_t port = 0;
};

}  // namespace nimbrel::test
