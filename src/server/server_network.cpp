#include "server/server_network.h"

#include <algorithm>
#include <asio.hpp>
#include <cstring>
#include <deque>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "foundation/records/message_framing.h"
#include "platform/core/job_thread.h"
#include "server/server_log.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

constexpr size_t kPrefixSize = sizeof(int32_t);
// However the configuration sizes a client's buffers, a connection's receive buffer stays between
// these, so that a stray setting can neither starve the conversation nor exhaust the machine.
constexpr size_t kMinFrameBuffer = size_t{64} * 1024;
constexpr size_t kMaxFrameBuffer = size_t{64} * 1024 * 1024;
constexpr size_t kMaxDatagram = size_t{64} * 1024;
// Session ids are 32 hex digits; a datagram that states a longer one is not worth looking up.
constexpr uint32_t kMaxSessionIdLength = 64;
// With port 0 the TCP port is chosen first; another program may hold the same UDP port.
constexpr int kFreePortAttempts = 16;

size_t Clamp(int32_t size, size_t low, size_t high) {
  return std::clamp(static_cast<size_t>(std::max<int32_t>(size, 0)), low, high);
}

/// The four records a client sends by UDP: frequent, or disposable if lost.
bool TravelsByDatagram(MsgType type) {
  return type == MsgType::ReqPing || type == MsgType::ReqBattlePlayerShot ||
         type == MsgType::ReqBattlePlayerControl || type == MsgType::ReqLog;
}

class Connection;

/// Everything of the network that the connections reach: the thread's context, the shared server
/// state and the table of live session ids.
struct NetworkCore {
  NetworkCore(const ServerContext& context, JobThread& worker)
      : context(context),
        worker(worker),
        log(ServerLogger("ServerNetwork")),
        frameBuffer(Clamp(context.connection->MaxBufferSize, kMinFrameBuffer, kMaxFrameBuffer)),
        largestRecordOut(Clamp(context.connection->MaxMessageSize, kMinFrameBuffer, kMaxFrameBuffer) -
                         kPrefixSize),
        largestDatagramRecord(Clamp(context.connection->MaxMessageSize, 0, kMaxDatagram)) {}

  void Listen(uint16_t port);
  void Accept();
  void ReceiveDatagram();
  void HandleDatagram(std::span<const uint8_t> data);
  void CloseEverything();
  void Run();

  const ServerContext& context;
  JobThread& worker;
  Logger log;
  /// A connection's receive buffer: the largest batch a client writes, so any frame it sends fits.
  const size_t frameBuffer;
  /// The largest record a client can read: its receive buffer less the frame's length.
  const size_t largestRecordOut;
  const size_t largestDatagramRecord;

  // The context is declared first so that it is destroyed last, after every socket.
  asio::io_context io;
  tcp::acceptor acceptor{io};
  udp::socket datagrams{io};
  udp::endpoint datagramSender;
  std::vector<uint8_t> datagram = std::vector<uint8_t>(kMaxDatagram);
  std::unordered_map<std::string, std::weak_ptr<Connection>> sessions;
  std::vector<std::weak_ptr<Connection>> connections;
  std::atomic<uint16_t> port{0};
  std::thread thread;
};

