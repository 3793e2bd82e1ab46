#pragma once

#include <chrono>

namespace nimbrel::server {

/// Lets a connection's records through at a sustained rate with room for a burst, and says when a
/// client sends faster than any honest one does, so that the server can close it instead of falling
/// behind. Measured on the server's clock; a clock that steps back admits nothing new for the gap.
class FloodGate {
 public:
  FloodGate(double perSecond, double burst);

  /// Takes one record; false once the client has run past the burst.
  bool Admit(std::chrono::system_clock::time_point now);

 private:
  double perSecond;
  double burst;
  double tokens;
  std::chrono::system_clock::time_point last{};
  bool started = false;
};

}  // namespace nimbrel::server
