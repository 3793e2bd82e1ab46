/*
 * Checks the window against a real X server. The fixture opens a window on a private virtual
 * display, finds its id with xdotool and gives it the focus; the tests then send real mouse, key
 * and resize actions and poll until the matching device events have come. PollEvents adds to the
 * shared event list, so a test clears it before the actions it wants to observe. The last test
 * stands apart from the fixture and covers a window opened with no display at all.
 */
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "virtual_display.h"

namespace nimbrel {
namespace {

using testing::OnPath;
using testing::Output;
using testing::RunToEnd;
using testing::VirtualDisplay;

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(20);
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr const char* kTitle = "nimbrel window events";

// Skips the test when a needed program is absent, since a skip in SetUp keeps the test body from
// running.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "xdotool"}) {
      if (!OnPath(program)) GTEST_SKIP() << program << " is not installed (see tools/packages.txt)";
    }
    // A driver forced from outside could keep SDL from opening the window on the X display.
    unsetenv("SDL_VIDEODRIVER");
    std::string why;
    ASSERT_TRUE(display.Start(why)) << why;
    window = std::make_unique<Window>(WindowOptions{kTitle, kWidth, kHeight, false, false});
    // The window is ours to drive once the display lists it.
    const auto deadline = Clock::now() + kPatience;
    // The window's own events are handled between searches, so that it can finish appearing while
    // xdotool looks for its title.
    while (windowId.empty() && Clock::now() < deadline) {
      window->PollEvents(events);
      windowId = Output(std::string("xdotool search --name '") + kTitle + "' 2>/dev/null | head -n 1");
    }
    ASSERT_FALSE(windowId.empty()) << "the window never appeared on the virtual display";
    // No window manager runs on this display to hand out the focus, and the keys that xdotool
    // sends go to the focused window.
    ASSERT_EQ(RunToEnd({"xdotool", "windowfocus", "--sync", windowId}), 0);
  }

  /// Pumps the window until `found` holds for the events so far.
  bool PumpUntil(const std::function<bool(const std::vector<DeviceEvent>&)>& found) {
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
      window->PollEvents(events);
      if (found(events)) return true;
    }
    return false;
  }

  // Picks out the events of one type and keeps their order, so indexes in the tests follow the
  // order of arrival.
  template <class Event>
  static std::vector<Event> All(const std::vector<DeviceEvent>& events) {
    std::vector<Event> out;
    for (const DeviceEvent& e : events) {
      if (const auto* event = std::get_if<Event>(&e)) out.push_back(*event);
    }
    return out;
  }

  // Declared before the window so that it is destroyed after it: the window must close while its X
  // server still runs.
  VirtualDisplay display;
  std::unique_ptr<Window> window;
  std::vector<DeviceEvent> events;
  std::string windowId;
};

TEST_F(WindowEvents, TurnsRealMouseAndKeysIntoDeviceEvents) {
  events.clear();
  ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--window", windowId, "40", "30"}), 0);
  ASSERT_EQ(RunToEnd({"xdotool", "click", "1"}), 0);
  ASSERT_EQ(RunToEnd({"xdotool", "key", "a", "Left"}), 0);
  // Button 4 is how X reports a wheel turned up, so this click is expected as a wheel event and
  // not as a button.
  ASSERT_EQ(RunToEnd({"xdotool", "click", "4"}), 0);

  // One click makes two button events and two keys make four key events. The actions arrive over
  // the X connection in their own time, hence the wait for the full count.
  ASSERT_TRUE(PumpUntil([](const std::vector<DeviceEvent>& e) {
    return All<MouseButtonEvent>(e).size() >= 2 && All<KeyEvent>(e).size() >= 4 &&
           !All<MouseWheelEvent>(e).empty();
  })) << "the events did not all arrive";

  // Positions count from the lower left of the picture, which here is the whole window.
  const auto moves = All<MouseMoveEvent>(events);
  ASSERT_FALSE(moves.empty());
  // xdotool counts from the top, the window from the bottom: 30 down in a height of 240 is 210.
  EXPECT_EQ(moves.back().position, glm::vec2(40, kHeight - 30));
  const auto buttons = All<MouseButtonEvent>(events);
  EXPECT_EQ(buttons[0].button, MouseButton::Left);
  EXPECT_TRUE(buttons[0].down);
  EXPECT_FALSE(buttons[1].down);
  EXPECT_EQ(buttons[1].position, glm::vec2(40, kHeight - 30));

  const auto keys = All<KeyEvent>(events);
  const struct {
    Key key;
    bool down;
  } expected[] = {{Key::A, true}, {Key::A, false}, {Key::Left, true}, {Key::Left, false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(keys[i].key, expected[i].key) << i;
    EXPECT_EQ(keys[i].down, expected[i].down) << i;
  }
  const auto typed = All<TextEvent>(events);
  // The arrow key makes key events but no text, so the letter stands alone.
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].utf8, "a");
  EXPECT_GT(All<MouseWheelEvent>(events)[0].delta, 0) << "the wheel turned away from the user";
}

TEST_F(WindowEvents, PointerPositionsFollowThePictureAndTheWindowsSize) {
  // A picture of half the window's size: the window shows it scaled up, and the pointer is scaled down.
  window->SetPictureSize({kWidth / 2, kHeight / 2});
  events.clear();
  ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--window", windowId, "100", "60"}), 0);
  ASSERT_TRUE(PumpUntil([](const auto& e) { return !All<MouseMoveEvent>(e).empty(); }));
  // Halving 100, 60 gives 50, 30 from the top, and in a picture 120 high that is 90 from the
  // bottom.
  EXPECT_EQ(All<MouseMoveEvent>(events).back().position, glm::vec2(50, 90));

  events.clear();
  ASSERT_EQ(RunToEnd({"xdotool", "windowsize", windowId, "400", "300"}), 0);
  // Waits for the final size, as other resize events may come first.
  ASSERT_TRUE(PumpUntil([](const auto& e) {
    const auto resizes = All<ResizeEvent>(e);
    return !resizes.empty() && resizes.back().width == 400 && resizes.back().height == 300;
  }));
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(400, 300));
}

TEST_F(WindowEvents, AQuitRequestEndsInOneQuitEvent) {
  window->RequestQuit();
  events.clear();
  window->PollEvents(events);
  // The second poll shows that the request is not reported again, while QuitRequested stays true.
  window->PollEvents(events);
  EXPECT_EQ(All<QuitEvent>(events).size(), 1u);
  EXPECT_TRUE(window->QuitRequested());
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

TEST(Window, WithoutADisplaySaysWhatToDoInOneLine) {
  // The variables are removed for the whole process, which also clears the DISPLAY that an earlier
  // fixture may have set.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  try {
    Window window(WindowOptions{});
    FAIL() << "a window opened with nowhere to show it";
  } catch (const WindowError& e) {
    const std::string line = e.what();
    EXPECT_NE(line.find("No display"), std::string::npos) << line;
    EXPECT_NE(line.find("headless"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace nimbrel
