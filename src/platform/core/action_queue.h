#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace nimbrel {

/// Work that other threads hand to the main thread. Any thread may post; the main thread drains the
/// queue once a frame, holding the lock for the whole drain so that nothing posted before the drain
/// ends waits for the next frame. The lock is re-entrant: an action that posts another action runs
/// it in the same drain instead of locking the game up. An action that throws ends alone: the
/// exception goes to the engine log and the drain goes on.
class ActionQueue {
 public:
  using Action = std::function<void()>;

  void Enqueue(Action action);
  /// Runs every queued action in the order posted; returns how many ran.
  size_t Drain();
  size_t Size() const;

 private:
  mutable std::recursive_mutex lock;
  std::deque<Action> actions;
};

}  // namespace nimbrel
