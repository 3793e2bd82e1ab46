#pragma once

#include <mutex>
#include <string>

#include "client/net/client.h"
#include "foundation/log/logger.h"

namespace nimbrel {

/// The server's end of the game's log, for one session: while its client is connected each line goes
/// straight to the client's UDP sender as a ReqLog (not through the local handlers, unstamped);
/// before that it waits for that same client's connection, and dies with the client when the session
/// is replaced. Lines arrive from any thread. The session closes it before its client goes, so that a
/// line logged at that moment never reaches a client that is being taken apart.
class SessionLogSink final : public LogServerSink {
 public:
  explicit SessionLogSink(nimbrel::Client& client) : client(&client) {}

  void SendLog(LogLevel level, const std::string& line) override;
  void Close();

 private:
  std::mutex lock;
  nimbrel::Client* client;
};

}  // namespace nimbrel
