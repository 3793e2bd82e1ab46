#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "foundation/log/logger.h"

namespace nimbrel {

/// One background thread with two queues: work that the owner queues runs on the thread, one action
/// after another, and the results that work queues run on whichever thread calls UpdateTime, the
/// main thread in the game. This is how a path search runs beside the frame while everything that
/// touches the scene stays on the main thread.
///
/// The thread sleeps on an auto-reset event and, once woken, empties the whole work queue before it
/// sleeps again, so any number of actions queued before it wakes cost one wake. The worker stops and
/// joins its thread when its owner drops it: work still queued is dropped, and so are results nobody
/// drained, so a battle leaves neither a thread nor a graph behind. A work action that throws is
/// logged and the thread goes on with the next.
class Worker {
 public:
  using Action = std::function<void()>;

  Worker();
  virtual ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// Starts the thread; once per worker.
  void Start();
  /// Runs queued results on the calling thread until none is left. A result that throws leaves the
  /// call, and the results behind it stay queued for the next one.
  void UpdateTime();

 protected:
  /// Needs a started worker.
  void QueueWork(Action work);
  /// Called from inside work actions, on the worker's thread.
  void QueueResult(Action result);
  /// Wakes the thread, lets the action it is running finish, and joins it. A derived worker calls it
  /// first thing in its destructor, so that no work runs while its members are being torn down.
  void Stop();

 private:
  void ReallyStart();
  void Signal();  // with workQueueLock held

  Logger Log;
  std::mutex workQueueLock;
  std::deque<Action> workQueue;
  std::mutex resultQueueLock;
  std::deque<Action> resultQueue;
  std::thread senderThread;
  // The auto-reset event: `signalled` under workQueueLock, cleared by the wait that it releases.
  std::condition_variable eventHandle;
  bool signalled = false;
  bool stopping = false;
};

}  // namespace nimbrel
