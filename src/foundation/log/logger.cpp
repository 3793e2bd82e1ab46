#include "foundation/log/logger.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

namespace nimbrel {
namespace {

std::atomic<std::thread::id> mainThread{};

// The sinks are replaced whole and read as a snapshot, so a line never sees half of a change.
std::mutex sinksLock;
std::shared_ptr<const Logger::Sinks> sinks = std::make_shared<Logger::Sinks>();

std::shared_ptr<const Logger::Sinks> CurrentSinks() {
  std::lock_guard guard(sinksLock);
  return sinks;
}

std::string LocalTimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03} ", local, millis);
}

}  // namespace

Logger::Logger(std::string name, LogConfigClass config) : config(std::move(config)), name(std::move(name)) {}

Logger Logger::Get(std::string name, LogLevel level) {
  LogConfigClass config;
  config.Level = level;
  return Logger(std::move(name), config);
}

Logger Logger::GetChild(std::string childName, LogLevel level) const {
  LogConfigClass copy = config;
  copy.Level = level;
  return Logger(std::move(childName), copy);
}

int Logger::ThreadNumber() {
  static std::atomic<int> next = 1;
  thread_local const int number = next++;
  return number;
}

std::string_view Logger::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::TRACE:
      return "TRACE";
    case LogLevel::DEBUG:
      return "DEBUG";
    case LogLevel::INFO:
      return "INFO";
    case LogLevel::WARN:
      return "WARN";
    case LogLevel::ERROR:
      return "ERROR";
  }
  return "INFO";
}

void Logger::SetMainThread(std::thread::id id) {
  mainThread = id;
}

void Logger::SetSinks(Sinks replacement) {
  auto shared = std::make_shared<const Sinks>(std::move(replacement));
  std::lock_guard guard(sinksLock);
  sinks = std::move(shared);
}

std::string Logger::FormateLogMessage(LogLevel level, std::string_view message) const {
  std::string line;
  if (config.EnableTimeStamp) line += LocalTimeStamp();
  if (std::this_thread::get_id() == mainThread.load()) {
    const auto current = CurrentSinks();
    const long long frame = current->frameNumber ? current->frameNumber() : 0;
    line += fmt::format("{} ", frame);
  }
  line += LevelName(level);
  line += fmt::format(" Thread{} {}", ThreadNumber(), name);
  if (context) line += fmt::format(" [{}] ", *context);
  line += " : ";
  line += message;
  return line;
}

void Logger::log(LogLevel level, std::string_view message) {
  if (!Passes(level)) return;
  const std::string line = FormateLogMessage(level, message);
  const auto current = CurrentSinks();
  if (current->engine) current->engine(level, line);
  if (config.EnableWriteToConsole) {
    // Each entry ends with a line break and is flushed, so that lines of two threads never interleave.
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
  }
  if (config.EnableWriteToServer && current->server) current->server(level, line);
}

}  // namespace nimbrel
