/*
 * Run queues jobs under the lock and wakes the loop, which runs each one with the lock released,
 * so a job may queue another.
 */
#include "platform/core/job_thread.h"

namespace nimbrel {

// The thread is the last member declared, so the lock, queue and flag exist before Loop uses them.
JobThread::JobThread() : thread([this] { Loop(); }) {}

JobThread::~JobThread() {
  Stop();
}

void JobThread::Run(std::function<void()> job) {
  {
    std::lock_guard guard(lock);
    if (stopping) return;
    jobs.push_back(std::move(job));
  }
  wake.notify_one();
}

void JobThread::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard guard(lock);
    stopping = true;
    dropped.swap(jobs);
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
}

void JobThread::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock guard(lock);
      wake.wait(guard, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    job();
  }
}

}  // namespace nimbrel
