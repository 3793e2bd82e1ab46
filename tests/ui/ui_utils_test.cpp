/*
 * Drives the UIUtils coroutines and helpers through a simulated scene and checks what they leave
 * on the elements, in the log and in cropped images. The fixture owns a host that runs the tweens,
 * a completion counter and a list of captured log lines. A typical test resets the counter, starts
 * a task on the host, steps frames until the counter moves, then compares values. StartTask runs a
 * task up to its first suspension, so the first tween step is visible before any frame is stepped.
 * The image crop tests need no scene and use plain TEST.
 */
#include "ui/ui_utils.h"

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/math/easing.h"
#include "scene/scene_fixture.h"

namespace nimbrel::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

class UIUtilsTest : public SceneTest {
 protected:
  // The sink is installed before anything is created, so lines logged while the host is set up are
  // captured too.
  UIUtilsTest() {
    Logger::SetEngineSink([this](LogLevel level, const std::string& line) {
      lines.push_back({level, line});
    });
    host = &scene.CreateObject("Host").AddComponent<Host>();
    Step();
  }
  // The sink captures this, so it is removed here, before lines is destroyed and the base class
  // tears down. The log level belongs to UIUtils and not to the fixture, so a test that raised it
  // to DEBUG would otherwise affect the next one.
  ~UIUtilsTest() override {
    Logger::SetEngineSink({});
    UIUtils::Log().SetLogLevel(LogLevel::INFO);
  }

  // Counts rather than sets a flag, so a completion that runs twice shows up as 2. The callback
  // refers to this fixture and must not outlive it.
  UIUtils::Action CountDone() {
    return [this] { ++done; };
  }
  /// Steps frames until the completion has run, and says how many it took.
  int FramesUntilDone(double frameSeconds = 1.0 / 60, int limit = 1000) {
    // Returns 0 if done is already set, so callers running several tasks reset it first. A task
    // that never completes yields limit instead of hanging.
    int frames = 0;
    while (done == 0 && frames < limit) {
      Step(frameSeconds);
      ++frames;
    }
    return frames;
  }
  // Compares only the end of the line, so whatever the logger puts in front of the message does
  // not matter.
  bool Logged(LogLevel level, const std::string& ending) const {
    for (const auto& [lineLevel, line] : lines) {
      if (lineLevel == level && line.ends_with(ending)) return true;
    }
    return false;
  }

  Host* host = nullptr;
  int done = 0;
  std::vector<std::pair<LogLevel, std::string>> lines;
};

// With no curve given, the remaining distance is 100 * 2^(-10p), where p grows by 0.05 / duration
// per resume. For duration 1 the twentieth step leaves 100 * 2^-10 = 0.0977; for duration 2 the
// forty-first reaches p = 1.025 and leaves 0.0821.
TEST_F(UIUtilsTest, MoveStepsOnTheCurveAndCompletesOneResumeAfterItsLastStep) {
  const struct {
    float duration;
    int steps;
    float last;
  } cases[] = {
      {1, 20, 0.09765625f},  // the twentieth progress is 1.0000001, where the curve falls short of 1
      {0.25f, 5, 0},         // five increments of 0.2 make exactly 1
      {2, 41, 0.08211517f},  // forty increments of 0.025 stay below 1
  };
  for (const auto& c : cases) {
    auto& element = scene.CreateObject("Mover");
    element.SetLocalPosition({100, 0, 0});
    done = 0;
    std::vector<float> written;
    host->StartTask(UIUtils::MoveToPosition(&element, Vector3(0), c.duration, CountDone()));
    // This is the first step, already taken inside StartTask.
    written.push_back(element.LocalPosition().x);
    while (done == 0 && written.size() < 100) {
      Step();
      // The resume that runs the completion records nothing, so the size of written equals the
      // number of curve steps.
      if (done == 0) written.push_back(element.LocalPosition().x);
    }
    ASSERT_EQ(written.size(), static_cast<size_t>(c.steps)) << c.duration;
    EXPECT_NEAR(written[0], 100 * std::pow(2.0f, -0.5f * 1 / c.duration), 1e-3) << c.duration;
    EXPECT_NEAR(written.back(), c.last, 1e-5) << c.duration;
    // Extra frames would reveal a second completion.
    for (int frame = 0; frame < 5; ++frame) Step();
    EXPECT_EQ(done, 1) << c.duration;
    scene.DestroyNow(element);
  }
}

