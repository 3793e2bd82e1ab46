/*
 * Checks how events call their listeners and how the action queue runs posted work, on one thread
 * and from several. Listeners leave an event by id, by owner or when their subscription ends. Most
 * cases record calls in a vector, so order is checked along with number.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/core/action_queue.h"
#include "platform/core/engine_log.h"
#include "platform/core/event.h"

namespace nimbrel {
namespace {

using ::testing::ElementsAre;

TEST(Event, RaisesInTheOrderAddedAndRemovesOneRegistration) {
  Event<int> changed;
  std::vector<std::string> calls;
  changed.Add([&](int value) { calls.push_back("a" + std::to_string(value)); });
  // Two listeners that do the same are still two registrations. Removing this id leaves the other
  // in place, and a second removal finds nothing.
  const ListenerId twice = changed.Add([&](int value) { calls.push_back("b" + std::to_string(value)); });
  changed.Add([&](int value) { calls.push_back("b" + std::to_string(value)); });
  changed.Raise(1);
  EXPECT_TRUE(changed.Remove(twice));
  EXPECT_FALSE(changed.Remove(twice));
  changed.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "b1", "a2", "b2"));
}

TEST(Event, AListenerRemovedWhileTheEventIsRaisedIsNotCalledAgain) {
  Event<> destroyed;
  std::vector<std::string> calls;
  // Declared ahead because the first listener captures it by reference and the id exists only
  // after the second Add.
  ListenerId later = 0;
  destroyed.Add([&] {
    calls.push_back("first");
    destroyed.Remove(later);
    destroyed.Add([&] { calls.push_back("added during the raise"); });
  });
  later = destroyed.Add([&] { calls.push_back("removed"); });
  destroyed.Raise();
  EXPECT_THAT(calls, ElementsAre("first"));
  // The first listener and the one added during the raise remain. The added one was not called, as
  // a raise leaves out listeners that join while it runs.
  EXPECT_EQ(destroyed.Count(), 2u);
}

TEST(Event, DropsTheListenersOfAnOwnerAndOfADroppedSubscription) {
  Event<> changed;
  int calls = 0;
  int owner = 0;
  // The owner is only an address to match on, so a plain int will do.
  changed.Add([&] { ++calls; }, &owner);
  changed.Add([&] { ++calls; }, &owner);
  {
    Subscription subscription = changed.Subscribe([&] { calls += 10; });
    // Both owned listeners and the subscription answer: 1 + 1 + 10 = 12. The subscription then
    // ends with its block.
    changed.Raise();
  }
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(changed.RemoveOwner(&owner), 2u);
  changed.Raise();
  EXPECT_EQ(calls, 12);
  EXPECT_TRUE(changed.Empty());
}

TEST(Event, AddingAndRemovingFromManyThreadsLosesNothing) {
  Event<> changed;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  // Listeners run on all four threads at once, so the counter must be atomic.
  std::atomic<int> calls = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        const ListenerId kept = changed.Add([&] { ++calls; });
        const ListenerId dropped = changed.Add([&] { ++calls; });
        changed.Raise();
        changed.Remove(dropped);
        (void)kept;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(changed.Count(), static_cast<size_t>(kThreads * kEach));
  // How many calls the threads made depends on their timing. Only a fresh raise after the joins
  // gives an exact number: 4 * 500 kept listeners.
  calls = 0;
  changed.Raise();
  EXPECT_EQ(calls, kThreads * kEach);
}

TEST(ActionQueue, RunsEverythingPostedInOrderEvenFromInsideTheDrain) {
  ActionQueue queue;
  std::vector<std::string> ran;
  std::vector<std::string> logged;
  EngineLog::SetHook(
      [&](LogSeverity, std::string_view text, std::string_view) { logged.emplace_back(text); });
  queue.Enqueue([&] {
    ran.push_back("restart");
    // Work posted during a drain goes to the back of the queue but still runs in the same drain,
    // after what was already waiting.
    queue.Enqueue([&] { ran.push_back("posted by restart"); });
  });
  queue.Enqueue([] { throw std::runtime_error("broken action"); });
  queue.Enqueue({});
  queue.Enqueue([&] { ran.push_back("after the failure"); });
  // Four of the five posted actions count. The single log entry shows that the empty one is passed
  // over quietly and that a throwing one does not stop the rest.
  EXPECT_EQ(queue.Drain(), 4u);
  // The hook refers to a local vector, so it must go before the test ends.
  EngineLog::SetHook({});
  EXPECT_THAT(ran, ElementsAre("restart", "after the failure", "posted by restart"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("broken action"), std::string::npos);
}

TEST(ActionQueue, TakesActionsFromOtherThreads) {
  ActionQueue queue;
  // A plain int is enough, because the actions run on the thread that drains.
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) queue.Enqueue([&] { ++ran; });
    });
  // A drain may find the queue empty or half filled while the threads still post, so the counts
  // are summed until all 400 have run.
  size_t drained = 0;
  while (drained < 400) drained += queue.Drain();
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ran, 400);
}

}  // namespace
}  // namespace nimbrel
