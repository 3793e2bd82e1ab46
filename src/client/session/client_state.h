#pragma once

#include <cstdint>

namespace nimbrel {

/// How far the session has come with the server: connected, then registered (a new account) and
/// signed in. A lost connection takes any state back to Disconnected, and the session is replaced.
enum class ClientStateEnum : int32_t { Disconnected = 0, Connected = 1, Registered = 2, SignedIn = 3 };

}  // namespace nimbrel
