/*
 * Starts an external tool, waits for it to end and turns a failure into a ContentError. RunTool
 * sets up the child's standard streams, builds its argument list, spawns it and reads its exit
 * status, while LogTail supplies the end of the log for the error. The calling thread blocks until
 * the child ends.
 */
#include "content_builder/tool_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "content_builder/content_error.h"
#include "content_builder/files.h"

extern char** environ;

namespace nimbrel {
namespace {

constexpr size_t kLogTail = 600;

std::string LogTail(const std::filesystem::path& log) {
  std::string text;
  try {
    text = ReadText(log);
  } catch (const ContentError&) {
    // An unreadable log yields no text, so the tool's own failure is still the error reported.
    return {};
  }
  if (text.size() > kLogTail) text = "..." + text.substr(text.size() - kLogTail);
  return text;
}

/// Closes the spawn setup on every path out.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  SpawnSetup() { posix_spawn_file_actions_init(&actions); }
  ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions); }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

void RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  if (arguments.empty()) throw ContentError("no tool to run");
  const std::string& tool = arguments.front();
  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Must follow the opening of standard output: the actions run in the order added, and this one
  // copies the descriptor that already points at the log.
  posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers borrow from the caller's strings, which outlive the spawn; posix_spawnp wants
  // char* but does not modify them.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  const int failed = posix_spawnp(&child, tool.c_str(), &setup.actions, nullptr, argv.data(), environ);
  if (failed != 0)
    throw ContentError(tool + " cannot be started (" + std::strerror(failed) + "): is it installed?");
  int status = 0;
  // A signal can interrupt the wait, so it is retried until the child has been reaped.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw ContentError(tool + ": lost track of the process");
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  const std::string how = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                            : "was stopped by signal " + std::to_string(WTERMSIG(status));
  throw ContentError(tool + " " + how + ": " + LogTail(log));
}

}  // namespace nimbrel
