/*
 * Runs a small game server on one background thread that polls the TCP listener, the datagram
 * socket, a wake pipe and the open connections. Bytes from a connection are gathered into frames,
 * read as records, stored and then answered according to their kind. Test threads do not touch the
 * connections: they leave pushes, refusals and close requests under the lock, and the loop picks
 * them up. Writing a byte to the pipe ends the current poll early, so such a request need not wait
 * for the timeout.
 */
#include "support/fake_game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "foundation/records/client_records.h"
#include "foundation/records/message_framing.h"
#include "foundation/records/server_records.h"

namespace nimbrel::test {
namespace {

constexpr size_t kReadChunk = 65536;
constexpr int kPollMs = 20;
constexpr size_t kLengthPrefix = 4;
constexpr int kBacklog = 16;

// Reads errno, so it has to follow the failed call directly.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// The lowest byte comes first: 44, 1, 0, 0 gives 44 + 256 = 300.
uint32_t ReadLength(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

constexpr int kPortAttempts = 20;

}  // namespace

// Tests the condition on the calling thread before looking at the clock, so one that already holds
// returns at once. It runs no frames itself; a condition that needs them has to run them.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

FakeGameServer::FakeGameServer(bool listenNow) : gameConfig(std::make_shared<GameConfigClass>()) {
  // The TCP port is chosen first; another test may hold the same UDP port, so a few are tried.
  for (int attempt = 1;; ++attempt) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    Check(listener >= 0, "socket");
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port is left at zero, so the system picks a free one. getsockname writes it back into
    // this address, which then serves to bind the datagram socket to the same number.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Check(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    datagram = ::socket(AF_INET, SOCK_DGRAM, 0);
    Check(datagram >= 0, "socket");
    if (::bind(datagram, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
    ::close(datagram);
    ::close(listener);
    // Both sockets are closed before the next try, which starts over with a new TCP port. The
    // twentieth failure throws.
    Check(attempt < kPortAttempts, "bind udp");
  }
  int pipeEnds[2];
  Check(::pipe(pipeEnds) == 0, "pipe");
  wakeRead = pipeEnds[0];
  wakeWrite = pipeEnds[1];
  // The pushed configuration sends the manifest download to a loopback port where nothing listens.
  gameConfig->Connection->AssetsManifestUrl = "http://127.0.0.1:1/manifest.json";
  if (listenNow) Listen();
  thread = std::thread([this] { Loop(); });
}

void FakeGameServer::Listen() {
  Check(::listen(listener, kBacklog) == 0, "listen");
  // Set after listen has succeeded, because the loop starts polling the listener as soon as it
  // sees the flag.
  listening = true;
  const char wake = 1;
  (void)::write(wakeWrite, &wake, 1);
}

FakeGameServer::~FakeGameServer() {
  // The flag is set before the wake byte, so the woken loop sees it and ends. The sockets are
  // closed after the join, when the loop can no longer use them.
  stopping = true;
  const char wake = 1;
  (void)::write(wakeWrite, &wake, 1);
  thread.join();
  for (auto& peer : peers) ::close(peer->socket);
  ::close(listener);
  ::close(datagram);
  ::close(wakeRead);
  ::close(wakeWrite);
}

void FakeGameServer::Loop() {
  while (!stopping.load()) {
    // A socket that does not listen yet is left out: it would report itself ready for ever.
    std::vector<pollfd> waits{
        {listening.load() ? listener : -1, POLLIN, 0}, {datagram, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    // Runs parallel to waits from index 3 on: polled[0] belongs to waits[3]. The pointers stay
    // good when Accept grows the list, since each peer has its own allocation.
    std::vector<Peer*> polled;
    {
      std::lock_guard guard(lock);
      // Closing comes before pushing, so when both were requested the old connections go first and
      // the push waits for the next one.
      if (closeAll) {
        for (auto& peer : peers) ::close(peer->socket);
        peers.clear();
        closeAll = false;
      }
      // Pushes stay queued while nobody is connected, then go to the newest connection in the
      // order they were made.
      if (!pushes.empty() && !peers.empty()) {
        for (const auto& bytes : pushes)
          (void)::send(peers.back()->socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        pushes.clear();
      }
      for (auto& peer : peers) {
        waits.push_back({peer->socket, POLLIN, 0});
        polled.push_back(peer.get());
      }
    }
    if (::poll(waits.data(), waits.size(), kPollMs) <= 0) continue;
    // Takes up to 64 wake bytes at once. Any left over merely wake the next poll.
    if (waits[2].revents) {
      char drained[64];
      (void)::read(wakeRead, drained, sizeof drained);
    }
    if (waits[0].revents & POLLIN) Accept();
    if (waits[1].revents & POLLIN) ReadDatagram();
    // Walks the polled peers and not the full list, as one accepted just now has no entry in
    // waits. A hang-up also leads to ReadPeer, where recv reports it.
    for (size_t i = 0; i < polled.size(); ++i) {
      if (waits[3 + i].revents) ReadPeer(*polled[i]);
    }
    std::lock_guard guard(lock);
    // Closed peers are removed here, after the last use of the polled pointers.
    std::erase_if(peers, [](const std::unique_ptr<Peer>& peer) {
      if (peer->socket >= 0) return false;
      return true;
    });
  }
}

void FakeGameServer::Accept() {
  const int socket = ::accept(listener, nullptr, nullptr);
  if (socket < 0) return;
  std::lock_guard guard(lock);
  // The number is the count before this connection, so the first gets 0 while Connections then
  // returns 1.
  peers.push_back(std::make_unique<Peer>(Peer{socket, connections++, {}}));
}

void FakeGameServer::ReadPeer(Peer& peer) {
  uint8_t chunk[kReadChunk];
  const ssize_t count = ::recv(peer.socket, chunk, sizeof chunk, 0);
  // Zero means the other side closed, and a negative count is an error. Both end the connection,
  // and -1 marks the peer for removal by the loop.
  if (count <= 0) {
    std::lock_guard guard(lock);
    ::close(peer.socket);
    peer.socket = -1;
    return;
  }
  peer.stream.insert(peer.stream.end(), chunk, chunk + count);
  // One read may bring several frames or part of one. A payload of 10 bytes needs 14 in the
  // stream; with 12 there, the loop stops and the bytes wait for the next read.
  while (peer.stream.size() >= kLengthPrefix) {
    const uint32_t length = ReadLength(peer.stream.data());
    if (peer.stream.size() < kLengthPrefix + length) break;
    const ByteArray payload(peer.stream.begin() + kLengthPrefix,
                            peer.stream.begin() + kLengthPrefix + length);
    peer.stream.erase(peer.stream.begin(), peer.stream.begin() + kLengthPrefix + length);
    std::shared_ptr<MessageBase> record;
    // The frame has already left the stream, so an unreadable payload is skipped and reading goes
    // on at the next frame.
    try {
      record = MessageBase::Read(payload);
    } catch (const std::exception&) {
    }
    if (!record) continue;
    {
      // The record is stored before it is answered, so a test that sees the answer also finds the
      // record. The guard ends first because Answer takes the same lock, which is not recursive.
      std::lock_guard guard(lock);
      records.push_back({peer.number, record});
    }
    Answer(peer, record);
  }
}

void FakeGameServer::ReadDatagram() {
  uint8_t chunk[kReadChunk];
  const ssize_t count = ::recv(datagram, chunk, sizeof chunk, 0);
  if (count < static_cast<ssize_t>(kLengthPrefix)) return;
  // The layout is the id's length, the id, then the record. With 30 bytes and an id of 9, the
  // record starts at byte 13 and has 17 bytes. A length that runs past the datagram drops it.
  const uint32_t idLength = ReadLength(chunk);
  if (kLengthPrefix + idLength > static_cast<size_t>(count)) return;
  std::shared_ptr<MessageBase> record;
  try {
    record = MessageBase::Read(
        std::span<const uint8_t>(chunk + kLengthPrefix + idLength, count - kLengthPrefix - idLength));
  } catch (const std::exception&) {
  }
  if (!record) return;
  std::lock_guard guard(lock);
  datagrams.push_back(record);
}

void FakeGameServer::Write(int socket, const MessageBase& record) {
  // The flag on the send makes writing to a closed connection return an error instead of raising a
  // signal that would end the test program.
  const ByteArray frame = MessageFraming::Frame(record.Bytes());
  (void)::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL);
}

void FakeGameServer::Answer(Peer& peer, const std::shared_ptr<MessageBase>& record) {
  if (record->msgType == MsgType::ReqHello) {
    ResUserStartSignIn start;
    start.SessionId = "session-" + std::to_string(peer.number);
    Write(peer.socket, start);
  } else if (const auto* registration = dynamic_cast<const ReqUserRegister*>(record.get())) {
    ResUserRegister made;
    {
      std::lock_guard guard(lock);
      // Accounts are never removed, so the size gives a fresh number: the first is pilot-1, the
      // next pilot-2.
      made._id = "pilot-" + std::to_string(accounts.size() + 1);
      made.password = "secret-" + std::to_string(accounts.size() + 1) + "-x7Qm";
      accounts[made._id] = made.password;
      issued.push_back(made.password);
    }
    made.email = registration->email;
    Write(peer.socket, made);
  } else if (const auto* signIn = dynamic_cast<const ReqUserSignIn*>(record.get())) {
    ResUserSignIn answer;
    std::shared_ptr<GameConfigClass> config;
    {
      std::lock_guard guard(lock);
      const auto found = accounts.find(signIn->_id);
      const bool known = found != accounts.end() && found->second == signIn->password;
      answer.responseCode = known ? 0 : static_cast<uint16_t>(ResultCode::INVALID_ID_PASSWORD);
      // An armed refusal overrides the account check, even for a right password, and is used up by
      // one sign-in.
      if (refusals > 0) {
        --refusals;
        answer.responseCode = refusalCode;
      }
      // The pointer is copied under the lock, so the sending below needs no lock and SetGameConfig
      // may replace the configuration meanwhile.
      config = gameConfig;
    }
    Write(peer.socket, answer);
    // A refused sign-in gets its answer alone. An accepted one is followed by the game
    // configuration and then the user's.
    if (answer.responseCode != 0) return;
    ResUserSetGameConfig game;
    game.config = config;
    Write(peer.socket, game);
    ResUserSetUserConfig user;
    user.config = std::make_shared<UserConfigClass>();
    user.config->Gold = 900;
    Write(peer.socket, user);
  }
}

std::vector<FakeGameServer::Received> FakeGameServer::Records() const {
  std::lock_guard guard(lock);
  return records;
}

std::vector<std::shared_ptr<MessageBase>> FakeGameServer::RecordsOf(MsgType kind) const {
  std::vector<std::shared_ptr<MessageBase>> found;
  // Works on the copy that Records returns, so the lock is not held during the search.
  for (const auto& entry : Records())
    if (entry.record->msgType == kind) found.push_back(entry.record);
  return found;
}

size_t FakeGameServer::Count(MsgType kind) const {
  return RecordsOf(kind).size();
}

std::vector<std::shared_ptr<MessageBase>> FakeGameServer::Datagrams() const {
  std::lock_guard guard(lock);
  return datagrams;
}

int FakeGameServer::Connections() const {
  std::lock_guard guard(lock);
  return connections;
}

int FakeGameServer::OpenConnections() const {
  std::lock_guard guard(lock);
  // A closed connection counts until the loop has removed it, so tests should wait for this number
  // to fall.
  return static_cast<int>(peers.size());
}

std::vector<std::string> FakeGameServer::IssuedPasswords() const {
  std::lock_guard guard(lock);
  return issued;
}

void FakeGameServer::Push(const MessageBase& record) {
  PushBytes(record.Bytes());
}

void FakeGameServer::PushBytes(const ByteArray& payload) {
  {
    std::lock_guard guard(lock);
    // The length prefix is added here, and the loop does the sending. Returning therefore does not
    // mean that the bytes have gone out.
    pushes.push_back(MessageFraming::Frame(payload));
  }
  const char wake = 1;
  (void)::write(wakeWrite, &wake, 1);
}

void FakeGameServer::CloseAll() {
  {
    std::lock_guard guard(lock);
    // Leaves a request and returns at once; the loop closes the sockets on its next round.
    closeAll = true;
  }
  const char wake = 1;
  (void)::write(wakeWrite, &wake, 1);
}

void FakeGameServer::RefuseSignIn(uint16_t code, int times) {
  std::lock_guard guard(lock);
  refusalCode = code;
  // Replaces the number still outstanding and does not add to it.
  refusals = times;
}

void FakeGameServer::SetGameConfig(std::shared_ptr<GameConfigClass> config) {
  std::lock_guard guard(lock);
  gameConfig = std::move(config);
}

}  // namespace nimbrel::test
