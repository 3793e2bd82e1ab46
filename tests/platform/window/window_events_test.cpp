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

extern char** environ;

namespace nimbrel {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(20);
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr const char* kTitle = "nimbrel window events";

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int RunToEnd(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[128];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

/// A virtual X display of our own, with no window manager, for the length of one test.
class VirtualDisplay {
 public:
  bool Start(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe";
      return false;
    }
    pid = Spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      why = "Xvfb would not start";
      return false;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
      if (poll(&wait, 1, 100) <= 0) continue;
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      number += c;
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      why = "Xvfb named no display";
      return false;
    }
    number.pop_back();
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }
  ~VirtualDisplay() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }

 private:
  pid_t pid = -1;
};

class WindowEvents : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "xdotool"}) {
      if (!OnPath(program)) GTEST_SKIP() << program << " is not installed (see tools/packages.txt)";
    }
    unsetenv("SDL_VIDEODRIVER");
    std::string why;
    ASSERT_TRUE(display.Start(why)) << why;
    window = std::make_unique<Window>(WindowOptions{kTitle, kWidth, kHeight, false, false});
    // The window is ours to drive once the display lists it.
    const auto deadline = Clock::now() + kPatience;
    while (windowId.empty() && Clock::now() < deadline) {
      window->PollEvents(events);
      windowId = Output(std::string("xdotool search --name '") + kTitle + "' 2>/dev/null | head -n 1");
    }
    ASSERT_FALSE(windowId.empty()) << "the window never appeared on the virtual display";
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

  template <class Event>
  static std::vector<Event> All(const std::vector<DeviceEvent>& events) {
    std::vector<Event> out;
    for (const DeviceEvent& e : events) {
      if (const auto* event = std::get_if<Event>(&e)) out.push_back(*event);
    }
    return out;
  }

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
  ASSERT_EQ(RunToEnd({"xdotool", "click", "4"}), 0);

  ASSERT_TRUE(PumpUntil([](const std::vector<DeviceEvent>& e) {
    return All<MouseButtonEvent>(e).size() >= 2 && All<KeyEvent>(e).size() >= 4 &&
           !All<MouseWheelEvent>(e).empty();
  })) << "the events did not all arrive";

  // Positions count from the lower left of the picture, which here is the whole window.
  const auto moves = All<MouseMoveEvent>(events);
  ASSERT_FALSE(moves.empty());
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
  EXPECT_EQ(All<MouseMoveEvent>(events).back().position, glm::vec2(50, 90));

  events.clear();
  ASSERT_EQ(RunToEnd({"xdotool", "windowsize", windowId, "400", "300"}), 0);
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
  window->PollEvents(events);
  EXPECT_EQ(All<QuitEvent>(events).size(), 1u);
  EXPECT_TRUE(window->QuitRequested());
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

TEST(Window, WithoutADisplaySaysWhatToDoInOneLine) {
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
