/*
 * Drives a scene frame by frame with Step and checks which component callbacks ran, in which
 * order. Components write to a shared Journal(), which a test clears just before the part it
 * checks; the whole list is compared, so a callback too many fails as well. Small components
 * defined here throw, destroy objects or listen, to put the frame loop under strain. Destroy takes
 * effect at the end of the frame and DestroyNow at once, and Ref handles read empty after either.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "scene_fixture.h"

namespace nimbrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Thrower : public Component {
 public:
  void OnUpdate() override { throw std::runtime_error("engine fault"); }
  NIMBREL_COMPONENT(Thrower, Component)
};

/// Destroys its own object in its first update.
class SelfDestroyer : public Component {
 public:
  void OnUpdate() override {
    Journal().push_back("destroy asked");
    // Only asks: the object lives on to the end of the frame, so this component and its neighbours
    // still get their remaining callbacks.
    GetScene().Destroy(Object());
  }
  NIMBREL_COMPONENT(SelfDestroyer, Component)
};

// Never finishes by itself, so it stops running only if the scene drops it along with its owner.
Task Forever() {
  for (;;) co_await NextFrame();
}

/// Destroys its partner at once, in the middle of the frame's steps.
class Killer : public Component {
 public:
  Ref<SceneObject> victim;
  void OnUpdate() override {
    // The handle reads empty once the victim is gone, so later frames do nothing.
    if (victim) GetScene().DestroyNow(*victim);
  }
  NIMBREL_COMPONENT(Killer, Component, victim)
};

/// Hears the application's pause and quit.
class Listener : public Component {
 public:
  void OnApplicationPause(bool paused) override { Journal().push_back(paused ? "paused" : "resumed"); }
  void OnApplicationQuit() override { Journal().push_back("quit"); }
  NIMBREL_COMPONENT(Listener, Component)
};

/// A class of component that other classes build on, and an interface some of them take.
class Hull : public Component {
  NIMBREL_COMPONENT(Hull, Component)
};
// Not a component itself, so it can be found only through a component that also derives from it.
class Shielded {
 public:
  virtual ~Shielded() = default;
};
class ArmouredHull : public Hull, public Shielded {
  NIMBREL_COMPONENT(ArmouredHull, Hull)
};
/// Derives without declaring itself: it reads as the class it builds on.
class PatchedHull : public ArmouredHull {};

using Lifecycle = SceneTest;

TEST_F(Lifecycle, AComponentIsFoundByItsClassAnyClassItBuildsOnAndItsInterfaces) {
  SceneObject& object = scene.CreateObject("Ship");
  auto& recorder = object.AddComponent<Recorder>();
  auto& hull = object.AddComponent<Hull>();
  auto& armoured = object.AddComponent<ArmouredHull>();
  auto patched = std::make_shared<PatchedHull>();
  // Asking for the base class matches any component and returns the first one added.
  EXPECT_EQ(object.GetComponent<Component>(), &recorder);
  EXPECT_EQ(object.GetComponent<Recorder>(), &recorder);
  EXPECT_EQ(object.GetComponent<Hull>(), &hull);
  EXPECT_EQ(object.GetComponent<ArmouredHull>(), &armoured);
  // Shielded is a second base, so its part may lie at another address than the component. The cast
  // gives the address to compare with.
  EXPECT_EQ(object.GetComponent<Shielded>(), static_cast<Shielded*>(&armoured));
  EXPECT_THAT(object.GetComponents<Hull>(), ElementsAre(&hull, &armoured));
  EXPECT_EQ(object.GetComponent<Host>(), nullptr);
  // PatchedHull reads as ArmouredHull, but not the other way round: the object holds a plain
  // ArmouredHull, which must not be handed out as the class derived from it.
  EXPECT_EQ(object.GetComponent<PatchedHull>(), nullptr);
  EXPECT_EQ(ComponentAs<Hull>(patched.get()), patched.get());
  EXPECT_EQ(ComponentAs<ArmouredHull>(patched.get()), patched.get());
  EXPECT_EQ(ComponentAs<PatchedHull>(patched.get()), patched.get());
  EXPECT_EQ(ComponentAs<Recorder>(patched.get()), nullptr);
  std::vector<Hull*> visited;
  object.ForEachComponent<Hull>([&](Hull& each) { visited.push_back(&each); });
  EXPECT_THAT(visited, ElementsAre(&hull, &armoured));
  scene.DestroyNow(hull);
  EXPECT_EQ(object.GetComponent<Hull>(), &armoured) << "a destroyed component is passed over";
}

TEST_F(Lifecycle, CallsBackInItsOrderThroughALife) {
  SceneObject& object = scene.CreateObject("Ship");
  auto& recorder = object.AddComponent<Recorder>();
  EXPECT_THAT(Journal(), ElementsAre("r:create", "r:enable")) << "both run inside the call that adds it";

  Journal().clear();
  Step(0.05);  // the first frame only starts the clock: it earns no fixed step
  EXPECT_THAT(Journal(), ElementsAre("r:start", "r:update", "r:late", "r:gui"));

  Journal().clear();
  // The second frame earns one fixed step, and it runs ahead of the update. There is no second
  // start.
  Step(0.03);
  EXPECT_THAT(Journal(), ElementsAre("r:fixed", "r:update", "r:late", "r:gui"));

  Journal().clear();
  recorder.SetEnabled(false);
  // A frame while the component is disabled adds nothing to the journal. Switching the object off
  // and on then gives the same two callbacks as the component's own switch.
  Step();
  recorder.SetEnabled(true);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("r:disable", "r:enable", "r:disable", "r:enable"));

  Journal().clear();
  scene.DestroyNow(object);
  EXPECT_THAT(Journal(), ElementsAre("r:disable", "r:destroyed"));
}

TEST_F(Lifecycle, StartsInOrderOfCreationWhateverTheOrderOfEnabling) {
  SceneObject& object = scene.CreateObject("Board");
  // While the object is off its component cannot be enabled, so "first" is made before "second"
  // but enabled after it.
  object.SetActive(false);
  auto& first = object.AddComponent<Recorder>();
  first.label = "first";
  auto& second = scene.CreateObject("Other").AddComponent<Recorder>();
  second.label = "second";
  object.SetActive(true);
  Journal().clear();
  Step();
  // Steps run in no set order (here the order of enabling), but starts always in the order of making.
  EXPECT_THAT(Journal(), ElementsAre("first:start", "second:start", "second:update", "first:update",
                                     "second:late", "first:late", "second:gui", "first:gui"));
}

TEST_F(Lifecycle, ADisabledComponentIsCreatedButNotStartedUntilEnabled) {
  SceneObject& object = scene.CreateObject("Panel");
  object.SetActive(false);
  auto& recorder = object.AddComponent<Recorder>();
  recorder.SetEnabled(false);
  object.SetActive(true);
  Step();
  // The journal was not cleared, so this covers all since AddComponent: the object is active, but
  // the component's own switch still holds back enable and start.
  EXPECT_THAT(Journal(), ElementsAre("r:create"));
  Journal().clear();
  recorder.SetEnabled(true);
  Step();
  EXPECT_THAT(Journal(), ElementsAre("r:enable", "r:start", "r:update", "r:late", "r:gui"));
}

TEST_F(Lifecycle, AnExceptionEndsOnlyTheCallbackThatRaisedIt) {
  SceneObject& object = scene.CreateObject("Mixed");
  object.AddComponent<Thrower>();
  object.AddComponent<Recorder>();
  Journal().clear();
  Step();
  // A second frame shows that the fault neither switches the thrower off nor stops the recorder
  // beside it: one exception for each frame.
  Step();
  EXPECT_THAT(Journal(),
              ElementsAre("r:start", "r:update", "r:late", "r:gui", "r:update", "r:late", "r:gui"));
  ASSERT_EQ(Exceptions(), 2u);
  // The log entry carries the exception's text and also the class and callback it came from.
  EXPECT_NE(log.back().second.find("engine fault"), std::string::npos);
  EXPECT_NE(log.back().second.find("Thrower.OnUpdate"), std::string::npos);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
  SceneObject& doomed = scene.CreateObject("Doomed");
  doomed.AddComponent<SelfDestroyer>();
  auto& watcher = scene.CreateObject("Watcher").AddComponent<Recorder>();
  watcher.target = Ref<SceneObject>(&doomed);
  // Added after the watcher, so it follows the watcher in the lists below although its object is
  // older.
  auto& dying = doomed.AddComponent<Recorder>();
  dying.label = "dying";
  Ref<SceneObject> handle(&doomed);
  Journal().clear();
  // Both hooks write to the same journal, which places them in the frame: drawing falls between
  // late update and gui, presenting after gui, and the destruction after both.
  scene.SetDrawHook([&] { Journal().push_back(handle ? "drawn alive" : "drawn gone"); });
  scene.SetPresentHook([&] { Journal().push_back("presented"); });

  Step();
  EXPECT_THAT(Journal(), ElementsAre("r:start", "dying:start", "destroy asked", "r:update", "dying:update",
                                     "r:late", "dying:late", "drawn alive", "r:gui", "dying:gui", "presented",
                                     "dying:disable", "dying:destroyed"));
  EXPECT_FALSE(handle);
  // The handle inside another component empties as well, with no work by its owner.
  EXPECT_FALSE(watcher.target);
  EXPECT_EQ(scene.Find("Doomed"), nullptr);
}

TEST_F(Lifecycle, ReferencesReadEmptyOnceDestroyedAndThrowWhenUsed) {
  SceneObject& object = scene.CreateObject("Beacon");
  Ref<SceneObject> objectRef(&object);
  Ref<Recorder> componentRef(&object.AddComponent<Recorder>());
  // A handle converts to one of a base class by itself; the way back to the derived class goes
  // through As.
  Ref<Component> asBase = componentRef;
  ASSERT_TRUE(objectRef && componentRef && asBase);
  EXPECT_EQ(asBase.As<Recorder>(), componentRef);

  scene.DestroyNow(object);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_TRUE(componentRef == nullptr);
  EXPECT_EQ(objectRef.Get(), nullptr);
  // Use through the arrow throws instead of reaching a dead object, while Get above returns null.
  // A handle that was never set behaves the same.
  EXPECT_THROW(objectRef->Name(), MissingObjectError);
  EXPECT_THROW(componentRef->label, MissingObjectError);
  EXPECT_THROW(Ref<SceneObject>()->Name(), MissingObjectError);
  Step();  // the memory goes at the frame's end; the handles stay empty
  EXPECT_FALSE(objectRef);
}

TEST_F(Lifecycle, DestroyingAnObjectAtOnceInTheMiddleOfTheStepsIsSafe) {
  // Made first, so in the first frame its update comes before the recorder's. Starts run ahead of
  // all updates, so the recorder still starts but gets no update, late or gui.
  auto& killer = scene.CreateObject("Killer").AddComponent<Killer>();
  SceneObject& victim = scene.CreateObject("Victim");
  auto& recorder = scene.CreateObject("Child", &victim).AddComponent<Recorder>();
  recorder.StartTask(Forever());
  killer.victim = Ref<SceneObject>(&victim);
  Journal().clear();
  Step();
  Step();
  EXPECT_THAT(Journal(), ElementsAre("r:start", "r:disable", "r:destroyed"));
  // The endless task went with the child that started it, and the child went with its parent,
  // which leaves the killer as the one object.
  EXPECT_EQ(scene.RunningTaskCount(), 0u);
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(Lifecycle, ActiveComponentsHearPauseAndQuit) {
  scene.CreateObject("Host").AddComponent<Listener>();
  SceneObject& hidden = scene.CreateObject("Hidden");
  hidden.AddComponent<Listener>();
  // The listener on the inactive object hears nothing, so the journal holds three entries and not
  // six.
  hidden.SetActive(false);
  scene.NotifyPause(true);
  scene.NotifyPause(false);
  scene.NotifyQuit();
  EXPECT_THAT(Journal(), ElementsAre("paused", "resumed", "quit"));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  SceneObject& object = scene.CreateObject("Ship");
  auto& recorder = object.AddComponent<Recorder>();
  Ref<Recorder> ref(&recorder);
  // Given a component instead of an object, Destroy removes just that component, again at the end
  // of the frame.
  scene.Destroy(recorder);
  EXPECT_TRUE(ref) << "until the frame's end";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_FALSE(object.IsDestroyed());
}

TEST_F(Lifecycle, ActivationReachesDescendantsOnlyThroughActiveParents) {
  SceneObject& root = scene.CreateObject("Root");
  SceneObject& middle = scene.CreateObject("Middle", &root);
  SceneObject& leaf = scene.CreateObject("Leaf", &middle);
  auto& recorder = leaf.AddComponent<Recorder>();
  middle.SetActive(false);
  // With the middle object off, switching the root must not reach the leaf. The journal therefore
  // holds one disable and one enable, both from the middle object's own switch.
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_FALSE(leaf.IsActiveInHierarchy());
  // The leaf's own switch stays on while a parent is off, which lets it come back when the parent
  // does.
  EXPECT_TRUE(leaf.IsActiveSelf());
  EXPECT_FALSE(recorder.IsActiveAndEnabled());
  middle.SetActive(true);
  EXPECT_TRUE(recorder.IsActiveAndEnabled());
  EXPECT_THAT(Journal(), ElementsAre("r:create", "r:enable", "r:disable", "r:enable"));
}

TEST_F(Lifecycle, AKeptObjectSurvivesASceneLoadWhichWaitsForTheNextFrame) {
  SceneObject& host = scene.CreateObject("Host");
  host.KeepAcrossLoads();
  Ref<SceneObject> old(&scene.CreateObject("HangarDeck"));
  bool loaded = false;
  scene.LoadScene(SceneData::Parse(R"({"name": "Battle", "objects": [{"name": "Arena"}]})"),
                  [&] { loaded = true; });
  // LoadScene only notes the request: until the next Step the old objects remain and the callback
  // has not run.
  EXPECT_TRUE(old);
  EXPECT_FALSE(loaded);
  Step();
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(old);
  EXPECT_NE(scene.Find("Host"), nullptr);
  EXPECT_NE(scene.Find("Arena"), nullptr);
  EXPECT_EQ(scene.ActiveSceneName(), "Battle");
}

TEST_F(Lifecycle, AnUnknownSceneIsLoggedAndLoadsNothing) {
  // The list gives each scene its number, so 0 is "Splash" and 7 is past the end. The function
  // returns nothing for a name it does not know.
  scene.SetSceneSource({"Splash"}, [](const std::string& name) -> std::optional<SceneData> {
    if (name == "Splash") return SceneData::Parse(R"({"name": "Splash", "objects": [{"name": "Logo"}]})");
    return std::nullopt;
  });
  scene.CreateObject("Kept");
  scene.LoadScene("Nowhere");
  scene.LoadScene(7);
  Step();
  EXPECT_NE(scene.Find("Kept"), nullptr);
  scene.LoadScene(0);
  Step();
  EXPECT_EQ(scene.Find("Kept"), nullptr);
  EXPECT_NE(scene.Find("Logo"), nullptr);
  // One entry for the unknown name and one for the unknown number; the load that worked logs
  // nothing.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Lifecycle, DelayedCallsWaitForGameTimeAndCanBeCancelledByName) {
  auto& board = scene.CreateObject("Board").AddComponent<Recorder>();
  board.Invoke("HidePointsText", 1.0f, [] { Journal().push_back("points hidden"); });
  board.Invoke("HidePopupText", 1.0f, [] { Journal().push_back("popup hidden"); });
  // Cancels by name, so the other call, due at the same moment, keeps waiting.
  board.CancelInvoke("HidePopupText");
  Journal().clear();
  Step(0.25);  // the first frame starts the clock
  EXPECT_TRUE(board.IsInvoking("HidePointsText"));
  EXPECT_FALSE(board.IsInvoking("HidePopupText"));
  // Three frames make 0.75 s, short of the delay; the fourth reaches 1.0 s. Quarters add up
  // exactly in floating point, so the call comes in that very frame.
  for (int frame = 0; frame < 3; ++frame) Step(0.25);
  EXPECT_THAT(std::count(Journal().begin(), Journal().end(), "points hidden"), 0);
  Step(0.25);
  EXPECT_THAT(std::count(Journal().begin(), Journal().end(), "points hidden"), 1);
  EXPECT_THAT(std::count(Journal().begin(), Journal().end(), "popup hidden"), 0);
  // The call runs once, after which its name is no longer waiting.
  EXPECT_FALSE(board.IsInvoking("HidePointsText"));
}

}  // namespace
}  // namespace nimbrel::testing