/// One client's TCP connection. It cuts the stream into frames, decodes each record and hands it to
/// its session in order, and frames and writes what the session sends. While the session's slow work
/// runs elsewhere it takes no further record and reads no further data, so a client cannot outrun it.
class Connection final : public SessionLink, public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, NetworkCore& network)
      : network(network),
        socket(std::move(socket)),
        session(network.context, *this),
        log(ServerLogger("Connection")),
        buffer(network.frameBuffer) {}

  void Start() { Read(); }

  void ReceiveDatagram(const std::shared_ptr<MessageBase>& record) {
    if (!closed) session.Receive(record, Transport::Udp);
  }

  void SendRecord(const MessageBase& record) override {
    if (closed) return;
    ByteArray bytes;
    try {
      bytes = record.Bytes();
    } catch (const std::exception& error) {
      log.e("Cannot encode ", MsgTypeName(record.msgType), ": ", error.what());
      Close("the server could not encode its record");
      return;
    }
    if (bytes.size() > network.largestRecordOut) {
      log.e(MsgTypeName(record.msgType), " of ", bytes.size(), " bytes is larger than a client can read");
      Close("the server's record is too large for the client");
      return;
    }
    const ByteArray frame = MessageFraming::Frame(bytes);
    if (unsent.size() + inFlight.size() + frame.size() > network.context.limits.maxUnsentBytes) {
      Close("it stopped reading what the server sends");
      return;
    }
    unsent.insert(unsent.end(), frame.begin(), frame.end());
    if (!writing) Write();
  }

  void Close(const std::string& reason) override {
    if (closed) return;
    closed = true;
    log.i("Closing a connection: ", reason);
    if (!sessionId.empty()) network.sessions.erase(sessionId);
    frames.clear();
    unsent.clear();
    asio::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  void OpenDatagrams(const std::string& id) override {
    if (!sessionId.empty()) network.sessions.erase(sessionId);
    sessionId = id;
    network.sessions[id] = weak_from_this();
  }

  void RunBlocking(BlockingWork work) override {
    paused = true;
    network.worker.Run([self = shared_from_this(), work = std::move(work)] {
      Continuation next;
      try {
        next = work();
      } catch (const std::exception& error) {
        next = [what = std::string(error.what())](ServerSession& session) {
          session.Close("the server failed: " + what);
        };
      }
      asio::post(self->network.io, [self, next = std::move(next)] { self->Resume(next); });
    });
  }

 private:
  void Read() {
    reading = true;
    socket.async_read_some(asio::buffer(buffer.data() + filled, buffer.size() - filled),
                           [self = shared_from_this()](const asio::error_code& error, size_t count) {
                             self->OnRead(error, count);
                           });
  }

  void OnRead(const asio::error_code& error, size_t count) {
    reading = false;
    if (closed) return;
    if (error) {
      Close(error == asio::error::eof ? "the client closed it" : error.message());
      return;
    }
    filled += count;
    std::vector<ByteArray> cut;
    try {
      filled = static_cast<size_t>(MessageFraming::UnFrame(buffer, static_cast<int32_t>(filled), cut));
    } catch (const std::exception&) {
      Close("it sent a negative frame length");
      return;
    }
    for (ByteArray& frame : cut) frames.push_back(std::move(frame));
    if (filled >= kPrefixSize) {
      int32_t stated = 0;
      std::memcpy(&stated, buffer.data(), kPrefixSize);
      if (static_cast<size_t>(stated) > buffer.size() - kPrefixSize) {
        Close("it sent a frame longer than a client ever writes");
        return;
      }
    }
    TakeFrames();
  }

  void TakeFrames() {
    while (!closed && !paused && !frames.empty()) {
      const ByteArray payload = std::move(frames.front());
      frames.pop_front();
      std::shared_ptr<MessageBase> record;
      try {
        record = MessageBase::Read(payload);
      } catch (const std::exception& error) {
        Close(std::string("it sent an unreadable record: ") + error.what());
        return;
      }
      if (!record) {
        Close("it sent a record of no known kind");
        return;
      }
      session.Receive(record, Transport::Tcp);
    }
    if (!closed && !paused && !reading) Read();
  }

  void Resume(const Continuation& next) {
    paused = false;
    if (closed) return;
    next(session);
    TakeFrames();
  }

  void Write() {
    writing = true;
    inFlight.swap(unsent);
    unsent.clear();
    asio::async_write(socket, asio::buffer(inFlight),
                      [self = shared_from_this()](const asio::error_code& error, size_t) {
                        self->writing = false;
                        self->inFlight.clear();
                        if (error) {
                          self->Close(error.message());
                          return;
                        }
                        if (!self->closed && !self->unsent.empty()) self->Write();
                      });
  }

  NetworkCore& network;
  tcp::socket socket;
  ServerSession session;
  Logger log;
  std::vector<uint8_t> buffer;
  size_t filled = 0;
  std::deque<ByteArray> frames;  // cut from the stream, not yet handed to the session
  ByteArray unsent;
  ByteArray inFlight;
  std::string sessionId;
  bool reading = false;
  bool writing = false;
  bool paused = false;
  bool closed = false;
};

