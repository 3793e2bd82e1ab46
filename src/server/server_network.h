#pragma once

#include <cstdint>
#include <memory>

namespace nimbrel {
class JobThread;
}

namespace nimbrel::server {

struct ServerContext;

/// The server's sockets: TCP and UDP on one loopback port, served by one network thread. Each TCP
/// connection gets its own session; frames are cut and records decoded here, and a connection that
/// sends what cannot be read is closed. A datagram is taken only when it carries the id of a live
/// session and holds one of the four records a client sends that way.
class ServerNetwork {
 public:
  ServerNetwork(const ServerContext& context, JobThread& worker);
  ~ServerNetwork();
  ServerNetwork(const ServerNetwork&) = delete;
  ServerNetwork& operator=(const ServerNetwork&) = delete;

  /// Listens on `port` of the loopback address, or on a free port for 0, and starts the network
  /// thread. Throws std::system_error when the port cannot be had.
  void Start(uint16_t port);
  /// The port both sockets listen on; 0 before Start.
  uint16_t Port() const;
  /// Closes every socket and joins the network thread. Work the job thread has yet to hand
  /// back is dropped with the connection it belonged to.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace nimbrel::server
