#pragma once
// An HTTP server on loopback for one test, run on its own thread. Handlers that hold a reply back wait
// on Hold() until the test lets them go, which it does at the latest when the server stops.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nimbrel {

class TestServer {
 public:
  explicit TestServer(std::unique_ptr<httplib::Server> made = std::make_unique<httplib::Server>())
      : server(std::move(made)) {}
  ~TestServer() {
    Release();
    server->stop();
    if (thread.joinable()) thread.join();
  }

  httplib::Server& operator*() { return *server; }
  httplib::Server* operator->() { return server.get(); }

  /// Starts serving. The port listens once bound, so a client may connect at once.
  void Start() {
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
    // A stop before the thread listens would be missed, and the thread would wait for ever.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
  }

  /// Blocks a handler until Release.
  void Hold() {
    std::unique_lock guard(lock);
    released.wait(guard, [this] { return isReleased; });
  }
  void Release() {
    std::lock_guard guard(lock);
    isReleased = true;
    released.notify_all();
  }

 private:
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  std::mutex lock;
  std::condition_variable released;
  bool isReleased = false;
};

/// Polls until the condition holds, giving up after long enough to mean it never will.
template <class Poll, class Condition>
bool PollUntil(Poll poll, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    poll();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace nimbrel
