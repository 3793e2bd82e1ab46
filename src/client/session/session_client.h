#pragma once

#include <chrono>

#include "client/net/client.h"

namespace nimbrel {

/// The session's connection to the server: the transport's client, with the one thing more the session
/// needs when the application quits, a short wait for the records queued so far to leave.
class SessionClient final : public Client {
 public:
  using Client::Client;

  /// Asks for the batch write at once and waits until the sender has made it, at most `limit`. False
  /// when the wait ran out; records that did not leave by then are lost with the process.
  bool FlushBeforeQuit(std::chrono::milliseconds limit);
};

}  // namespace nimbrel
