#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace nimbrel::server {

/// One thread for the server's slow work, hashing passwords and writing the accounts file, so that the
/// network thread keeps answering every other client meanwhile. Jobs run one at a time, in order.
class BackgroundWorker {
 public:
  BackgroundWorker();
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  /// Queues a job; after Stop it is dropped unrun.
  void Run(std::function<void()> job);
  /// Lets the running job finish, drops the rest and joins the thread.
  void Stop();

 private:
  void Loop();

  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;
  std::thread thread;
};

}  // namespace nimbrel::server