void NetworkCore::Listen(uint16_t wanted) {
  const auto loopback = asio::ip::address_v4::loopback();
  for (int attempt = 1;; ++attempt) {
    acceptor.open(tcp::v4());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    asio::error_code error;
    acceptor.bind(tcp::endpoint(loopback, wanted), error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
      acceptor.close();
      throw std::system_error(error, "cannot listen on TCP port " + std::to_string(wanted));
    }
    const uint16_t chosen = acceptor.local_endpoint().port();
    datagrams.open(udp::v4());
    datagrams.bind(udp::endpoint(loopback, chosen), error);
    if (!error) {
      port = chosen;
      return;
    }
    datagrams.close();
    acceptor.close();
    if (wanted != 0 || attempt == kFreePortAttempts)
      throw std::system_error(error, "cannot listen on UDP port " + std::to_string(chosen));
  }
}

void NetworkCore::Accept() {
  acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (error) {
      log.w("Cannot accept a connection: ", error.message());
    } else {
      asio::error_code ignored;
      // Records are small and each is waited for; none should sit in the socket for company.
      socket.set_option(tcp::no_delay(true), ignored);
      auto connection = std::make_shared<Connection>(std::move(socket), *this);
      std::erase_if(connections, [](const std::weak_ptr<Connection>& c) { return c.expired(); });
      connections.push_back(connection);
      connection->Start();
    }
    Accept();
  });
}

void NetworkCore::ReceiveDatagram() {
  datagrams.async_receive_from(asio::buffer(datagram), datagramSender,
                               [this](const asio::error_code& error, size_t count) {
                                 if (error == asio::error::operation_aborted) return;
                                 if (!error) HandleDatagram(std::span(datagram.data(), count));
                                 ReceiveDatagram();
                               });
}

void NetworkCore::HandleDatagram(std::span<const uint8_t> data) {
  // Anyone can send a datagram: one that is not a live session's, or not a record sent that way, is
  // dropped without a word, so that a flood of them costs no more than reading it.
  try {
    ByteReader reader(data);
    const uint32_t length = reader.U32();
    if (length > kMaxSessionIdLength) return;
    const auto id = reader.Take(length, "a session id");
    const auto found = sessions.find(std::string(id.begin(), id.end()));
    if (found == sessions.end()) return;
    const std::shared_ptr<Connection> connection = found->second.lock();
    if (!connection) return;
    const auto rest = reader.Rest();
    if (rest.size() > largestDatagramRecord) return;
    const std::shared_ptr<MessageBase> record = MessageBase::Read(rest);
    if (!record || !TravelsByDatagram(record->msgType)) return;
    connection->ReceiveDatagram(record);
  } catch (const std::exception& error) {
    log.t("Dropped an unreadable datagram: ", error.what());
  }
}

void NetworkCore::CloseEverything() {
  asio::error_code ignored;
  acceptor.close(ignored);
  datagrams.close(ignored);
  for (const auto& weak : connections) {
    if (const auto connection = weak.lock()) connection->Close("the server is stopping");
  }
  connections.clear();
}

void NetworkCore::Run() {
  for (;;) {
    try {
      io.run();
      return;
    } catch (const std::exception& error) {
      log.e("A network handler failed: ", error.what());
    }
  }
}

}  // namespace

struct ServerNetwork::Impl : NetworkCore {
  using NetworkCore::NetworkCore;
};

ServerNetwork::ServerNetwork(const ServerContext& context, JobThread& worker)
    : impl(std::make_unique<Impl>(context, worker)) {}

ServerNetwork::~ServerNetwork() {
  Stop();
}

void ServerNetwork::Start(uint16_t port) {
  if (impl->thread.joinable() || impl->io.stopped())
    throw std::logic_error("the server network starts once only");
  impl->Listen(port);
  impl->Accept();
  impl->ReceiveDatagram();
  impl->thread = std::thread([core = impl.get()] { core->Run(); });
}

uint16_t ServerNetwork::Port() const {
  return impl->port;
}

void ServerNetwork::Stop() {
  if (!impl->thread.joinable()) return;
  asio::post(impl->io, [core = impl.get()] {
    core->CloseEverything();
    core->io.stop();
  });
  impl->thread.join();
}

}  // namespace nimbrel::server
