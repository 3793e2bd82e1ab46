#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "client/net/auto_reset_event.h"
#include "client/net/repeated_failure.h"
#include "client/net/tcp_buffer.h"
#include "client/net/tcp_connection.h"
#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"
#include "foundation/records/message_base.h"
#include "platform/core/event.h"

namespace nimbrel {

/// The client's link to the game server, beneath the connect logic: the TCP stream that carries
/// every server record and almost every client record, and the UDP socket for the few frequent or
/// disposable ones. The main thread never encodes, parses or waits on a socket. A TCP sender thread
/// encodes, frames and batches records and writes the batch once a frame; a UDP sender thread sends
/// one datagram per record once the server has named the session; a network thread reads, cuts the
/// stream into frames and parses them. What those threads have for the main thread (connected,
/// failed, a record) waits in a queue that UpdateTime drains.
///
/// A client connects once and is thrown away with its session. Whatever breaks the stream ends the
/// connection the way the server closing it does, so the session restarts instead of hanging. The
/// client owns and joins all its threads: once it is destroyed, nothing of it runs and none of its
/// callbacks fire. Its owner joins the thread running a connect before dropping it, and must not drop
/// it from one of the client's own callbacks.
class FramingClient {
 public:
  using ConnectionEvent = Event<const std::shared_ptr<TcpConnection>&>;
  using MessageEvent = Event<const std::shared_ptr<TcpConnection>&, const std::shared_ptr<MessageBase>&>;

  FramingClient();
  ~FramingClient();
  FramingClient(const FramingClient&) = delete;
  FramingClient& operator=(const FramingClient&) = delete;

  /// The connection is made. Through the main-thread queue unless UseQueueLock is off.
  ConnectionEvent OnConnect;
  /// Every connect attempt failed. Through the main-thread queue unless UseQueueLock is off.
  ConnectionEvent OnConnectFailed;
  /// The connection is being closed; raised at once, on the thread that closes it.
  ConnectionEvent OnDisconnect;
  /// A record arrived. Through the main-thread queue unless UseQueueLock is off.
  MessageEvent OnMessage;

  std::string SessionIdStr() const;
  /// The server names the session at sign-in; UDP records flow once it has a real id.
  void SetSessionId(std::string id);

  bool UseQueueLock() const { return useQueueLock.load(); }
  void SetUseQueueLock(bool queued) { useQueueLock = queued; }

  /// The last read activity on the TCP connection; the connection watchdog compares it with the clock.
  std::chrono::system_clock::time_point LastReadTime() const;
  void RefreshLastRead();

  /// Main thread, once a frame: runs what the network threads queued, then asks for the batch write.
  void UpdateTime(float time);
  /// Parses one frame's payload and delivers the record; throws when it does not decode.
  void CallOnMessage(std::span<const uint8_t> payload);
  /// Closes the connection, from any thread. Only the first call does anything.
  void Disconnect();
  /// Starts reading the TCP stream.
  void WaitForTcpClientWrite();

  /// The TCP connection of the latest connect attempt; empty before the first.
  std::shared_ptr<TcpConnection> TcpClient() const;

  /// Where a host name leads: its addresses as text, in the order connecting tries them.
  using HostResolver = std::function<std::vector<std::string>(const std::string& host)>;
  /// Replaces the system's name lookup for the connects that follow, so that a test can put an
  /// address where nothing listens ahead of the server's. Set before Connect.
  void SetHostResolver(HostResolver resolve) { hostResolver = std::move(resolve); }

 protected:
  void CallOnConnect();
  void CallOnConnectFailed();
  /// Queues a copy of the record as it stands now: the caller may reuse it at once.
  void EnqueTcpMessageToSend(const MessageBase& message, bool logMsg);
  void EnqueUdpMessageToSend(const MessageBase& message);
  void FlushTcpBuffer();

  /// One connect attempt: new sockets, the host resolved, TCP connected to the first of its addresses
  /// that answers, UDP aimed at that same address.
  /// Blocks; false when the client was closed meanwhile; throws when the attempt fails.
  bool OpenConnection(const ConnectionClass& config);
  /// Sleeps between attempts; false, at once, when the client is closed.
  bool PauseUnlessClosed(std::chrono::milliseconds pause);
  /// Closes the client to connect attempts and waits for every thread inside Connect to leave. The
  /// class that implements Connect calls it first thing in its destructor, while its own fields live.
  void StopConnecting();
  /// Counts a thread inside Connect, so that the destructor waits for it to leave.
  class ConnectScope {
   public:
    explicit ConnectScope(FramingClient& client);
    ~ConnectScope();
    ConnectScope(const ConnectScope&) = delete;
    ConnectScope& operator=(const ConnectScope&) = delete;

   private:
    FramingClient& client;
  };

  Logger Log = Logger::Get("FramingClient");
  TcpBuffer WriteBufer;

 private:
  struct Network;
  using Action = std::function<void()>;

  static void Push(std::deque<Action>& queue, std::mutex& lock, Action action);
  static bool Pop(std::deque<Action>& queue, std::mutex& lock, Action& action);
  static bool IsEmpty(const std::deque<Action>& queue, std::mutex& lock);
  void QueueForMainThread(Action action);
  void RunSenderAction(const Action& action);
  void TcpSenderThread();
  void UdpSenderThread();
  void AppendToBatch(const ByteArray& frame);
  void FlushOrDisconnect();
  void SendDatagram(const ByteArray& record);
  /// A datagram that could not leave, on the network thread.
  void ReportDatagramFailure(const std::string& text);
  void MarkClosed();

  // The network thread's side: the read path and closing the sockets.
  void BeginRead(const std::shared_ptr<TcpConnection>& connection);
  void HandleDataRead(const std::shared_ptr<TcpConnection>& connection, std::error_code error, size_t count);
  bool UnFrame(int32_t length);
  bool TailCanComplete() const;
  void CloseSockets();

  std::atomic<bool> useQueueLock = true;
  std::atomic<bool> sessionIsSet = false;
  mutable std::mutex sessionLock;  // guards sessionIdStr
  std::string sessionIdStr;

  std::mutex queueLock;
  std::deque<Action> taskQueue;
  std::mutex sendQueueLock;
  std::deque<Action> tcpSendQueue;
  std::mutex oldSendQueueLock;
  std::deque<Action> udpSendQueue;

  std::atomic<int64_t> lastReadTicks = 0;
  std::atomic<bool> TcpExitSenderThread = false;
  std::atomic<bool> udpExitSenderThread = false;
  std::atomic<bool> disconnected = false;
  AutoResetEvent tcpSenderAutoResetEvent;
  AutoResetEvent udpSenderAutoResetEvent;

  mutable std::mutex connectionLock;  // guards tcpClient and udpRemote
  std::shared_ptr<TcpConnection> tcpClient;
  std::string udpRemote;

  HostResolver hostResolver;
  RepeatedFailure datagramFailures;  // the network thread's
  RepeatedFailure udpRefusals;       // the UDP sender thread's
  std::unique_ptr<Network> network;
  std::thread tcpSenderThread;
  std::thread udpSenderThread;
};

}  // namespace nimbrel
