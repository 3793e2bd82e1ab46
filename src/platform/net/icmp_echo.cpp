/*
 * Sends a single IPv4 echo request and waits for the matching answer, turning whatever happens
 * into a status and a time. Send resolves the host before it opens a socket, builds the packet by
 * hand with Checksum over its bytes, then loops between short waits and reads until an answer
 * fits, the time is up or a flag is set. The sequence counter is shared by all calls in the
 * process, which is how concurrent calls tell their answers apart.
 */
#include "platform/net/icmp_echo.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace nimbrel {
namespace {

constexpr size_t kPayloadBytes = 32;
/// Waits are cut into slices this long so that a cancellation is seen soon.
constexpr int kPollSliceMs = 50;
constexpr size_t kReplyBufferBytes = 1500;

// Closes its descriptor on every way out of Send. Copying is barred because two owners would close
// the same descriptor twice.
class Socket {
 public:
  explicit Socket(int fd) : fd(fd) {}
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd;
};

// Adds the bytes up as big-endian 16-bit words, folds the carries back in and inverts. An odd last
// byte counts as the high half of a word. Bytes FF FF 00 02 add up to 0x10001, fold to 0x0002 and
// give 0xFFFD.
uint16_t Checksum(const uint8_t* data, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < length; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2) sum += static_cast<uint32_t>(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

sockaddr_in Resolve(const std::string& host) {
  addrinfo hints{};
  // Restricting the lookup to IPv4 is what lets the result be copied into a sockaddr_in below.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  const int error = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (error != 0 || !found) throw std::runtime_error("Cannot resolve " + host + ": " + ::gai_strerror(error));
  sockaddr_in address{};
  std::memcpy(&address, found->ai_addr, sizeof address);
  ::freeaddrinfo(found);
  return address;
}

}  // namespace

std::string_view IcmpStatusName(IcmpStatus status) {
  switch (status) {
    case IcmpStatus::Success:
      return "Success";
    case IcmpStatus::TimedOut:
      return "TimedOut";
    case IcmpStatus::DestinationUnreachable:
      return "DestinationUnreachable";
    case IcmpStatus::NotPermitted:
      return "NotPermitted";
    case IcmpStatus::Failed:
      return "Failed";
  }
  return "Failed";
}

IcmpReply IcmpEcho::Send(const std::string& host, std::chrono::milliseconds timeout,
                         const std::atomic<bool>* cancelled) {
  const sockaddr_in address = Resolve(host);
  bool raw = false;
  Socket socket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP));
  if (socket.fd < 0) {
    // Overwriting the descriptor leaks nothing, since this is reached with a negative one.
    socket.fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    raw = true;
  }
  if (socket.fd < 0) return {IcmpStatus::NotPermitted, {}};

  static std::atomic<uint16_t> nextSequence{1};
  const uint16_t sequence = nextSequence++;
  const auto identifier = static_cast<uint16_t>(::getpid());
  std::array<uint8_t, sizeof(icmphdr) + kPayloadBytes> request{};
  // The checksum field must be zero while the sum is taken, so the header starts zeroed and the
  // sum is patched in afterwards.
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.id = htons(identifier);
  header.un.echo.sequence = htons(sequence);
  std::memcpy(request.data(), &header, sizeof header);
  for (size_t i = 0; i < kPayloadBytes; ++i) request[sizeof header + i] = static_cast<uint8_t>('a' + i % 26);
  const uint16_t sum = htons(Checksum(request.data(), request.size()));
  std::memcpy(request.data() + offsetof(icmphdr, checksum), &sum, sizeof sum);

  const auto start = std::chrono::steady_clock::now();
  if (::sendto(socket.fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&address),
               sizeof address) < 0)
    return {errno == EACCES || errno == EPERM ? IcmpStatus::NotPermitted : IcmpStatus::Failed, {}};

  std::array<uint8_t, kReplyBufferBytes> reply{};
  for (;;) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (elapsed >= timeout) return {IcmpStatus::TimedOut, elapsed};
    // A cancelled wait is also reported as TimedOut, with the shorter time that had passed.
    if (cancelled && cancelled->load()) return {IcmpStatus::TimedOut, elapsed};
    pollfd wait{socket.fd, POLLIN, 0};
    // Near the end the slice shrinks: with a timeout of 120 ms and 100 ms gone it is 20. The check
    // above keeps it over zero, as a negative value would make poll wait without end.
    const int slice = static_cast<int>(std::min<int64_t>(kPollSliceMs, (timeout - elapsed).count()));
    if (::poll(&wait, 1, slice) <= 0) continue;
    const ssize_t length = ::recv(socket.fd, reply.data(), reply.size(), 0);
    if (length <= 0) continue;
    size_t offset = 0;
    if (raw) {
      // A raw socket hands over the IP header as well, and every ICMP message of the machine.
      if (static_cast<size_t>(length) < sizeof(iphdr)) continue;
      // The low four bits give the header length in 32-bit words: 0x45 means 5 * 4 = 20 bytes.
      offset = static_cast<size_t>(reply[0] & 0x0F) * 4;
    }
    if (static_cast<size_t>(length) < offset + sizeof(icmphdr)) continue;
    icmphdr answer{};
    std::memcpy(&answer, reply.data() + offset, sizeof answer);
    const auto roundTrip =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (answer.type == ICMP_DEST_UNREACH) return {IcmpStatus::DestinationUnreachable, roundTrip};
    if (answer.type != ICMP_ECHOREPLY) continue;
    if (ntohs(answer.un.echo.sequence) != sequence) continue;
    // The identifier is compared on raw sockets alone, because Linux puts its own identifier into
    // requests sent through a datagram ICMP socket.
    if (raw && ntohs(answer.un.echo.id) != identifier) continue;
    return {IcmpStatus::Success, roundTrip};
  }
}

}  // namespace nimbrel
