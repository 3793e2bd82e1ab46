#pragma once
// A game server stand-in on 127.0.0.1 for the session's tests. It speaks the wire protocol the way the
// real server does through sign-in: hello, start of sign-in, registration, sign-in, and the game and
// user configuration pushed after it. TCP and UDP share one port. It runs on a thread of its own, so a
// test runs the game's frames meanwhile; every wait has a deadline.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/config/game_config.h"
#include "foundation/records/message_base.h"

namespace nimbrel::test {

class FakeGameServer {
 public:
  /// One record the server read: from which connection (counted from 0), and the record.
  struct Received {
    int connection;
    std::shared_ptr<MessageBase> record;
  };

  /// Without `listening` the port is held but refuses connections until Listen.
  explicit FakeGameServer(bool listening = true);
  ~FakeGameServer();
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  uint16_t Port() const { return port; }
  void Listen();

  /// Every record read over TCP, in order.
  std::vector<Received> Records() const;
  std::vector<std::shared_ptr<MessageBase>> RecordsOf(MsgType kind) const;
  size_t Count(MsgType kind) const;
  /// The records carried by datagrams, the session id in front of each taken off.
  std::vector<std::shared_ptr<MessageBase>> Datagrams() const;
  /// Connections accepted so far, and those still open.
  int Connections() const;
  int OpenConnections() const;
  /// The passwords of the accounts it issued.
  std::vector<std::string> IssuedPasswords() const;

  /// Sends a record to the newest connection.
  void Push(const MessageBase& record);
  /// Sends a record's bytes as they stand, such as those of a record the game's encoder would refuse.
  void PushBytes(const ByteArray& payload);
  /// Closes every connection, as a server that goes away does.
  void CloseAll();
  /// The next `times` sign-ins are refused with that code: 5 for an unknown account, 1 for the
  /// server's own trouble.
  void RefuseSignIn(uint16_t code, int times = 1);
  /// The configuration pushed after each sign-in.
  void SetGameConfig(std::shared_ptr<GameConfigClass> config);

 private:
  struct Peer {
    int socket;
    int number;
    ByteArray stream;
  };

  void Loop();
  void Accept();
  void ReadPeer(Peer& peer);
  void ReadDatagram();
  void Answer(Peer& peer, const std::shared_ptr<MessageBase>& record);
  void Write(int socket, const MessageBase& record);

  int listener = -1;
  int datagram = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  uint16_t port = 0;
  std::atomic<bool> stopping = false;
  std::atomic<bool> listening = false;

  mutable std::mutex lock;  // guards everything below
  std::vector<std::unique_ptr<Peer>> peers;
  std::vector<Received> records;
  std::vector<std::shared_ptr<MessageBase>> datagrams;
  std::map<std::string, std::string> accounts;
  std::vector<std::string> issued;
  std::shared_ptr<GameConfigClass> gameConfig;
  uint16_t refusalCode = 0;
  int refusals = 0;
  int connections = 0;
  bool closeAll = false;
  std::vector<ByteArray> pushes;

  std::thread thread;
};

/// Polls until the condition holds; false when it still does not after a generous deadline.
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace nimbrel::test