TEST_F(UIUtilsTest, EachTweenReachesItsEndValueAndCompletesOnce) {
  auto& panel = scene.CreateObject("Panel");
  auto& rect = panel.AddComponent<RectTransform>();
  rect.SetAnchoredPosition({40, -20});
  rect.SetSizeDelta({100, 50});
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& ship = scene.CreateObject("Ship");
  Ref<RectTransform> rectRef(&rect);
  Ref<CanvasGroup> groupRef(&group);
  Ref<SceneObject> shipRef(&ship);

  // Pairs a way to start each tween with a way to read its result as a Vector3, so one loop can
  // check them all. Two-dimensional values are padded with z = 0, which is why the rectangle moved
  // to (5, 6, 7) is expected to read (5, 6, 0).
  const struct {
    const char* name;
    std::function<Task(UIUtils::Action)> start;
    std::function<Vector3()> value;
    Vector3 end;
  } cases[] = {
      {"move object on a curve",
       [&](UIUtils::Action d) {
         return UIUtils::MoveToPosition(shipRef, Vector3(1, 2, 3), 0.5f, EasingSingle::Linear, d);
       },
       [&] { return ship.LocalPosition(); }, Vector3(1, 2, 3)},
      {"move rectangle",
       [&](UIUtils::Action d) { return UIUtils::MoveToPosition(rectRef, Vector3(5, 6, 7), 0.25f, d); },
       [&] { return Vector3(rect.AnchoredPosition(), 0); }, Vector3(5, 6, 0)},
      {"size rectangle",
       [&](UIUtils::Action d) { return UIUtils::RectScale(rectRef, Vector3(200, 80, 0), 0.25f, d); },
       [&] { return Vector3(rect.SizeDelta(), 0); }, Vector3(200, 80, 0)},
      {"scale object",
       [&](UIUtils::Action d) {
         return UIUtils::Scale(shipRef, Vector3(2, 3, 4), 1, EasingSingle::Linear, d);
       },
       [&] { return ship.LocalScale(); }, Vector3(2, 3, 4)},
      {"fade group",
       [&](UIUtils::Action d) { return UIUtils::SetAlpha(groupRef, 0, 0.5f, EasingSingle::Linear, d); },
       [&] { return Vector3(group.alpha, 0, 0); }, Vector3(0)},
  };
  for (const auto& c : cases) {
    done = 0;
    host->StartTask(c.start(CountDone()));
    FramesUntilDone();
    for (int frame = 0; frame < 5; ++frame) Step();
    EXPECT_EQ(done, 1) << c.name;
    const Vector3 value = c.value();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(value[axis], c.end[axis], 1e-4) << c.name;
  }
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(UIUtilsTest, WaitCompletesAfterItsGameSecondsAndAZeroWaitOnTheNextFrame) {
  host->StartTask(UIUtils::Wait(0, CountDone()));
  // Even a zero wait must not complete inside StartTask.
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 1);

  done = 0;
  host->StartTask(UIUtils::Wait(0.5f, CountDone()));
  // Three frames make 0.375 seconds, short of 0.5. The fourth reaches it, and one further frame is
  // tolerated.
  for (int frame = 0; frame < 3; ++frame) Step(0.125);
  EXPECT_EQ(done, 0);
  EXPECT_LE(FramesUntilDone(0.125), 2);
}

