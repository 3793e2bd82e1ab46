/*
 * Runs queued actions under the same lock that guards posting, so other threads wait in Enqueue
 * and Size until a drain ends.
 */
#include "platform/core/action_queue.h"

#include <exception>
#include <string>

#include "platform/core/engine_log.h"

namespace nimbrel {

void ActionQueue::Enqueue(Action action) {
  std::lock_guard guard(lock);
  actions.push_back(std::move(action));
}

size_t ActionQueue::Drain() {
  std::lock_guard guard(lock);
  size_t ran = 0;
  while (!actions.empty()) {
    // Taken off the queue before it runs, so an action that itself calls Drain is not run twice.
    Action action = std::move(actions.front());
    actions.pop_front();
    if (!action) continue;
    ++ran;
    try {
      action();
    } catch (const std::exception& error) {
      EngineLog::Write(LogSeverity::Exception, std::string("A queued action failed: ") + error.what());
    } catch (...) {
      EngineLog::Write(LogSeverity::Exception, "A queued action failed");
    }
  }
  return ran;
}

size_t ActionQueue::Size() const {
  std::lock_guard guard(lock);
  return actions.size();
}

}  // namespace nimbrel
