/*
 * Checks how coroutine tasks run on a component: when they resume, what stops them and where their
 * failures go. The coroutines at the top write to the shared journal around each kind of wait, and
 * the tests start them through a component, turn the clock by hand with Step and compare the
 * journal and the handles. The journal also collects component callbacks, so tests that compare it
 * exactly clear it after their setup.
 */
#include <gmock/gmock.h>

#include "scene_fixture.h"

namespace nimbrel::testing {
namespace {

using ::testing::ElementsAre;

// Takes the name by value so that the coroutine owns a copy; a reference to the caller's temporary
// would dangle after the first wait. The wait follows the last entry too, so "done" comes one
// frame after it: with 2 frames, at the start, step one and step two.
Task CountFrames(std::string name, int frames) {
  for (int frame = 1; frame <= frames; ++frame) {
    Journal().push_back(name + " " + std::to_string(frame));
    co_await NextFrame();
  }
  Journal().push_back(name + " done");
}

Task WaitSeconds(float seconds) {
  Journal().push_back("waiting");
  co_await Seconds(seconds);
  Journal().push_back("waited");
}

// Stops the tasks of its own component while it is itself running, which must not tear down the
// coroutine under its own feet.
Task StopsEveryone(Component* owner) {
  Journal().push_back("stopper before");
  co_await NextFrame();
  owner->StopAllTasks();
  Journal().push_back("stopper goes on to its next wait");
  co_await NextFrame();
  Journal().push_back("stopper never gets here");
}

Task Fails() {
  co_await NextFrame();
  throw std::runtime_error("tween fault");
}

Task Outer() {
  Journal().push_back("outer begins");
  // The inner task lives in this coroutine's frame, so it goes away when the outer task is
  // destroyed.
  Task inner = WaitSeconds(0.5f);
  co_await inner;
  Journal().push_back("outer ends");
}

Task AtFrameEnd() {
  co_await EndOfFrame();
  Journal().push_back("frame end");
}

using Tasks = SceneTest;

TEST_F(Tasks, RunTheFirstStepInsideTheStartAndOneStepAFrame) {
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  Step();
  Journal().clear();
  TaskHandle handle = host.StartTask(CountFrames("count", 2));
  EXPECT_THAT(Journal(), ElementsAre("count 1"));
  EXPECT_TRUE(handle.IsRunning());
  Step();
  Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_THAT(Journal(), ElementsAre("count 1", "count 2", "count done"));
}

TEST_F(Tasks, WaitGameSecondsSoASlowedClockSlowsThem) {
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  Step(0.25);
  // At half speed, 0.25 s of real time is 0.125 s of game time, so the wait of 0.25 s takes two
  // steps. These fractions are exact in binary, so the second step meets the limit without
  // rounding trouble.
  scene.GetClock().SetTimeScale(0.5f);
  host.StartTask(WaitSeconds(0.25f));
  Step(0.25);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "waited"), 0)
      << "an eighth of a second has passed";
  Step(0.25);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "waited"), 1);
}

TEST_F(Tasks, AZeroWaitStillLastsUntilTheNextFrame) {
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  host.StartTask(WaitSeconds(0));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "waited"), 0);
  Step();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "waited"), 1);
}

TEST_F(Tasks, StopByHandleAndWithTheirObject) {
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  TaskHandle first = host.StartTask(CountFrames("first", 5));
  TaskHandle second = host.StartTask(CountFrames("second", 5));
  host.StopTask(first);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  host.Object().SetActive(false);
  EXPECT_FALSE(second.IsRunning());
  // Reactivation must not revive the tasks that deactivation ended.
  host.Object().SetActive(true);
  EXPECT_EQ(scene.RunningTaskCount(), 0u);
  TaskHandle third = host.StartTask(CountFrames("third", 5));
  scene.DestroyNow(host.Object());
  // The handle outlives both the component and its object, and can still be asked.
  EXPECT_FALSE(third.IsRunning());
}

TEST_F(Tasks, ATaskThatStopsAllItsSiblingsStopsItselfAtItsNextWait) {
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  auto& other = scene.CreateObject("Other").AddComponent<Host>();
  TaskHandle sibling = host.StartTask(CountFrames("sibling", 5));
  TaskHandle stopper = host.StartTask(StopsEveryone(&host));
  TaskHandle elsewhere = other.StartTask(CountFrames("elsewhere", 5));
  Journal().clear();
  // Tasks resume in the order they were started: the sibling reaches its second count, then the
  // stopper ends it and itself. The third task belongs to another component and is left alone.
  Step();
  EXPECT_FALSE(sibling.IsRunning());
  EXPECT_FALSE(stopper.IsRunning());
  EXPECT_TRUE(elsewhere.IsRunning());
  Step();
  const auto& journal = Journal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "stopper goes on to its next wait"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "stopper never gets here"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sibling 2"), 1) << "it ran before the stopper did";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sibling 3"), 0);
}

TEST_F(Tasks, AnExceptionEndsTheTaskAndGoesToTheLog) {
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  TaskHandle failing = host.StartTask(Fails());
  TaskHandle healthy = host.StartTask(CountFrames("healthy", 3));
  Step();
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_TRUE(healthy.IsRunning());
  // Stops the test on a mismatch, because the next check reads the last log entry and needs one to
  // exist.
  ASSERT_EQ(Exceptions(), 1u);
  EXPECT_NE(log.back().second.find("tween fault"), std::string::npos);
}

TEST_F(Tasks, AwaitAnotherTaskAndStopWithIt) {
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  Step(0.25);
  TaskHandle outer = host.StartTask(Outer());
  EXPECT_THAT(Journal(), ::testing::Contains("waiting"));
  // Two steps of 0.25 s complete the inner wait of 0.5 s, and the outer task must finish in that
  // same frame.
  Step(0.25);
  Step(0.25);
  EXPECT_FALSE(outer.IsRunning());
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "outer ends"), 1);

  Journal().clear();
  outer = host.StartTask(Outer());
  host.StopTask(outer);
  // A full second is longer than the inner wait, so an inner task that survived the stop would
  // show up as "waited".
  Step(1);
  EXPECT_THAT(Journal(), ElementsAre("outer begins", "waiting"));
}

TEST_F(Tasks, EndOfFrameComesAfterTheGui) {
  // A Recorder hosts the task so that its callbacks mark the phases of the frame. The step before
  // the clearing gets creation, enabling and start out of the way.
  auto& host = scene.CreateObject("Host").AddComponent<Recorder>();
  Step();
  Journal().clear();
  host.StartTask(AtFrameEnd());
  Step();
  EXPECT_THAT(Journal(), ElementsAre("r:update", "r:late", "r:gui", "frame end"));
}

TEST_F(Tasks, DoNotStartOnAnInactiveObject) {
  SceneObject& object = scene.CreateObject("Hidden");
  auto& host = object.AddComponent<Host>();
  object.SetActive(false);
  Journal().clear();
  TaskHandle handle = host.StartTask(CountFrames("never", 1));
  // A refused start still returns a handle that can be asked; the body does not run, and the
  // refusal leaves one log entry.
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace nimbrel::testing
