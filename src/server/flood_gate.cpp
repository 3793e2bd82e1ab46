/*
 * Works as a token bucket: elapsed time refills it up to `burst`, and each admitted record takes
 * one token. At 10 per second, half a second restores 5.
 */
#include "server/flood_gate.h"

#include <algorithm>

namespace nimbrel::server {

FloodGate::FloodGate(double perSecond, double burst) : perSecond(perSecond), burst(burst), tokens(burst) {}

bool FloodGate::Admit(std::chrono::system_clock::time_point now) {
  if (!started) {
    started = true;
    last = now;
  }
  if (now > last) {
    const double elapsed = std::chrono::duration<double>(now - last).count();
    tokens = std::min(burst, tokens + elapsed * perSecond);
    last = now;
  }
  if (tokens < 1.0) return false;
  tokens -= 1.0;
  return true;
}

}  // namespace nimbrel::server
