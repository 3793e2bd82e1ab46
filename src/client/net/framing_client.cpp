#include "client/net/framing_client.h"

#include <asio.hpp>
#include <condition_variable>
#include <cstring>
#include <future>
#include <optional>
#include <stdexcept>
#include <vector>

#include "client/net/connection_settings.h"
#include "foundation/records/message_framing.h"
#include "platform/core/engine_log.h"

namespace nimbrel {
namespace {

constexpr size_t kFramePrefixSize = sizeof(int32_t);

std::string EndPointText(const asio::ip::address& address, uint16_t port) {
  return address.to_string() + ":" + std::to_string(port);
}

void LogException(Logger& log, const std::exception& error) {
  EngineLog::Write(LogSeverity::Exception, error.what());
  log.w(error.what());
}

/// The TCP socket of one connect attempt. The socket itself is touched only on the client's network
/// thread; the flag and the end point are what other threads may read. Once its client has ended the
/// socket is released, and the connection reads as closed for anyone who still holds it.
class SocketConnection final : public TcpConnection, public std::enable_shared_from_this<SocketConnection> {
 public:
  explicit SocketConnection(asio::io_context& io) : io(io), socket(std::in_place, io) {}

  bool Connected() const override { return connected.load(); }

  std::string RemoteEndPoint() const override {
    std::lock_guard guard(lock);
    return remote;
  }

  void Write(std::span<const uint8_t> bytes) override {
    if (released.load()) throw std::runtime_error("the connection is closed");
    auto done = std::make_shared<std::promise<std::error_code>>();
    std::future<std::error_code> result = done->get_future();
    asio::post(io, [self = shared_from_this(), bytes, done] {
      if (!self->socket || !self->connected.load()) {
        done->set_value(asio::error::not_connected);
        return;
      }
      asio::async_write(*self->socket, asio::buffer(bytes.data(), bytes.size()),
                        [done](std::error_code error, size_t) { done->set_value(error); });
    });
    // A write the network thread never got to ends as a broken promise, which throws here too.
    const std::error_code error = result.get();
    if (error) {
      connected = false;
      throw std::system_error(error, "Failed while writing to the server");
    }
  }

  // The network thread's side.
  asio::ip::tcp::socket* Socket() { return socket ? &*socket : nullptr; }
  void SetConnected(const asio::ip::tcp::endpoint& endpoint) {
    {
      std::lock_guard guard(lock);
      remote = EndPointText(endpoint.address(), endpoint.port());
    }
    connected = true;
  }
  void MarkClosed() { connected = false; }
  void Close(std::error_code& error) {
    connected = false;
    if (!socket || !socket->is_open()) return;
    std::error_code ignored;
    socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket->close(error);
  }

  /// After the network thread has ended, before the context goes.
  void Release() {
    released = true;
    connected = false;
    socket.reset();
  }

 private:
  asio::io_context& io;
  std::optional<asio::ip::tcp::socket> socket;
  std::atomic<bool> connected = false;
  std::atomic<bool> released = false;
  mutable std::mutex lock;  // guards remote
  std::string remote;
};

SocketConnection& AsSocket(const std::shared_ptr<TcpConnection>& connection) {
  return static_cast<SocketConnection&>(*connection);
}

/// How one connect attempt ended, handed from the network thread to the connecting thread.
struct Attempt {
  bool done = false;
  std::error_code error;
  std::string step;
};

}  // namespace

/// The sockets, the receive buffer and the network thread that drives them. Declared in the order
/// they must go: the context outlives everything that uses it.
struct FramingClient::Network {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  asio::ip::tcp::resolver resolver{io};

  // The network thread's alone.
  std::optional<asio::ip::udp::socket> udp;
  std::shared_ptr<ByteArray> readBuffer;
  int32_t readBufferOffset = 0;

  // A connect in progress waits here; closing the client wakes it.
  std::mutex waitLock;
  std::condition_variable waitChanged;
  bool closed = false;
  int connectCallers = 0;
  std::vector<std::shared_ptr<SocketConnection>> made;

