/*
 * Cuts whatever Now() returns down to whole seconds, so 12.9 gives 12.
 */
#include "server/server_clock.h"

namespace nimbrel::server {

int32_t ServerClock::Seconds() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
  return static_cast<int32_t>(seconds);
}

}  // namespace nimbrel::server
