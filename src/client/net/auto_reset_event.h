#pragma once

#include <condition_variable>
#include <mutex>

namespace nimbrel {

/// Wakes a sender thread when work arrives. Each Set lets one wait through; a Set that finds no one
/// waiting is kept, so work queued just before a thread goes to sleep still wakes it.
class AutoResetEvent {
 public:
  void Set() {
    {
      std::lock_guard guard(lock);
      signalled = true;
    }
    changed.notify_one();
  }

  void WaitOne() {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return signalled; });
    signalled = false;
  }

 private:
  std::mutex lock;
  std::condition_variable changed;
  bool signalled = false;
};

}  // namespace nimbrel