// Starting active, three toggles go off, on, off and leave the element inactive, while two restore
// it. Zero and negative counts toggle nothing but still complete.
TEST_F(UIUtilsTest, FlickerTogglesTheElementTheGivenNumberOfTimes) {
  const struct {
    int times;
    bool endsActive;
  } cases[] = {{3, false}, {2, true}, {0, true}, {-2, true}};
  for (const auto& c : cases) {
    auto& element = scene.CreateObject("Light");
    done = 0;
    int toggles = 0;
    // Read before the task starts, so that a toggle made inside StartTask is counted as well.
    bool seen = element.IsActiveSelf();
    host->StartTask(UIUtils::Flicker(&element, c.times, 0.2f, CountDone()));
    while (done == 0 && toggles < 10) {
      if (element.IsActiveSelf() != seen) {
        seen = element.IsActiveSelf();
        ++toggles;
      }
      Step(0.1);
    }
    EXPECT_EQ(toggles, std::max(c.times, 0)) << c.times;
    EXPECT_EQ(element.IsActiveSelf(), c.endsActive) << c.times;
    EXPECT_EQ(done, 1) << c.times;
    scene.DestroyNow(element);
  }
}

TEST_F(UIUtilsTest, ATweenStopsWithItsElementOrItsHostWithoutCompleting) {
  for (bool destroyHost : {false, true}) {
    auto& tweenHost = scene.CreateObject("Tween host").AddComponent<Host>();
    auto& element = scene.CreateObject("Mover");
    element.SetLocalPosition({100, 0, 0});
    done = 0;
    tweenHost.StartTask(UIUtils::MoveToPosition(&element, Vector3(0), 1, CountDone()));
    Step();
    Step();
    // Three steps have run by now, one in StartTask and two in frames, so x is about 100 * 2^-1.5
    // = 35.4.
    const float reached = element.LocalPosition().x;
    if (destroyHost) {
      scene.DestroyNow(tweenHost.Object());
    } else {
      scene.DestroyNow(element);
    }
    // Forty frames are well past the twenty steps this tween needs, so a surviving one would have
    // completed.
    for (int frame = 0; frame < 40; ++frame) Step();
    EXPECT_EQ(done, 0) << destroyHost;
    // The element can be read only in this case; in the other it has already been destroyed.
    if (destroyHost) {
      EXPECT_EQ(element.LocalPosition().x, reached);
      scene.DestroyNow(element);
    }
  }
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(UIUtilsTest, ASlowedClockStretchesTweensAndWaits) {
  auto& element = scene.CreateObject("Mover");
  const int normal = [&] {
    host->StartTask(UIUtils::MoveToPosition(&element, Vector3(10), 1, CountDone()));
    return FramesUntilDone();
  }();
  // Set only after the normal run has been measured, since both counts come from the same clock.
  scene.GetClock().SetTimeScale(0.05f);
  done = 0;
  host->StartTask(UIUtils::MoveToPosition(&element, Vector3(0), 1, CountDone()));
  EXPECT_GE(FramesUntilDone(), 2 * normal);

  done = 0;
  host->StartTask(UIUtils::Wait(0.5f, CountDone()));
  // Ninety frames of 0.1 seconds at scale 0.05 make 0.45 game seconds, just short of the 0.5
  // awaited.
  for (int frame = 0; frame < 90; ++frame) Step(0.1);
  EXPECT_EQ(done, 0) << "half a game second is ten real seconds at this scale";
  EXPECT_LE(FramesUntilDone(0.1), 20);
}

TEST_F(UIUtilsTest, PanelsShowAtZeroParkFarAwayAndComeBackExact) {
  auto& panel = scene.CreateObject("SettingsPanel");
  auto& rect = panel.AddComponent<RectTransform>();
  rect.SetAnchoredPosition({12, 34});
  // At this magnitude an offset such as 12 or 34 vanishes in rounding and doubling overflows to
  // infinity, so the exact comparisons below demand that the position is set outright, not
  // accumulated.
  const Vector3 far(FLT_MAX, FLT_MAX, FLT_MAX);

  UIUtils::SetUIPositionElement("SettingsPanel", Vector3(0));
  EXPECT_EQ(rect.AnchoredPosition3D(), Vector3(0));
  UIUtils::SetUIPositionElement(Ref<RectTransform>(&rect), far);
  Step();
  EXPECT_EQ(rect.AnchoredPosition3D(), far);
  UIUtils::SetUIPositionElement("SettingsPanel", Vector3(0));
  Step();
  EXPECT_EQ(rect.AnchoredPosition3D(), Vector3(0));
  EXPECT_EQ(panel.LocalPosition(), Vector3(0));
}

TEST_F(UIUtilsTest, PlacingWhatIsNotThereWarnsAndChangesNothing) {
  auto& bare = scene.CreateObject("Bare");
  bare.SetLocalPosition({1, 2, 3});
  UIUtils::SetUIPositionElement("NoSuchPanel", Vector3(0));
  EXPECT_TRUE(Logged(LogLevel::WARN, "Failed to find gameObject NoSuchPanel"));
  // The object exists but has no RectTransform, so this takes a different path from the unknown
  // name above and must leave the plain transform alone.
  UIUtils::SetUIPositionElement("Bare", Vector3(0));
  EXPECT_TRUE(Logged(LogLevel::WARN, "Failed to find RectTransform on Bare"));
  EXPECT_EQ(bare.LocalPosition(), Vector3(1, 2, 3));
  UIUtils::SetUIPositionElement(Ref<RectTransform>(), Vector3(0));
  // The trailing space is part of the message, and the suffix match depends on it.
  EXPECT_TRUE(Logged(LogLevel::WARN, "element is null "));
}

TEST_F(UIUtilsTest, MovesAreAnnouncedAtDebugLevelOnly) {
  auto& element = scene.CreateObject("Mover");
  element.SetLocalPosition({100, 0, 0});
  // An empty completion is accepted. The first step happens here and moves x from 100 to 70.7,
  // which is the starting point the second move logs.
  host->StartTask(UIUtils::MoveToPosition(&element, Vector3(0), 1, {}));
  EXPECT_FALSE(Logged(LogLevel::DEBUG, "to (0.0, 0.0, 0.0)"));
  UIUtils::Log().SetLogLevel(LogLevel::DEBUG);
  host->StartTask(UIUtils::MoveToPosition(&element, Vector3(0), 1, {}));
  EXPECT_TRUE(Logged(LogLevel::DEBUG, "Moving Mover from (70.7, 0.0, 0.0) to (0.0, 0.0, 0.0)"));
}

TEST(AvatarCrop, KeepsTheCircleAndClearsTheCorners) {
  Image source(64, 64, 4);
  std::fill(source.pixels.begin(), source.pixels.end(), uint8_t{200});
  // The last two numbers before the source are the circle's centre in it, preceded by the radius.
  // Pixel (63, 63) is about 43.8 from the centre, beyond 32, so it is cleared, while a pixel
  // inside keeps its source alpha of 200.
  const Image circle = UIUtils::CropCircle(64, 64, 32, 32, 32, source);
  ASSERT_EQ(circle.width, 64);
  ASSERT_EQ(circle.height, 64);
  auto alpha = [&](int x, int y) { return circle.Row(y)[x * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(32, 32), 200);
  EXPECT_EQ(alpha(32, 0), 200);  // exactly the radius away
  EXPECT_EQ(alpha(63, 63), 0);
}

TEST(AvatarCrop, ACircleReachingPastTheSourceReadsTransparentThere) {
  Image source(8, 8, 3);
  std::fill(source.pixels.begin(), source.pixels.end(), uint8_t{90});
  // Output pixel (x, y) reads source pixel (x - 8 + 2, y - 8 + 2), so (8, 8) reads (2, 2). The
  // result has four channels although the source has three.
  const Image circle = UIUtils::CropCircle(16, 16, 8, 2, 2, source);
  EXPECT_EQ(circle.Row(0)[3], 0);            // (-6, -6) lies outside the source
  EXPECT_EQ(circle.Row(8)[8 * 4 + 3], 255);  // the centre, opaque from an RGB source
  EXPECT_EQ(circle.Row(8)[8 * 4], 90);
  // A radius that is not a number is rejected with an exception instead of producing an image.
  EXPECT_THROW(UIUtils::CropCircle(16, 16, NAN, 2, 2, source), std::invalid_argument);
}

}  // namespace
}  // namespace nimbrel::testing
