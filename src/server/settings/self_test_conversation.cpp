/*
 * Plays a two-step exchange driven by design events. When the hangar opens, an event is written to
 * bytes and sent to the client as a test message; when an event of that name arrives, the closing
 * record follows.
 */
#include "server/settings/self_test_conversation.h"

#include <memory>

#include "foundation/config/game_config.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/records/wire.h"
#include "server/server_context.h"
#include "server/server_session.h"

namespace nimbrel::server {
namespace {

constexpr const char* kHangarOpened = "HangarControllerStart";
// What the client is made to send: it passes the client's own handlers and comes back here.
constexpr const char* kEcho = "SelfTestEcho";

// A missing configuration or connection section counts as no self-test.
bool SelfTesting(const ServerSession& session) {
  const auto& config = session.Context().config;
  return config && config->Connection && config->Connection->SelfTest;
}

}  // namespace

bool HandleSelfTest(ServerSession& session, const std::string& eventName) {
  if (!SelfTesting(session)) return false;
  if (eventName == kHangarOpened) {
    ReqDesignEvent echo;
    echo.name = kEcho;
    ByteWriter writer;
    echo.Write(writer);
    auto run = std::make_shared<ResTestRunMessage>();
    run->msgData = writer.Take();
    session.Send(run);
    // False although a record was sent, so the hangar's opening still reaches its usual handling.
    return false;
  }
  if (eventName != kEcho) return false;
  session.Send(std::make_shared<ResTestRunCloseGame>());
  return true;
}

}  // namespace nimbrel::server
