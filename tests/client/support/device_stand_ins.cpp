/*
 * Builds the two advertising identifier services behind their shared interface. One calls back
 * inside the request; the other queues callbacks, and the returned functions share ownership of
 * that queue, so they work for as long as a test keeps them.
 */
#include "support/device_stand_ins.h"

#include <deque>

#include "platform/device/device_info.h"

namespace nimbrel::test {
namespace {

class Answering final : public AdvertisingIdService {
 public:
  Answering(std::string id, bool tracking) : id(std::move(id)), tracking(tracking) {}
  void Request(Answer answer) override { answer(id, tracking, ""); }

 private:
  std::string id;
  bool tracking;
};

class Holding final : public AdvertisingIdService {
 public:
  void Request(Answer answer) override { waiting.push_back(std::move(answer)); }
  std::deque<Answer> waiting;
};

}  // namespace

std::shared_ptr<AdvertisingIdService> AnsweringAdvertisingId(std::string id, bool tracking) {
  return std::make_shared<Answering>(std::move(id), tracking);
}

HeldAdvertisingId HoldingAdvertisingId() {
  auto holding = std::make_shared<Holding>();
  HeldAdvertisingId held;
  held.service = holding;
  held.waiting = [holding] { return holding->waiting.size(); };
  held.answer = [holding](const std::string& id, bool tracking, const std::string& error) {
    // Needs a waiting request. It leaves the queue before it is called, so a callback may make
    // another request.
    auto next = std::move(holding->waiting.front());
    holding->waiting.pop_front();
    next(id, tracking, error);
  };
  return held;
}

}  // namespace nimbrel::test
