#pragma once
// Stand-ins for the device's advertising identifier, kept to a file of their own because the
// platform's device reading and the device description's record declare kinds of the same names.

#include <functional>
#include <memory>
#include <string>

namespace nimbrel {
class AdvertisingIdService;
}

namespace nimbrel::test {

/// Answers every request at once, with this identifier.
std::shared_ptr<AdvertisingIdService> AnsweringAdvertisingId(std::string id = "ad-1234",
                                                             bool tracking = true);

/// Holds every request until the test answers it.
struct HeldAdvertisingId {
  std::shared_ptr<AdvertisingIdService> service;
  std::function<size_t()> waiting;
  /// Answers the oldest request waiting.
  std::function<void(const std::string& id, bool tracking, const std::string& error)> answer;
};
HeldAdvertisingId HoldingAdvertisingId();

}  // namespace nimbrel::test
