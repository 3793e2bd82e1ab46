// The game as a player starts it: a process of its own, against its own local server or a named one,
// ended by a signal.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "temp_folder.h"
#include "virtual_display.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;

// Starts the real game binary as a child process, then judges it from outside by its exit status
// and the text it leaves in files. The tests poll those files until an expected line appears, end
// the game and check what was written. A file that does not exist yet reads as empty text, so
// polling may begin before the game has created it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts matches that do not overlap, since the search resumes after the whole match: "aa" occurs
// once in "aaa". The part must not be empty, or the search would never advance.
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The condition is tested before the clock, so it runs at least once. After 60 seconds without
// success the result is false, which lets a hung game fail its test instead of blocking the run.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

/// One run of the game, its output kept in files of the test's folder.
class Game {
 public:
  Game(const TempFolder& folder, std::vector<std::string> arguments) : errors(folder / "stderr.txt") {
    // The program's path goes first because it serves both as the file to execute and as the
    // child's own argv[0].
    arguments.insert(arguments.begin(), NIMBREL_GAME);
    pid = ::fork();
    if (pid == 0) {
      // Standard output is appended to, so it gathers over several runs in one folder, whereas
      // standard error is truncated and holds the latest run alone.
      const int out = ::open((folder / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      // The pointers refer into the strings of `arguments`, which stay in place until the new
      // program replaces the child. If that fails, the child leaves with status 127.
      std::vector<char*> argv;
      for (auto& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Game() {
    // Without a status the child has not been reaped, so a test that returns early still leaves no
    // process behind. With one, the pid is no longer ours and must not be signalled.
    if (!status) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  /// The exit status, once the game has ended by itself or been asked to with `signal`.
  std::optional<int> End(int signal = 0) {
    // Zero sends nothing and just waits for the game to quit by itself.
    if (signal) ::kill(pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!status && std::chrono::steady_clock::now() < deadline) {
      int raw = 0;
      if (::waitpid(pid, &raw, WNOHANG) == pid) {
        // A death by signal is reported as 128 plus its number, so SIGTERM, 15, gives 143 and
        // cannot pass for a clean exit with 0. If the game outlasts the deadline, the result stays
        // empty, which equals no number either.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        break;
      }
      std::this_thread::sleep_for(5ms);
    }
    return status;
  }
  std::string Errors() const { return ReadFile(errors); }

 private:
  std::filesystem::path errors;
  pid_t pid = -1;
  // Empty until the child has been reaped; the destructor relies on this.
  std::optional<int> status;
};

TEST(GameProcess, PlaysAgainstItsOwnServerAndFindsItsAccountOnTheNextRun) {
  TempFolder folder;
  const std::string data = (folder / "data").string();
  const auto log = [&] { return ReadFile(folder / "data" / "state" / "engine.log"); };
  for (int run = 1; run <= 2; ++run) {
    Game game(folder, {"--data-dir", data, "--headless"});
    // Both runs write to the same log, so the count awaited is 1 in the first run and 2 in the
    // second.
    ASSERT_TRUE(WaitFor([&] {
      return Occurrences(log(), R"(ReqUserSetUserConfigResult{"time")") == size_t(run);
    })) << game.Errors();
    EXPECT_EQ(game.End(run == 1 ? SIGINT : SIGTERM), 0) << game.Errors();
  }
  const std::string text = log();
  // One registration against two sign-ins shows that the second run used the stored account. The
  // brace in the pattern keeps out longer names with the same beginning.
  EXPECT_EQ(Occurrences(text, "ReqUserRegister{"), 1u);
  EXPECT_EQ(Occurrences(text, "ReqUserSignIn{"), 2u);
  EXPECT_EQ(Occurrences(text, "An account is stored on this device"), 1u);
  EXPECT_EQ(Occurrences(text, R"(ReqUserSetGameConfigResult{"time")"), 2u);
  EXPECT_EQ(Occurrences(text, R"("resultCode":1)"), 0u);
}

TEST(GameProcess, OpensItsWindowReachesTheHangarAndQuitsCleanly) {
  if (!testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (see tools/packages.txt)";
  const char* previous = std::getenv("DISPLAY");
  // Copied because the pointer from getenv may not survive a change to the environment.
  const std::string kept = previous ? previous : "";
  testing::VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.Start(why)) << why;
  TempFolder folder;
  const auto log = [&] { return ReadFile(folder / "data" / "state" / "engine.log"); };
  {
    Game game(folder, {"--data-dir", (folder / "data").string(), "--window", "640x360"});
    ASSERT_TRUE(WaitFor([&] { return log().find("Routing message ResSceneLoad") != std::string::npos; }))
        << game.Errors();
    EXPECT_EQ(game.End(SIGTERM), 0) << game.Errors();
  }
  // Read after the process has ended, so errors logged while shutting down count too.
  EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
  // A variable that was not set is removed again, not left as an empty string.
  if (previous) {
    setenv("DISPLAY", kept.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

TEST(GameProcess, ASelfTestPlaysTheServersScenarioWritesItsOutcomeAndQuits) {
  TempFolder folder;
  Game game(folder, {"--data-dir", (folder / "data").string(), "--headless", "--self-test"});
  // No signal is sent: the self-test has to finish and quit on its own within the time limit.
  EXPECT_EQ(game.End(), 0) << game.Errors();
  EXPECT_EQ(ReadFile(folder / "data" / "test-lab-results.txt"),
            "Test lab harness attached\nScenario number1\nScenario completed\n");
  // The hangar's buttons loaded their click, and it let go of the sound device before the process ended.
  EXPECT_EQ(game.Errors().find("device not closed"), std::string::npos) << game.Errors();
}

TEST(GameProcess, EndsCleanlyWhileStillConnecting) {
  // A port where nothing listens, held for the test so that no one takes it.
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays zero, so bind picks a free one and getsockname reads it back. The socket never
  // listens, so connections to it are refused.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length);
  TempFolder folder;
  const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  Game game(folder, {"--data-dir", (folder / "data").string(), "--headless", "--server", server});
  ASSERT_TRUE(
      WaitFor([&] { return ReadFile(folder / "stdout.txt").find("Try to connect") != std::string::npos; }));
  EXPECT_EQ(game.End(SIGTERM), 0) << game.Errors();
  // Quitting is no failure to connect. On a slow machine every attempt may have been made before the
  // signal was taken; only then is the failure reported.
  const std::string out = ReadFile(folder / "stdout.txt");
  if (out.find("Exception while trying to connect") != std::string::npos) {
    // The failure may be reported only once all six attempts have been made. Its own wording,
    // "trying to connect", does not match the text counted here.
    EXPECT_EQ(Occurrences(out, "Try to connect"), 6u) << out;
  }
  ::close(held);
}

TEST(GameProcess, ABadOptionIsOneLineAndStatusTwo) {
  TempFolder folder;
  Game game(folder, {"--window", "wide"});
  EXPECT_EQ(game.End(), 2);
  const std::string errors = game.Errors();
  // Counting line breaks proves the message is a single line; the next check makes sure it names
  // the option at fault.
  EXPECT_EQ(Occurrences(errors, "\n"), 1u) << errors;
  EXPECT_NE(errors.find("--window"), std::string::npos) << errors;
}

}  // namespace
}  // namespace nimbrel
