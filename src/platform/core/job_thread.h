#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace nimbrel {

/// One thread for slow work that must not hold up the thread that asks for it: reading and writing
/// files, hashing passwords. Jobs run one at a time, in the order queued.
class JobThread {
 public:
  JobThread();
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  /// Queues a job; after Stop it is dropped unrun.
  void Run(std::function<void()> job);
  /// Lets the running job finish, drops the rest and joins the thread. An owner whose jobs use its
  /// members calls it before they are torn down.
  void Stop();

 private:
  void Loop();

  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;
  std::thread thread;
};

}  // namespace nimbrel
