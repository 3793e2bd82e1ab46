/*
 * Runs queued actions one at a time on a background thread and hands results back to the thread
 * that calls UpdateTime. Work and results have separate queues and locks, and an action passes on
 * its answer through QueueResult. Start must precede QueueWork, and Stop drops the waiting work
 * but lets a running action finish.
 */
#include "ai/navigation/worker.h"

#include <exception>
#include <stdexcept>

namespace nimbrel {

Worker::Worker() : Log(Logger::Get("Worker")) {}

Worker::~Worker() {
  Stop();
}

void Worker::Start() {
  std::lock_guard lock(workQueueLock);
  if (senderThread.joinable() || stopping) throw std::logic_error("a worker is started once");
  // Created signalled, so the thread's first wait passes at once.
  signalled = true;
  senderThread = std::thread([this] { ReallyStart(); });
}

void Worker::Stop() {
  {
    std::lock_guard lock(workQueueLock);
    stopping = true;
    workQueue.clear();
    Signal();
  }
  // Joined without the lock, which the thread needs in order to see the stop. A thread cannot join
  // itself, and a second Stop finds nothing left to join.
  if (senderThread.joinable() && senderThread.get_id() != std::this_thread::get_id()) senderThread.join();
}

// Callers hold the work queue's lock. The flag keeps a signal sent while the thread is busy from
// being lost.
void Worker::Signal() {
  signalled = true;
  eventHandle.notify_one();
}

void Worker::QueueWork(Action work) {
  Log.t("QueueWork");
  std::lock_guard lock(workQueueLock);
  if (!senderThread.joinable()) throw std::logic_error("work queued on a worker that was never started");
  // An empty action would do nothing but hold up the actions behind it.
  if (!work || stopping) return;
  workQueue.push_back(std::move(work));
  Signal();
}

void Worker::QueueResult(Action result) {
  Log.t("QueueResult");
  if (!result) return;
  std::lock_guard lock(resultQueueLock);
  resultQueue.push_back(std::move(result));
}

void Worker::ReallyStart() {
  Log.t("ReallyStarted");
  for (;;) {
    {
      std::unique_lock lock(workQueueLock);
      eventHandle.wait(lock, [this] { return signalled; });
      signalled = false;
      if (stopping) return;
    }
    Log.t("Picked work");
    // Several actions may share one signal, so the queue is emptied before the next wait.
    for (;;) {
      Action work;
      {
        std::lock_guard lock(workQueueLock);
        Log.t("There are ", workQueue.size(), " items in the workQueue");
        if (stopping || workQueue.empty()) break;
        work = std::move(workQueue.front());
        workQueue.pop_front();
      }
      Log.t("Running task");
      // An exception leaving the thread's function would end the whole process.
      try {
        work();
      } catch (const std::exception& error) {
        Log.e("A work action failed: ", error.what());
      } catch (...) {
        Log.e("A work action failed");
      }
    }
  }
}

void Worker::UpdateTime() {
  for (;;) {
    Action result;
    {
      std::lock_guard lock(resultQueueLock);
      Log.t("There are ", resultQueue.size(), " items in the resultQueue");
      if (resultQueue.empty()) return;
      result = std::move(resultQueue.front());
      resultQueue.pop_front();
    }
    // Runs outside the lock, so a result may queue another, which this same call then runs.
    result();
  }
}

}  // namespace nimbrel
