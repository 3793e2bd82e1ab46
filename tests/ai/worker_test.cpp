// The worker thread: work in queuing order, results on the draining thread, failures, and stopping.
#include "ai/navigation/worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <vector>

namespace nimbrel {
namespace {

/// A worker whose work reports back through results, as the navigation mesh's does.
class EchoWorker : public Worker {
 public:
  EchoWorker() { Start(); }
  ~EchoWorker() override { Stop(); }

  void Echo(std::string text, bool failInWork = false) {
    QueueWork([this, text, failInWork] {
      if (failInWork) throw std::runtime_error("broken work");
      QueueResult([this, text] {
        if (text == "throw") throw std::runtime_error("broken result");
        answers.push_back(text);
      });
      std::lock_guard lock(doneLock);
      ++done;
      doneChanged.notify_all();
    });
  }
  void Keep(std::shared_ptr<int> token) {
    QueueWork([this, token] { QueueResult([token] { ++*token; }); });
  }
  void Block(std::binary_semaphore& gate) {
    QueueWork([&gate] { gate.acquire(); });
  }
  void WaitForWork(int count) {
    std::unique_lock lock(doneLock);
    doneChanged.wait(lock, [&] { return done >= count; });
  }

  std::vector<std::string> answers;  // main thread only

 private:
  std::mutex doneLock;
  std::condition_variable doneChanged;
  int done = 0;
};

TEST(Worker, RunsWorkInQueuingOrderAndResultsOnTheDrainingThread) {
  EchoWorker worker;
  std::binary_semaphore gate(0);  // holds the thread inside its first action while the rest is queued
  worker.Block(gate);
  for (const char* text : {"a", "b", "c"}) worker.Echo(text);
  gate.release();
  worker.WaitForWork(3);
  EXPECT_TRUE(worker.answers.empty());  // nothing runs until drained
  worker.UpdateTime();
  EXPECT_EQ(worker.answers, (std::vector<std::string>{"a", "b", "c"}));
  worker.UpdateTime();
  EXPECT_EQ(worker.answers.size(), 3u);
}

TEST(Worker, GoesOnAfterWorkThatThrows) {
  EchoWorker worker;
  worker.Echo("lost", true);
  worker.Echo("kept");
  worker.WaitForWork(1);
  worker.UpdateTime();
  EXPECT_EQ(worker.answers, std::vector<std::string>{"kept"});
}

TEST(Worker, AResultThatThrowsLeavesTheRestForTheNextDrain) {
  EchoWorker worker;
  worker.Echo("throw");
  worker.Echo("after");
  worker.WaitForWork(2);
  EXPECT_THROW(worker.UpdateTime(), std::runtime_error);
  EXPECT_TRUE(worker.answers.empty());
  worker.UpdateTime();
  EXPECT_EQ(worker.answers, std::vector<std::string>{"after"});
}

TEST(Worker, DroppedWhileWorkIsQueuedLeavesNothingBehind) {
  auto token = std::make_shared<int>(0);
  std::binary_semaphore gate(0);
  {
    EchoWorker worker;
    worker.Block(gate);
    for (int i = 0; i < 5; ++i) worker.Keep(token);
    gate.release();
  }
  // The thread is joined, and whatever the queued work and its results held is released with it.
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace nimbrel
