#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"
#include "foundation/records/message_base.h"
#include "server/flood_gate.h"
#include "server/server_context.h"

namespace nimbrel::server {

class ServerSession;
struct ServerBattle;

enum class Transport { Tcp, Udp };

/// What runs back on the network thread once work done elsewhere has finished; it is dropped when the
/// connection has closed in the meantime.
using Continuation = std::function<void(ServerSession&)>;
/// Work that takes long (hashing a password, writing the accounts file), run off the network thread.
using BlockingWork = std::function<Continuation()>;

/// What a session needs of its connection. The network layer provides it.
class SessionLink {
 public:
  /// Frames the record and queues it on the TCP connection.
  virtual void SendRecord(const MessageBase& record) = 0;
  virtual void Close(const std::string& reason) = 0;
  /// From now on, datagrams that carry this id reach the session.
  virtual void OpenDatagrams(const std::string& sessionId) = 0;
  /// Runs the work elsewhere and its continuation back here. The connection takes no further record
  /// until the continuation has run, so the conversation stays in order.
  virtual void RunBlocking(BlockingWork work) = 0;

 protected:
  ~SessionLink() = default;
};

/// The server's side of one client connection: where the conversation stands, who has signed in, and
/// the replies the server waits for. Every record the client sends passes through here, on the
/// network thread: it must be a record that clients send, it must not come faster than the limits
/// allow, and a record of the game is taken only once the pilot has signed in. A record that breaks
/// these rules closes the connection; the server goes on.
class ServerSession {
 public:
  enum class Stage { AwaitingHello, AwaitingSignIn, SignedIn };

  /// The signed-in pilot: the account and the session's copy of its user record.
  struct Pilot {
    std::string accountId;
    std::string username;
    std::shared_ptr<UserConfigClass> user;
  };

  ServerSession(const ServerContext& context, SessionLink& link);

  void Receive(const std::shared_ptr<MessageBase>& record, Transport transport);

  /// Stamps the record with the seconds since the connection opened and sends it over TCP.
  void Send(const std::shared_ptr<MessageBase>& record);
  void Close(const std::string& reason);
  void RunBlocking(BlockingWork work) { link.RunBlocking(std::move(work)); }
  void OpenDatagrams(const std::string& id);

  /// Waits for the client's reply of that kind (and, for replies that carry one, that id) and then
  /// goes on with `next`. Replies come in any order; each is taken by the first step waiting for it.
  template <class Reply>
  void Await(std::string id, std::function<void(ServerSession&, const Reply&)> next);

  const ServerContext& Context() const { return context; }

  Stage stage = Stage::AwaitingHello;
  std::string sessionId;
  Pilot pilot;
  int registrations = 0;
  int signInAttempts = 0;
  /// The pilot's battle, from its start until the pilot is back in the hangar.
  std::shared_ptr<ServerBattle> battle;
  /// While set, sees every record of the conversation: each the client sends, once it is admitted,
  /// and each the server sends, once stamped.
  std::function<void(const MessageBase& record, bool fromClient)> listener;

 private:
  struct Awaited {
    MsgType type;
    std::function<bool(const MessageBase&)> matches;
    std::function<void(ServerSession&, const MessageBase&)> next;
  };

  void Dispatch(const std::shared_ptr<MessageBase>& record);
  bool TakeAwaited(const MessageBase& record);

  const ServerContext& context;
  SessionLink& link;
  Logger log;
  FloodGate flood;
  std::chrono::system_clock::time_point opened;
  std::deque<Awaited> awaited;
};

template <class Reply>
void ServerSession::Await(std::string id, std::function<void(ServerSession&, const Reply&)> next) {
  Awaited entry;
  entry.type = Reply::kType;
  entry.matches = [id = std::move(id)](const MessageBase& record) {
    const auto* reply = dynamic_cast<const Reply*>(&record);
    if constexpr (requires(const Reply& typed) { typed.id; }) {
      return reply != nullptr && reply->id == id;
    } else {
      return reply != nullptr;
    }
  };
  entry.next = [next = std::move(next)](ServerSession& session, const MessageBase& record) {
    next(session, static_cast<const Reply&>(record));
  };
  awaited.push_back(std::move(entry));
}

}  // namespace nimbrel::server
