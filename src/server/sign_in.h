#pragma once

namespace nimbrel::server {

class HandlerTable;

/// The conversation from a client's hello to the hangar. The server answers the hello with the
/// session id and asks the client to sign in; a client without an account registers first and is
/// given an id, a password and a pilot's name; a signed-in pilot is sent, each after the client's
/// reply to the one before, the game configuration, its user record, every bundle to cache behind the
/// loading screen and the hangar's bundles to load. A ping is answered at any time.
void AddSignInHandlers(HandlerTable& table);

}  // namespace nimbrel::server
