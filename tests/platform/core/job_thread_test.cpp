/*
 * Checks that a job thread runs its jobs in order on a thread of its own, and that stopping waits
 * for the running job and shuts out later ones. Two promises hold the fourth job open while Stop
 * is called from another thread.
 */
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/core/job_thread.h"

namespace nimbrel {
namespace {

using ::testing::ElementsAre;

TEST(JobThread, RunsJobsInOrderOffTheCallingThreadAndStopWaitsForTheRunningJobAndRunsNothingAfter) {
  JobThread worker;
  std::mutex lock;
  std::vector<int> ran;
  std::thread::id ranOn;
  for (int job = 1; job <= 3; ++job) {
    worker.Run([&, job] {
      std::lock_guard guard(lock);
      ran.push_back(job);
      ranOn = std::this_thread::get_id();
    });
  }
  std::promise<void> started;
  std::promise<void> release;
  worker.Run([&] {
    started.set_value();
    release.get_future().wait();
    std::lock_guard guard(lock);
    ran.push_back(4);
  });
  // Stop may come only once job 4 is running, or the job might never start.
  started.get_future().wait();

  // Stop waits for the job that is running, however long it takes.
  std::thread stopper([&] { worker.Stop(); });
  release.set_value();
  stopper.join();
  // No lock is needed here, since Stop has returned.
  EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
  EXPECT_NE(ranOn, std::this_thread::get_id());

  worker.Run([&] { ran.push_back(5); });
  // A second Stop is allowed.
  worker.Stop();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace nimbrel
