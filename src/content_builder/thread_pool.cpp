/*
 * Runs queued jobs on worker threads that share a queue, a count of running jobs and a stop flag
 * under one mutex. Submit wakes a worker, and the last job to finish wakes Wait. The destructor
 * lets the workers drain the queue before it joins them.
 */
#include "content_builder/thread_pool.h"

#include <algorithm>

namespace nimbrel {

ThreadPool::ThreadPool(size_t workers) {
  const size_t count = std::max<size_t>(workers, 1);
  threads.reserve(count);
  for (size_t i = 0; i < count; ++i) threads.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void ThreadPool::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(job));
  }
  wake.notify_one();
}

void ThreadPool::Wait() {
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

void ThreadPool::Work() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !queue.empty(); });
    if (queue.empty()) return;  // stopping, and nothing left to do
    std::function<void()> job = std::move(queue.front());
    queue.pop_front();
    // Counted before unlocking; otherwise Wait could see an empty queue and return while this job
    // still runs.
    ++running;
    lock.unlock();
    job();
    lock.lock();
    --running;
    if (queue.empty() && running == 0) idle.notify_all();
  }
}

}  // namespace nimbrel
