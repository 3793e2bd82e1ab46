#pragma once
// A relay on loopback between the game and its server, TCP and UDP on one port as the server has them.
// Everything passes through unchanged; the test sees which records the server sent and what the game
// sent it, can slip records of its own in between the server's, and can cut the connection as a failing
// server would.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/records/message_base.h"
#include "foundation/records/message_framing.h"

namespace nimbrel {

class Relay {
 public:
  explicit Relay(uint16_t serverPort) : serverPort(serverPort) {
    listener = Bound(SOCK_STREAM, 0);
    if (::listen(listener, 4) != 0) throw std::runtime_error("relay: listen");
    port = LocalPort(listener);
    datagrams = Bound(SOCK_DGRAM, port);
    thread = std::thread([this] { Run(); });
  }
  ~Relay() {
    stopping = true;
    thread.join();
    CloseConnection();
    for (int socket : {listener, datagrams}) ::close(socket);
  }
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  uint16_t Port() const { return port; }

  /// Closes both sides of the connection of the moment, as a server that goes away; the game's next
  /// connection is passed on as the first was.
  void Cut() {
    std::lock_guard guard(lock);
    cutRequested = true;
  }
  /// Cuts the connection just after the server has sent a record of that kind, the record passed on.
  void CutAfter(MsgType kind) {
    std::lock_guard guard(lock);
    cutAfter = kind;
  }
  /// Cuts made so far.
  int Cuts() const { return cuts; }
  /// Sends the record to the game after the server's last whole record, as though the server sent it.
  void Inject(const MessageBase& record) {
    const ByteArray frame = MessageFraming::Frame(record.Bytes());
    std::lock_guard guard(lock);
    injected.insert(injected.end(), frame.begin(), frame.end());
  }
  /// Whether the server has sent a record of that kind since the game last connected.
  bool Sent(MsgType kind) {
    std::lock_guard guard(lock);
    return sent.contains(kind);
  }
  /// Connections the game has opened so far.
  int Connections() const { return connections; }
  /// The records of that kind the game has sent over TCP so far, in the order it sent them.
  std::vector<std::shared_ptr<MessageBase>> FromGame(MsgType kind) {
    std::lock_guard guard(lock);
    std::vector<std::shared_ptr<MessageBase>> found;
    for (const auto& record : fromGame)
      if (record->msgType == kind) found.push_back(record);
    return found;
  }

 private:
  static constexpr size_t kChunk = 64 * 1024;

  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  static int Bound(int kind, uint16_t port) {
    const int socket = ::socket(AF_INET, kind, 0);
    const sockaddr_in address = Loopback(port);
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("relay: bind");
    return socket;
  }
  static uint16_t LocalPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }

  void Run() {
    std::vector<uint8_t> chunk(kChunk);
    const sockaddr_in server = Loopback(serverPort);
    while (!stopping) {
      TakeRequests();
      std::vector<pollfd> watched = {{listener, POLLIN, 0}, {datagrams, POLLIN, 0}};
      if (game >= 0) watched.push_back({game, POLLIN, 0});
      if (upstream >= 0) watched.push_back({upstream, POLLIN, 0});
      if (::poll(watched.data(), watched.size(), 2) <= 0) continue;
      if (watched[0].revents & POLLIN) Accept(server);
      if (watched[1].revents & POLLIN) {
        // The game's datagrams go on to the server's port; the server sends none back.
        const ssize_t length = ::recv(datagrams, chunk.data(), chunk.size(), 0);
        if (length > 0)
          ::sendto(datagrams, chunk.data(), static_cast<size_t>(length), 0,
                   reinterpret_cast<const sockaddr*>(&server), sizeof server);
      }
      for (size_t i = 2; i < watched.size(); ++i) {
        if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t length = ::recv(watched[i].fd, chunk.data(), chunk.size(), 0);
        if (length <= 0) {
          CloseConnection();
          break;
        }
        if (watched[i].fd == game) {
          SendAll(upstream, chunk.data(), static_cast<size_t>(length));
          NoteFromGame(chunk.data(), static_cast<size_t>(length));
        } else {
          FromServer(chunk.data(), static_cast<size_t>(length));
        }
      }
    }
  }

  void Accept(const sockaddr_in& server) {
    const int accepted = ::accept(listener, nullptr, nullptr);
    if (accepted < 0) return;
    CloseConnection();
    const int toServer = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(toServer, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
      ::close(toServer);
      ::close(accepted);
      return;
    }
    std::lock_guard guard(lock);
    game = accepted;
    upstream = toServer;
    sent.clear();
    injected.clear();
    ++connections;
  }

