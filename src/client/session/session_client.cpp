#include "client/session/session_client.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "foundation/records/client_records.h"

namespace nimbrel {
namespace {

struct Latch {
  std::mutex lock;
  std::condition_variable changed;
  bool reached = false;

  void Set() {
    {
      std::lock_guard guard(lock);
      reached = true;
    }
    changed.notify_all();
  }
  bool WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, limit, [this] { return reached; });
  }
};

/// A second goodbye queued behind the batch write. The sender encodes a record only when it comes to
/// it, so the moment this one is encoded the write before it has been made. It is itself never sent:
/// the client is closed right after.
struct FlushMarker final : ReqDisconnect {
  explicit FlushMarker(std::shared_ptr<Latch> latch) : latch(std::move(latch)) {}

  void Write(ByteWriter& writer) const override {
    ReqDisconnect::Write(writer);
    latch->Set();
  }
  std::shared_ptr<MessageBase> Clone() const override { return std::make_shared<FlushMarker>(*this); }

  std::shared_ptr<Latch> latch;
};

}  // namespace

bool SessionClient::FlushBeforeQuit(std::chrono::milliseconds limit) {
  auto latch = std::make_shared<Latch>();
  FlushTcpBuffer();
  EnqueTcpMessageToSend(FlushMarker(latch), false);
  return latch->WaitFor(limit);
}

}  // namespace nimbrel
