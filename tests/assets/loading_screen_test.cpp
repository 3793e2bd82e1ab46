// The loading screen's controller: what is asked of it before its screen exists, and the downloads and
// loads it runs, with real bundles on the hand-turned clock.

#include "assets/screens/interface001_loading.h"
#include "assets/screens/loading_progress.h"
#include "bundle_fixture.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel::testing {
namespace {

class LoadingScreenTest : public BundleTest {
 protected:
  // Builds the least a controller can be bound to: a root with the screen component and a child
  // whose image is the bar. The bar reference is set by hand, since no prefab fills it in here.
  SceneObject& MakeScreen() {
    SceneObject& screen = scene.CreateObject("Interface001Loading");
    screen.AddComponent<RectTransform>();
    SceneObject& bar = scene.CreateObject("Fill", &screen);
    bar.AddComponent<RectTransform>();
    auto& image = bar.AddComponent<UiImage>();
    screen.AddComponent<Interface001Loading>().Progress = Ref<UiImage>(&image);
    return screen;
  }
};

// Every case uses a fresh controller and a fresh screen, so no request carries over from the case
// before.
TEST_F(LoadingScreenTest, WhatIsAskedBeforeTheScreenExistsIsAppliedOnceItIsBound) {
  const struct {
    const char* asked;
    std::vector<bool> calls;  // true shows, false hides
    bool shown;
  } cases[] = {
      {"shown", {true}, true},
      {"shown, then hidden", {true, false}, false},
      {"hidden, then shown", {false, true}, true},
  };
  for (const auto& c : cases) {
    LoadingProgress loader;
    loader.SetProgress(0.25f);
    EXPECT_EQ(loader.Progress(), -1) << "nothing is bound yet";
    for (const bool show : c.calls) show ? loader.Show() : loader.Hide();
    // Lets a frame pass with no screen bound: the requests have to outlast it.
    Frame();
    SceneObject& screen = MakeScreen();
    // Binding applies the stored progress at once but leaves the visibility request to the next
    // frame, which is why the two are checked on different sides of Frame().
    loader.SetUI(screen);
    EXPECT_FALSE(screen.IsActiveSelf()) << c.asked << ": a screen is bound hidden";
    EXPECT_FLOAT_EQ(loader.Progress(), 0.25f) << c.asked;
    Frame();
    EXPECT_EQ(screen.IsActiveSelf(), c.shown) << c.asked << ": the last request holds on the next frame";
    // Removed at once, so the next case does not begin with this screen still in the scene.
    scene.DestroyNow(screen);
  }
}

TEST_F(LoadingScreenTest, DownloadsAndLoadsRunWithTheBarFollowingTheSlowestBundle) {
  const std::string deck = MakeBundle({{"Assets/Prefabs/Deck/Deck.prefab", R"({"name":"Deck"})"}});
  const std::string sky = MakeBundle({{"Assets/Prefabs/Sky/Sky.prefab", R"({"name":"Sky"})"}});
  Serve("deck", deck);
  Serve("sky", sky);
  server.Start();
  Publish({Entry("deck", "deck", deck), Entry("sky", "sky", sky)});

  LoadingProgress loader;
  SceneObject& screen = MakeScreen();
  loader.SetUI(screen);
  loader.Show();
  int cached = 0, loaded = 0;
  std::vector<float> shown;
  loader.PreCache({"Deck.prefab", "Sky.prefab"}, [&] { ++cached; });
  ASSERT_TRUE(RunUntil([&] {
    // Sampled before the completion is tested, so the first sample is taken even if the work were
    // to finish early.
    shown.push_back(loader.Progress());
    return cached == 1;
  }));
  EXPECT_LT(shown.front(), 1.0f) << "the bar starts empty while the bundles are on their way";
  EXPECT_TRUE(screen.IsActiveSelf());

  // Both bundles are in the cache by now, so this stage is about loading them.
  loader.PreLoad({"Deck.prefab", "Sky.prefab"}, [&] { ++loaded; });
  ASSERT_TRUE(RunUntil([&] { return loaded == 1; }));
  // Extra frames give a repeated callback time to show up in the counts.
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(cached, 1);
  EXPECT_EQ(loaded, 1) << "each completion comes once";

  // A controller bound to no screen runs the same work, showing nothing.
  LoadingProgress unbound;
  bool done = false;
  // Progress() stays at -1 throughout for want of a bar to read, so completion has to be learnt
  // from the callback.
  unbound.PreLoad({"Deck.prefab"}, [&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(unbound.Progress(), -1);

  // An empty list is complete at once and never calls back.
  bool empty = false;
  unbound.PreCache({}, [&] { empty = true; });
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_FALSE(empty);
  // Matched letter for letter, spelling included, as the controller logs it.
  EXPECT_TRUE(Logged("precahceDone is false although progress is 1"));
}

}  // namespace
}  // namespace nimbrel::testing