  /// The server's bytes are held until a record is whole, so that injected records fall between them.
  void FromServer(const uint8_t* bytes, size_t length) {
    pending.insert(pending.end(), bytes, bytes + length);
    size_t position = 0;
    std::vector<uint8_t> whole;
    while (pending.size() - position >= sizeof(int32_t)) {
      int32_t size = 0;
      std::memcpy(&size, pending.data() + position, sizeof size);
      const size_t frame = sizeof size + static_cast<size_t>(size);
      if (size < 0 || pending.size() - position < frame) break;
      const std::optional<MsgType> kind =
          Note(std::span<const uint8_t>(pending.data() + position + sizeof size, static_cast<size_t>(size)));
      whole.insert(whole.end(), pending.begin() + static_cast<long>(position),
                   pending.begin() + static_cast<long>(position + frame));
      position += frame;
      if (kind && TakeCutAfter(*kind)) {
        SendAll(game, whole.data(), whole.size());
        CloseConnection();
        ++cuts;
        return;
      }
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(position));
    SendAll(game, whole.data(), whole.size());
  }
  /// The game's bytes pass at once; a copy of each whole record is kept for the test to read.
  void NoteFromGame(const uint8_t* bytes, size_t length) {
    gamePending.insert(gamePending.end(), bytes, bytes + length);
    size_t position = 0;
    while (gamePending.size() - position >= sizeof(int32_t)) {
      int32_t size = 0;
      std::memcpy(&size, gamePending.data() + position, sizeof size);
      const size_t frame = sizeof size + static_cast<size_t>(size);
      if (size < 0 || gamePending.size() - position < frame) break;
      try {
        if (auto record = MessageBase::Read(std::span<const uint8_t>(
                gamePending.data() + position + sizeof size, static_cast<size_t>(size)))) {
          std::lock_guard guard(lock);
          fromGame.push_back(std::move(record));
        }
      } catch (const std::exception&) {
        // The server judges what it cannot read.
      }
      position += frame;
    }
    gamePending.erase(gamePending.begin(), gamePending.begin() + static_cast<long>(position));
  }
  std::optional<MsgType> Note(std::span<const uint8_t> payload) {
    try {
      if (const auto record = MessageBase::Read(payload)) {
        std::lock_guard guard(lock);
        sent.insert(record->msgType);
        return record->msgType;
      }
    } catch (const std::exception&) {
      // Not ours to judge: the game reads it and decides.
    }
    return std::nullopt;
  }
  bool TakeCutAfter(MsgType kind) {
    std::lock_guard guard(lock);
    if (cutAfter != kind) return false;
    cutAfter.reset();
    return true;
  }

  void TakeRequests() {
    std::vector<uint8_t> out;
    {
      std::lock_guard guard(lock);
      if (cutRequested) {
        cutRequested = false;
        injected.clear();
        CloseLocked();
        ++cuts;
        return;
      }
      // Only between the server's records: a partial one is still held back in `pending`.
      if (!pending.empty() || game < 0) return;
      out.swap(injected);
    }
    SendAll(game, out.data(), out.size());
  }

  static void SendAll(int socket, const uint8_t* bytes, size_t length) {
    while (socket >= 0 && length > 0) {
      const ssize_t written = ::send(socket, bytes, length, MSG_NOSIGNAL);
      if (written <= 0) return;
      bytes += written;
      length -= static_cast<size_t>(written);
    }
  }
  void CloseConnection() {
    std::lock_guard guard(lock);
    CloseLocked();
  }
  void CloseLocked() {
    for (int* socket : {&game, &upstream}) {
      if (*socket < 0) continue;
      ::shutdown(*socket, SHUT_RDWR);
      ::close(*socket);
      *socket = -1;
    }
    pending.clear();
    gamePending.clear();
  }

  const uint16_t serverPort;
  uint16_t port = 0;
  int listener = -1, datagrams = -1;
  int game = -1, upstream = -1;
  std::vector<uint8_t> pending;
  std::vector<uint8_t> gamePending;
  std::vector<std::shared_ptr<MessageBase>> fromGame;
  std::atomic<bool> stopping{false};
  std::atomic<int> connections{0};
  std::atomic<int> cuts{0};
  std::mutex lock;
  bool cutRequested = false;
  std::optional<MsgType> cutAfter;
  std::vector<uint8_t> injected;
  std::set<MsgType> sent;
  std::thread thread;
};

}  // namespace nimbrel
