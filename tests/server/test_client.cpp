/*
 * Implements the test client on plain blocking sockets. Records go out framed over TCP or as
 * single datagrams over UDP, while everything read comes from TCP. Fill appends bytes to the
 * buffer, Next cuts them into frames and hands these out one by one, and WaitClosed reads on
 * without looking at the content. Failed system calls surface as std::system_error, other failures
 * as std::runtime_error, a difference WaitClosed relies on.
 */
#include "test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "foundation/records/message_framing.h"

namespace nimbrel::server {
namespace {

// One minute for each wait in Fill, not for a whole call: every arrival of data starts it anew.
constexpr int kGuardMilliseconds = 60'000;
// The buffer does not grow, so this also limits the size of a single frame.
constexpr size_t kBufferSize = 1024 * 1024;

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

[[noreturn]] void Fail(const char* what) {
  // Reads errno, so it has to be called directly after the failed call, before anything else can
  // overwrite it.
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

TestClient::TestClient(uint16_t port) : port(port), buffer(kBufferSize) {
  tcp = ::socket(AF_INET, SOCK_STREAM, 0);
  udp = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (tcp < 0 || udp < 0) Fail("socket");
  const sockaddr_in address = Loopback(port);
  if (::connect(tcp, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) Fail("connect");
}

TestClient::~TestClient() {
  if (tcp >= 0) ::close(tcp);
  if (udp >= 0) ::close(udp);
}

void TestClient::Send(const MessageBase& record) {
  const ByteArray frame = MessageFraming::Frame(record.Bytes());
  SendBytes(frame);
}

void TestClient::SendBytes(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error; without it SIGPIPE would end the whole test process.
    const ssize_t sent = ::send(tcp, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      Fail("send");
    }
    bytes = bytes.subspan(static_cast<size_t>(sent));
  }
}

void TestClient::SendDatagram(const std::string& sessionId, const MessageBase& record) {
  ByteWriter writer;
  // The layout is the id's length in 4 bytes, the id, then the record without a frame, since a
  // datagram has its own boundaries.
  writer.U32(static_cast<uint32_t>(sessionId.size()));
  writer.Raw(sessionId.data(), sessionId.size());
  const ByteArray bytes = record.Bytes();
  writer.Raw(bytes.data(), bytes.size());
  SendDatagramBytes(writer.Data());
}

void TestClient::SendDatagramBytes(std::span<const uint8_t> bytes) {
  const sockaddr_in address = Loopback(port);
  if (::sendto(udp, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
               sizeof address) < 0)
    Fail("sendto");
}

std::shared_ptr<MessageBase> TestClient::Next() {
  while (nextFrame == frames.size()) {
    frames.clear();
    nextFrame = 0;
    if (!Fill()) throw std::runtime_error("the server closed the connection");
    // The result becomes the offset at which Fill adds the next bytes, so a frame cut by the
    // network stays until its rest arrives. One read may complete no frame, which is why this is a
    // loop, or several, which the following calls hand out without touching the socket.
    filled = static_cast<size_t>(MessageFraming::UnFrame(buffer, static_cast<int32_t>(filled), frames));
  }
  std::shared_ptr<MessageBase> record = MessageBase::Read(frames[nextFrame++]);
  if (!record) throw std::runtime_error("the server sent a record of no known kind");
  return record;
}

bool TestClient::WaitClosed() {
  try {
    while (Fill()) filled = 0;
    return true;
  } catch (const std::system_error& error) {
    // system_error derives from runtime_error, so it must be caught first. A reset counts as
    // closed; a timeout ends in the handler below and gives false.
    return error.code() == std::errc::connection_reset;
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool TestClient::Fill() {
  pollfd ready{tcp, POLLIN, 0};
  const int polled = ::poll(&ready, 1, kGuardMilliseconds);
  if (polled < 0) Fail("poll");
  if (polled == 0) throw std::runtime_error("the server sent nothing in time");
  // Checked before recv, because a read into no space returns 0 and would pass for the end of the
  // stream.
  if (filled == buffer.size()) throw std::runtime_error("a frame larger than the test's buffer");
  const ssize_t got = ::recv(tcp, buffer.data() + filled, buffer.size() - filled, 0);
  if (got < 0) Fail("recv");
  if (got == 0) return false;
  filled += static_cast<size_t>(got);
  return true;
}

}  // namespace nimbrel::server
