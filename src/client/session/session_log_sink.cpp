/*
 * Wraps each log line in a ReqLog record and passes it to the session's client, under a lock that
 * sending and closing share.
 */
#include "client/session/session_log_sink.h"

#include <memory>

#include "foundation/records/client_records.h"

namespace nimbrel {
namespace {

ReqLog MakeLog(LogLevel level, const std::string& line, std::string sessionId) {
  ReqLog record;
  record.logLevel = level;
  record.sessionID = std::move(sessionId);
  record.msg = line;
  return record;
}

}  // namespace

void SessionLogSink::SendLog(LogLevel level, const std::string& line) {
  // Held through the send, so Close returns only when no line is still using the client; lines
  // after that are dropped.
  std::lock_guard guard(lock);
  if (!client) return;
  if (client->Connected()) {
    client->SendUdp(MakeLog(level, line, client->SessionIdStr()));
    return;
  }
  // The line leaves with the session id of the moment the connection comes up.
  nimbrel::Client* target = client;
  target->OnConnect.Add([target, level, line](const std::shared_ptr<TcpConnection>&) {
    target->SendUdp(MakeLog(level, line, target->SessionIdStr()));
  });
}

void SessionLogSink::Close() {
  std::lock_guard guard(lock);
  client = nullptr;
}

}  // namespace nimbrel
