#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "client/net/framing_client.h"
#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

/// How a record travels to the server; which one a record takes is its sender's choice.
enum class ProtocolType : uint8_t { Tcp, Udp };

/// The session's connection to the game server: it connects with a few quick retries and hands each
/// record to TCP or UDP as its sender asks. The session builds one, subscribes to its events, runs
/// Connect on a thread of its own and drops the whole client when the connection is lost; there is
/// no reconnecting inside a client.
class Client : public FramingClient {
 public:
  explicit Client(ConnectionClass config);
  /// Ends a connect still running on another thread before the settings it reads go.
  ~Client();

  /// Blocks the calling thread until the connection is made, every attempt has failed, or the client
  /// is closed. Six attempts at most, 200 ms apart.
  void Connect();
  void Send(const MessageBase& message, bool logMsg, ProtocolType protocol);
  /// The logger's way to the server: no local routing, straight to the UDP sender.
  void SendUdp(const MessageBase& message);

  bool Connected() const;
  bool ConnectionFailed() const { return connectionFailed.load(); }

 private:
  static constexpr int32_t kRetries = 5;
  static constexpr std::chrono::milliseconds kRetryPause{200};

  Logger Log = Logger::Get("Client");
  ConnectionClass clientConfig;
  std::atomic<bool> connectionFailed = false;
  int32_t countFailed = 0;  // the connecting thread's alone; never reset, as a client connects once
};

}  // namespace nimbrel
