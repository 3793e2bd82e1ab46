/*
 * Writes each message to the open log file under one lock, then passes it to the hook or standard
 * error once the lock is released. All functions share a single state, built on first use, so
 * logging works before a file is opened or a hook set.
 */
#include "platform/core/engine_log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace nimbrel::EngineLog {
namespace {

struct State {
  std::mutex lock;
  std::ofstream file;
  std::string path;
  size_t maxBytes = 0;
  size_t written = 0;
  // Shared so that Write can copy it under the lock and still call it after another thread has
  // replaced it.
  std::shared_ptr<const Hook> hook;
};

State& Shared() {
  static State state;
  return state;
}

const char* Label(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info:
      return "Info";
    case LogSeverity::Warning:
      return "Warning";
    case LogSeverity::Error:
      return "Error";
    case LogSeverity::Exception:
      return "Exception";
  }
  return "Info";
}

void AppendToFile(State& state, LogSeverity severity, std::string_view text, std::string_view stackTrace) {
  if (!state.file.is_open()) return;
  std::string line = std::string(Label(severity)) + ": " + std::string(text) + "\n";
  if (!stackTrace.empty()) line += std::string(stackTrace) + "\n";
  // Checked before writing: with a cap of 100 and 90 bytes written, a line of 20 starts a new file
  // and leaves the count at 20. A line longer than the cap is still written whole.
  if (state.written + line.size() > state.maxBytes) {
    state.file.close();
    std::error_code ignored;
    std::filesystem::rename(state.path, state.path + ".1", ignored);
    state.file.open(state.path, std::ios::trunc);
    state.written = 0;
  }
  state.file << line;
  state.file.flush();
  state.written += line.size();
}

}  // namespace

void Write(LogSeverity severity, std::string_view text, std::string_view stackTrace) {
  State& state = Shared();
  std::shared_ptr<const Hook> hook;
  {
    std::lock_guard guard(state.lock);
    AppendToFile(state, severity, text, stackTrace);
    hook = state.hook;
  }
  // The hook runs outside the lock, since it may log again.
  if (hook && *hook) {
    (*hook)(severity, text, stackTrace);
  } else if (severity != LogSeverity::Info) {
    // A string view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}

bool OpenFile(const std::string& path, size_t maxBytes) {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  state.file.close();
  state.file.open(path, std::ios::app);
  state.path = path;
  state.maxBytes = maxBytes;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The file is opened for appending, so bytes already in it count towards the cap.
  state.written = error ? 0 : static_cast<size_t>(size);
  return state.file.is_open();
}

void CloseFile() {
  State& state = Shared();
  std::lock_guard guard(state.lock);
  state.file.close();
}

void SetHook(Hook hook) {
  auto shared = std::make_shared<const Hook>(std::move(hook));
  State& state = Shared();
  std::lock_guard guard(state.lock);
  state.hook = std::move(shared);
}

}  // namespace nimbrel::EngineLog
