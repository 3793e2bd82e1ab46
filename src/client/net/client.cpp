#include "client/net/client.h"

#include <exception>

#include "platform/core/engine_log.h"

namespace nimbrel {

Client::Client(ConnectionClass config) : clientConfig(std::move(config)) {}

Client::~Client() {
  StopConnecting();
}

void Client::Connect() {
  const ConnectScope scope(*this);
  for (;;) {
    try {
      Log.d("Try to connect");
      if (!OpenConnection(clientConfig)) return;
      Log.d("Socket connected to ", TcpClient()->RemoteEndPoint());
      connectionFailed = false;
      // Queued before the first read starts, so the session hears of the connection before any record.
      CallOnConnect();
      WaitForTcpClientWrite();
      return;
    } catch (const std::exception& error) {
      if (countFailed++ >= kRetries) {
        EngineLog::Write(LogSeverity::Exception, error.what());
        Log.d("Exception while trying to connect ", error.what());
        connectionFailed = true;
        CallOnConnectFailed();
        return;
      }
      if (!PauseUnlessClosed(kRetryPause)) return;
    }
  }
}

void Client::Send(const MessageBase& message, bool logMsg, ProtocolType protocol) {
  switch (protocol) {
    case ProtocolType::Udp:
      EnqueUdpMessageToSend(message);
      return;
    case ProtocolType::Tcp:
      EnqueTcpMessageToSend(message, logMsg);
      return;
  }
  // Any other value names no way to the server; the record goes nowhere.
}

void Client::SendUdp(const MessageBase& message) {
  EnqueUdpMessageToSend(message);
}

bool Client::Connected() const {
  const auto connection = TcpClient();
  return connection && connection->Connected();
}

}  // namespace nimbrel
