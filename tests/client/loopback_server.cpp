/*
 * Plays the server's half of a connection over real sockets, driven step by step from the test.
 * LoopbackServer binds one port number for both protocols, Settings leads a client to it, and
 * Accept hands each connection to a Peer that owns its socket. Accept and ReceiveDatagram block up
 * to a deadline, while Peer::Pull returns at once and has to be polled. Pull gathers bytes in a
 * buffer and cuts length-prefixed frames from it, so a frame may arrive in pieces.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace nimbrel::test {
namespace {

constexpr int kDeadlineMillis = 20000;
constexpr int kBacklog = 64;
constexpr int kBindTries = 20;

// Reads errno, so it must directly follow the call that failed.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Binding to port 0 lets the system choose; this asks which port it chose.
uint16_t BoundPort(int socket) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) Fail("getsockname");
  return ntohs(address.sin_port);
}

void WaitReadable(int socket, const char* what) {
  pollfd entry{socket, POLLIN, 0};
  const int ready = poll(&entry, 1, kDeadlineMillis);
  if (ready == 0) throw std::runtime_error(std::string("timed out waiting for ") + what);
  if (ready < 0) Fail(what);
}

}  // namespace

Peer::Peer(int socket) : socket(socket) {}

Peer::~Peer() {
  Close();
}

void Peer::Write(std::span<const uint8_t> bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error instead of a signal that would end the test process.
    const ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count < 0) Fail("send");
    sent += static_cast<size_t>(count);
  }
}

bool Peer::Pull() {
  while (!closed) {
    uint8_t chunk[4096];
    const ssize_t count = recv(socket, chunk, sizeof chunk, MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Zero is an orderly close, a negative count an error such as a reset; both end the reading,
    // but bytes already gathered are still cut into frames below.
    if (count <= 0) {
      closed = true;
      break;
    }
    received += static_cast<size_t>(count);
    stream.insert(stream.end(), chunk, chunk + count);
  }
  while (stream.size() >= 4) {
    int32_t length = 0;
    std::memcpy(&length, stream.data(), 4);
    // With a length of 5, eight buffered bytes wait for the next Pull and nine give one frame. The
    // loop's condition keeps the subtraction from wrapping.
    if (length < 0 || stream.size() - 4 < static_cast<size_t>(length)) break;
    frames.emplace_back(stream.begin() + 4, stream.begin() + 4 + length);
    stream.erase(stream.begin(), stream.begin() + 4 + length);
  }
  return closed;
}

void Peer::Reset() {
  // Lingering for zero seconds makes close send a reset and discard unsent data.
  const linger abort{1, 0};
  setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  Close();
}

void Peer::Close() {
  if (socket >= 0) ::close(socket);
  // Makes a second Close harmless, such as the destructor's after Reset; the number may by then
  // belong to another descriptor.
  socket = -1;
  closed = true;
}

LoopbackServer::LoopbackServer() {
  // TCP takes a free port and UDP must get the same one; another program may hold it for UDP.
  for (int attempt = 0; attempt < kBindTries && datagrams < 0; ++attempt) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = Loopback(0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
    if (listen(listener, kBacklog) != 0) Fail("listen");
    port = BoundPort(listener);
    datagrams = ::socket(AF_INET, SOCK_DGRAM, 0);
    address = Loopback(port);
    if (bind(datagrams, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(datagrams);
      ::close(listener);
      datagrams = -1;
      listener = -1;
    }
  }
  if (datagrams < 0) throw std::runtime_error("no port free for both TCP and UDP");
}

LoopbackServer::~LoopbackServer() {
  if (listener >= 0) ::close(listener);
  if (datagrams >= 0) ::close(datagrams);
}

ConnectionClass LoopbackServer::Settings() const {
  ConnectionClass settings;
  settings.Host = "127.0.0.1";
  settings.TcpPort = port;
  settings.UdpPort = port;
  return settings;
}

std::unique_ptr<Peer> LoopbackServer::Accept() {
  WaitReadable(listener, "a connection");
  const int socket = accept(listener, nullptr, nullptr);
  if (socket < 0) Fail("accept");
  return std::make_unique<Peer>(socket);
}

ByteArray LoopbackServer::ReceiveDatagram() {
  WaitReadable(datagrams, "a datagram");
  // Larger than any UDP payload, so nothing is cut off before the resize.
  ByteArray datagram(65536);
  const ssize_t count = recv(datagrams, datagram.data(), datagram.size(), 0);
  if (count < 0) Fail("recv");
  datagram.resize(static_cast<size_t>(count));
  return datagram;
}

RefusingPort::RefusingPort() {
  // Bound but never listening, so a TCP connect is refused.
  socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
  port = BoundPort(socket);
}

RefusingPort::~RefusingPort() {
  ::close(socket);
}

}  // namespace nimbrel::test
