#pragma once

#include "server/server_session.h"

namespace nimbrel::server {

/// Stamps the signed-in pilot's record with the server's time, stores a copy of it in the accounts file
/// off the session's thread, and then pushes that copy whole (`ResUserSetUserConfig`); `after` runs once
/// the push has gone. What a pilot has won, bought or mined therefore survives a new run of the server.
void StoreAndPushUser(ServerSession& session, Continuation after = {});

}  // namespace nimbrel::server
