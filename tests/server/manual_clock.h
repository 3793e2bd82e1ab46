#pragma once

#include <atomic>
#include <chrono>

#include "server/server_clock.h"

namespace nimbrel::server {

/// A clock that stands still until a test moves it.
class ManualClock final : public ServerClock {
 public:
  explicit ManualClock(std::chrono::seconds since1970)
      : now(std::chrono::duration_cast<std::chrono::milliseconds>(since1970).count()) {}

  std::chrono::system_clock::time_point Now() const override {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(now.load()));
  }
  void Advance(std::chrono::milliseconds step) { now += step.count(); }

 private:
  std::atomic<int64_t> now;  // milliseconds since 1970
};

}  // namespace nimbrel::server
