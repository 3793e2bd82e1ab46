#pragma once

#include <mutex>
#include <utility>

namespace nimbrel {

/// One shared or weak pointer that any thread may read or replace. A small lock guards it: the
/// standard library's atomic smart pointers hide their own lock from the thread checker, which then
/// reports every use as a race.
template <class Pointer>
class SharedSlot {
 public:
  SharedSlot() = default;
  explicit SharedSlot(Pointer initial) : value(std::move(initial)) {}
  SharedSlot(const SharedSlot&) = delete;
  SharedSlot& operator=(const SharedSlot&) = delete;

  Pointer load() const {
    std::lock_guard guard(lock);
    return value;
  }
  void store(Pointer replacement) {
    Pointer old;
    {
      std::lock_guard guard(lock);
      old = std::exchange(value, std::move(replacement));
    }
    // The old target, if this was its last holder, is released outside the lock.
  }

 private:
  mutable std::mutex lock;
  Pointer value;
};

}  // namespace nimbrel
