#pragma once

#include <chrono>
#include <cstdint>

namespace nimbrel::server {

/// The server's clock. User records carry it as the server's time, collectors and preparation
/// count against it, and the flood guard measures against it, so a test that supplies its own clock
/// decides what time it is for the whole server. Called from the server's threads at once.
class ServerClock {
 public:
  virtual ~ServerClock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;

  /// Whole seconds since 1970, the form user records carry.
  int32_t Seconds() const;
};

/// The machine's own clock.
class SystemServerClock final : public ServerClock {
 public:
  std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace nimbrel::server
