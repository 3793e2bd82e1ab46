/*
 * Starts a private Xvfb server for a test, points DISPLAY at it and stops it when the object goes.
 * The server picks a free display number itself and reports it through a pipe, so tests need not
 * agree on one. The free functions look for programs, start them and collect their exit code or
 * output; programs started after Start find the same display through the inherited environment.
 */
#pragma once
// A virtual X display of our own for tests that open real windows, and the small process helpers they
// use to drive it.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace nimbrel::testing {

inline bool OnPath(const std::string& program) {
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

// Returns without waiting, so the caller has to reap the process. The argument pointers borrow
// from `args`, which lives until the call is over. Gives -1 when the program cannot be started.
inline pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Gives -1 both when the program did not start and when a signal ended it.
inline int RunToEnd(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Output(const std::string& command) {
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
    // With our copy of the writing end closed, a server that dies early ends the pipe, and the
    // read below stops at once instead of waiting out the deadline.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      why = "Xvfb would not start";
      return false;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The number is complete only with its newline: "99\n" becomes DISPLAY=":99".
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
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

}  // namespace nimbrel::testing
