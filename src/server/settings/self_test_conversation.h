#pragma once

#include <string>

namespace nimbrel::server {

class ServerSession;

/// The server's side of a client's self-test, when its configuration asks for one: once the hangar has
/// opened, the client is made to send a design event of the server's choosing, as if the player had
/// caused it; when that event comes back the scenario is done and the client is told to close. False
/// for any design event that the rest of the hangar's conversation should still see.
bool HandleSelfTest(ServerSession& session, const std::string& eventName);

}  // namespace nimbrel::server
