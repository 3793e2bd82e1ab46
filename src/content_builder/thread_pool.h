#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nimbrel {

/// A fixed set of worker threads that run submitted jobs in the order given. The content build
/// hands it every asset of every bundle that needs building, so that one slow sky does not hold up
/// the sounds. A job must catch its own exceptions; one that escapes ends the process. The pool joins
/// its workers when it goes.
class ThreadPool {
 public:
  explicit ThreadPool(size_t workers);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void Submit(std::function<void()> job);
  /// Returns once every job submitted so far has finished.
  void Wait();

 private:
  void Work();

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> queue;
  size_t running = 0;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace nimbrel