  std::thread thread;
};

FramingClient::FramingClient()
    : WriteBufer(BufferSize(CurrentConnectionSettings()->MaxBufferSize, ConnectionClass().MaxBufferSize)),
      network(std::make_unique<Network>()) {
  network->readBuffer = std::make_shared<ByteArray>(
      BufferSize(CurrentConnectionSettings()->MaxMessageSize, ConnectionClass().MaxMessageSize));
  RefreshLastRead();
  tcpSenderThread = std::thread([this] { TcpSenderThread(); });
  udpSenderThread = std::thread([this] { UdpSenderThread(); });
  network->thread = std::thread([this] {
    for (;;) {
      try {
        network->io.run();
        return;
      } catch (const std::exception& error) {
        LogException(Log, error);
      }
    }
  });
}

FramingClient::~FramingClient() {
  StopConnecting();
  TcpExitSenderThread = true;
  udpExitSenderThread = true;
  tcpSenderAutoResetEvent.Set();
  udpSenderAutoResetEvent.Set();
  if (const auto connection = TcpClient()) AsSocket(connection).MarkClosed();
  // Closing first cancels a batch write in progress, so the TCP sender can end.
  asio::post(network->io, [this] { CloseSockets(); });
  tcpSenderThread.join();
  udpSenderThread.join();
  // Runs after the close; what is still queued behind it is dropped unrun with the context.
  network->work.reset();
  asio::post(network->io, [this] { network->io.stop(); });
  network->thread.join();
  for (const auto& connection : network->made) connection->Release();
  network->udp.reset();
}

std::string FramingClient::SessionIdStr() const {
  std::lock_guard guard(sessionLock);
  return sessionIdStr;
}

void FramingClient::SetSessionId(std::string id) {
  // Only an id the server really gave opens UDP; the sender thread is not woken here.
  const bool real = id.size() > 2;
  {
    std::lock_guard guard(sessionLock);
    sessionIdStr = id;
  }
  if (real) sessionIsSet = true;
  Log.d("Setting session Id with:", id);
}

std::chrono::system_clock::time_point FramingClient::LastReadTime() const {
  return std::chrono::system_clock::time_point(std::chrono::system_clock::duration(lastReadTicks.load()));
}

void FramingClient::RefreshLastRead() {
  lastReadTicks = std::chrono::system_clock::now().time_since_epoch().count();
}

std::shared_ptr<TcpConnection> FramingClient::TcpClient() const {
  std::lock_guard guard(connectionLock);
  return tcpClient;
}

// Queues and the main thread.

void FramingClient::Push(std::deque<Action>& queue, std::mutex& lock, Action action) {
  std::lock_guard guard(lock);
  queue.push_back(std::move(action));
}

bool FramingClient::Pop(std::deque<Action>& queue, std::mutex& lock, Action& action) {
  std::lock_guard guard(lock);
  if (queue.empty()) return false;
  action = std::move(queue.front());
  queue.pop_front();
  return true;
}

bool FramingClient::IsEmpty(const std::deque<Action>& queue, std::mutex& lock) {
  std::lock_guard guard(lock);
  return queue.empty();
}

void FramingClient::QueueForMainThread(Action action) {
  Push(taskQueue, queueLock, std::move(action));
}

void FramingClient::UpdateTime(float /*time*/) {
  // Actions run outside the lock, so one may queue another, which still runs in this drain. One that
  // throws leaves the rest for the next frame.
  Action action;
  while (Pop(taskQueue, queueLock, action)) {
    Action current = std::move(action);
    current();
  }
  if (WriteBufer.GetMessagesCount() >= 1) FlushTcpBuffer();
}

void FramingClient::CallOnConnect() {
  RefreshLastRead();
  if (OnConnect.Empty()) return;
  const auto connection = TcpClient();
  if (!UseQueueLock()) {
    OnConnect.Raise(connection);
    return;
  }
  QueueForMainThread([this, connection] { OnConnect.Raise(connection); });
}

void FramingClient::CallOnConnectFailed() {
  if (OnConnectFailed.Empty()) return;
  const auto connection = TcpClient();
  if (!UseQueueLock()) {
    OnConnectFailed.Raise(connection);
    return;
  }
  QueueForMainThread([this, connection] { OnConnectFailed.Raise(connection); });
}

void FramingClient::CallOnMessage(std::span<const uint8_t> payload) {
  std::shared_ptr<MessageBase> record = MessageBase::Read(payload);
  if (!record) return;  // the reader has said why
  const auto connection = TcpClient();
  if (!UseQueueLock()) {
    OnMessage.Raise(connection, record);
    return;
  }
  QueueForMainThread([this, connection, record] { OnMessage.Raise(connection, record); });
}

// Sending.

void FramingClient::EnqueTcpMessageToSend(const MessageBase& message, bool logMsg) {
  // The ship's control record is refilled every frame: what leaves is the record as it is now.
  std::shared_ptr<const MessageBase> record = message.Clone();
  Push(tcpSendQueue, sendQueueLock, [this, record, logMsg] {
    if (logMsg && MessageBase::CanLog(record->msgType) && Log.Passes(LogLevel::DEBUG))
      Log.d("QueueMessageToBuffer: ", record->ToString());
    AppendToBatch(MessageFraming::Frame(record->Bytes()));
  });
  tcpSenderAutoResetEvent.Set();
}

void FramingClient::EnqueUdpMessageToSend(const MessageBase& message) {
  std::shared_ptr<const MessageBase> record = message.Clone();
  Push(udpSendQueue, oldSendQueueLock, [this, record] { SendDatagram(record->Bytes()); });
  udpSenderAutoResetEvent.Set();
}

void FramingClient::FlushTcpBuffer() {
  Push(tcpSendQueue, sendQueueLock, [this] { FlushOrDisconnect(); });
  tcpSenderAutoResetEvent.Set();
}

void FramingClient::AppendToBatch(const ByteArray& frame) {
  // A full batch leaves before the frame's time; a frame larger than any batch is refused below.
  if (!WriteBufer.HasRoomFor(frame.size()) && WriteBufer.GetMessagesCount() > 0) FlushOrDisconnect();
  WriteBufer.QueueMessageToBuffer(frame);
}

void FramingClient::FlushOrDisconnect() {
  try {
    WriteBufer.FlushBuffer(TcpClient().get());
  } catch (const std::exception& error) {
    // A connection that takes no more writes is gone: the session restarts as on a close.
    LogException(Log, error);
    Disconnect();
  }
}

void FramingClient::SendDatagram(const ByteArray& record) {
  const auto settings = CurrentConnectionSettings();
  const size_t length = record.size();
  if (settings->MaxMessageSize < 0 || length > static_cast<size_t>(settings->MaxMessageSize))
    throw std::length_error("Message can't not be larger than " + std::to_string(settings->MaxMessageSize));
  if (settings->MaxMessageSizeWarning >= 0 && length > static_cast<size_t>(settings->MaxMessageSizeWarning))
    Log.w("Sending a large message of length ", length, " this should be reviewed");
  const std::string id = SessionIdStr();
  ByteWriter writer(sizeof(uint32_t) + id.size() + length);
  writer.U32(static_cast<uint32_t>(id.size()));
  writer.Raw(id.data(), id.size());
  writer.Raw(record.data(), length);
  asio::post(network->io, [this, datagram = writer.Take()] {
    // Once the client is closed, what was still queued goes nowhere.
    if (disconnected.load()) return;
    if (!network->udp) {
      ReportDatagramFailure("No UDP socket to send on");
      return;
    }
    std::error_code error;
    network->udp->send(asio::buffer(datagram), 0, error);
    if (error) ReportDatagramFailure("Failed while sending a datagram: " + error.message());
  });
}

void FramingClient::ReportDatagramFailure(const std::string& text) {
  const auto line = datagramFailures.Report(text);
  if (!line) return;
  // The server would hear of it by datagram, which fails the same way and is reported again.
  const Logger::OffServer local;
  EngineLog::Write(LogSeverity::Exception, *line);
}

void FramingClient::RunSenderAction(const Action& action) {
  // A record that cannot be encoded or does not fit is refused alone; the thread goes on.
  try {
    action();
  } catch (const std::exception& error) {
    LogException(Log, error);
  }
}

void FramingClient::TcpSenderThread() {
  for (;;) {
    Action action;
    while (Pop(tcpSendQueue, sendQueueLock, action)) RunSenderAction(action);
    if (TcpExitSenderThread.load()) {
      Log.d("Exiting TcpSenderThread");
      return;
    }
    tcpSenderAutoResetEvent.WaitOne();
  }
}

void FramingClient::UdpSenderThread() {
  // What this thread logs is about the datagrams themselves: as a datagram of its own, a refused
  // record's report would be refused in turn, and report again.
  const Logger::OffServer local;
  for (;;) {
    // Records wait until the server has named the session: the id travels in every datagram.
    if (!sessionIsSet.load() || IsEmpty(udpSendQueue, oldSendQueueLock)) {
      if (udpExitSenderThread.load()) {
        Log.d("Exiting UdpSenderThread");
        return;
      }
      udpSenderAutoResetEvent.WaitOne();
      continue;
    }
    Action action;
    if (!Pop(udpSendQueue, oldSendQueueLock, action)) continue;
    try {
      action();
    } catch (const std::exception& error) {
      // Every record after a refused one may be refused alike: the report comes once in a while.
      if (const auto line = udpRefusals.Report(error.what())) LogException(Log, std::runtime_error(*line));
    }
  }
}

// Connecting and closing.

FramingClient::ConnectScope::ConnectScope(FramingClient& client) : client(client) {
  std::lock_guard guard(client.network->waitLock);
  ++client.network->connectCallers;
}

FramingClient::ConnectScope::~ConnectScope() {
  // Notified under the lock: the destructor waiting for this may free the client the moment it wakes.
  std::lock_guard guard(client.network->waitLock);
  --client.network->connectCallers;
  client.network->waitChanged.notify_all();
}

bool FramingClient::OpenConnection(const ConnectionClass& config) {
  Network& net = *network;
  auto connection = std::make_shared<SocketConnection>(net.io);
  auto attempt = std::make_shared<Attempt>();
  {
    std::lock_guard guard(net.waitLock);
    if (net.closed) return false;
    net.made.push_back(connection);
  }
  {
    std::lock_guard guard(connectionLock);
    tcpClient = connection;
    udpRemote.clear();
  }
  const auto finish = [this, attempt](std::error_code error, std::string step) {
    {
      std::lock_guard guard(network->waitLock);
      attempt->done = true;
      attempt->error = error;
      attempt->step = std::move(step);
    }
    network->waitChanged.notify_all();
  };
  RefreshLastRead();
  asio::post(net.io, [this, connection, finish, host = config.Host, tcpPort = config.TcpPort,
                      udpPort = config.UdpPort] {
    // UDP goes where TCP got through: a name may lead to several addresses, and a server that listens
    // on only one of them hears datagrams aimed at another nowhere.
    auto aimUdp = [this, connection, finish, host, udpPort](std::error_code error,
                                                            const asio::ip::tcp::endpoint& reached) {
      if (!error && disconnected.load()) error = asio::error::operation_aborted;
      if (error) return finish(error, "Failed to connect");
      const asio::ip::udp::endpoint server(reached.address(), udpPort);
      network->udp.emplace(network->io);
      network->udp->connect(server, error);
      if (error) {
        std::error_code ignored;
        connection->Close(ignored);
        return finish(error, "Failed to aim the UDP socket at " + host);
      }
      {
        std::lock_guard guard(connectionLock);
        udpRemote = EndPointText(server.address(), server.port());
      }
      connection->SetConnected(reached);
      finish(error, "Failed to connect");
    };
    auto connectTo = [this, connection, finish, host, aimUdp](
                         std::error_code error, std::vector<asio::ip::tcp::endpoint> addresses) {
      if (!error && disconnected.load()) error = asio::error::operation_aborted;
      if (!error && addresses.empty()) error = asio::error::host_not_found;
      if (error) return finish(error, "Failed to resolve " + host);
      asio::async_connect(*connection->Socket(), addresses, aimUdp);
    };
    if (const HostResolver resolve = hostResolver) {
      std::vector<asio::ip::tcp::endpoint> addresses;
      std::error_code error;
      for (const std::string& text : resolve(host)) {
        const asio::ip::address address = asio::ip::make_address(text, error);
        if (error) break;
        addresses.emplace_back(address, tcpPort);
      }
      return connectTo(error, std::move(addresses));
    }
    network->resolver.async_resolve(
        host, std::to_string(tcpPort),
        [connectTo](std::error_code error, const asio::ip::tcp::resolver::results_type& results) {
          std::vector<asio::ip::tcp::endpoint> addresses;
          for (const auto& result : results) addresses.push_back(result.endpoint());
          connectTo(error, std::move(addresses));
        });
  });
  std::unique_lock guard(net.waitLock);
  net.waitChanged.wait(guard, [&] { return attempt->done || net.closed; });
  if (net.closed) return false;
  const Attempt outcome = *attempt;
  guard.unlock();
  RefreshLastRead();
  if (outcome.error) throw std::system_error(outcome.error, outcome.step);
  return true;
}

bool FramingClient::PauseUnlessClosed(std::chrono::milliseconds pause) {
  std::unique_lock guard(network->waitLock);
  return !network->waitChanged.wait_for(guard, pause, [this] { return network->closed; });
}

void FramingClient::StopConnecting() {
  disconnected = true;
  MarkClosed();
  std::unique_lock guard(network->waitLock);
  network->waitChanged.wait(guard, [this] { return network->connectCallers == 0; });
}

void FramingClient::MarkClosed() {
  {
    std::lock_guard guard(network->waitLock);
    network->closed = true;
  }
  network->waitChanged.notify_all();
}

void FramingClient::Disconnect() {
  if (disconnected.exchange(true)) return;
  MarkClosed();
  TcpExitSenderThread = true;
  udpExitSenderThread = true;
  // Woken now, each sender finishes what is queued and ends.
  tcpSenderAutoResetEvent.Set();
  udpSenderAutoResetEvent.Set();
  const auto connection = TcpClient();
  try {
    if (!OnDisconnect.Empty()) OnDisconnect.Raise(connection);
  } catch (const std::exception& error) {
    LogException(Log, error);
  }
  std::string udpEnd;
  {
    std::lock_guard guard(connectionLock);
    udpEnd = udpRemote;
  }
  Log.d("Closing tcpClient ", connection ? connection->RemoteEndPoint() : std::string());
  Log.d("Closing udpClient ", udpEnd);
  if (connection) AsSocket(connection).MarkClosed();
  asio::dispatch(network->io, [this] { CloseSockets(); });
}

void FramingClient::CloseSockets() {
  Network& net = *network;
  net.readBuffer.reset();  // an outstanding read keeps its own hold until it completes
  std::error_code error;
  if (const auto connection = TcpClient()) AsSocket(connection).Close(error);
  if (net.udp && net.udp->is_open()) {
    std::error_code udpError;
    net.udp->close(udpError);
    if (!error) error = udpError;
  }
  if (error) Log.d("Connection already closed ", error.message());
}

// Reading, on the network thread.

void FramingClient::WaitForTcpClientWrite() {
  asio::post(network->io, [this, connection = TcpClient()] {
    if (connection) BeginRead(connection);
  });
}

void FramingClient::BeginRead(const std::shared_ptr<TcpConnection>& connection) {
  Network& net = *network;
  asio::ip::tcp::socket* socket = AsSocket(connection).Socket();
  std::shared_ptr<ByteArray> buffer = net.readBuffer;
  if (!socket || !buffer || !connection->Connected()) return;
  const size_t offset = static_cast<size_t>(net.readBufferOffset);
  socket->async_read_some(asio::buffer(buffer->data() + offset, buffer->size() - offset),
                          [this, connection, buffer](std::error_code error, size_t count) {
                            HandleDataRead(connection, error, count);
                          });
}

void FramingClient::HandleDataRead(const std::shared_ptr<TcpConnection>& connection, std::error_code error,
                                   size_t count) {
  if (!connection->Connected()) {
    Log.d("tcpClient is no longer connected, exiting..");
    return;
  }
  RefreshLastRead();
  if (error == asio::error::eof || (!error && count == 0)) {
    Log.d("Closing network stream and client, zero bytes read");
    Disconnect();
    return;
  }
  if (error) {
    // A reset or broken stream is a lost connection too; only closing it restarts the session.
    Log.d("Closing network stream and client, can no longer read: ", error.message());
    Disconnect();
    return;
  }
  bool streamGoesOn = true;
  try {
    streamGoesOn = UnFrame(network->readBufferOffset + static_cast<int32_t>(count));
  } catch (const std::exception& failure) {
    LogException(Log, failure);
  }
  if (!streamGoesOn) {
    Disconnect();
    return;
  }
  try {
    BeginRead(connection);
  } catch (const std::exception& failure) {
    LogException(Log, failure);
    Log.w("Failed while trying to ", "read the server's stream");
  }
}

bool FramingClient::UnFrame(int32_t length) {
  Network& net = *network;
  if (!net.readBuffer) return false;
  std::vector<ByteArray> frames;
  bool intact = true;
  try {
    net.readBufferOffset = MessageFraming::UnFrame(*net.readBuffer, length, frames);
  } catch (const DecodeError& error) {
    // The stream cannot be stepped over a length it cannot trust.
    Log.w("Closing network stream and client, bad frame: ", error.what());
    intact = false;
  }
  for (const ByteArray& frame : frames) {
    try {
      CallOnMessage(frame);
    } catch (const std::exception& error) {
      EngineLog::Write(LogSeverity::Exception, error.what());
      Log.w("Dropped a record that does not decode: ", error.what());
    }
  }
  if (intact && !TailCanComplete()) {
    Log.w("Closing network stream and client, a frame is longer than the receive buffer");
    intact = false;
  }
  return intact;
}

bool FramingClient::TailCanComplete() const {
  const ByteArray& buffer = *network->readBuffer;
  const auto tail = static_cast<size_t>(network->readBufferOffset);
  if (tail < kFramePrefixSize) return buffer.size() > tail;
  int32_t length = 0;
  std::memcpy(&length, buffer.data(), kFramePrefixSize);
  return static_cast<uint64_t>(length) + kFramePrefixSize <= buffer.size();
}

}  // namespace nimbrel
