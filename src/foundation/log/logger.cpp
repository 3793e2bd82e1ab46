#include "foundation/log/logger.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace nimbrel {
namespace {

// The sinks are replaced whole and read as a snapshot, so a line never sees half of a change. They
// live in a function's static so that a logger used while globals are built finds them ready.
struct Sinks {
  Logger::EngineSink engine;
  Logger::FrameCounter frames;
  std::weak_ptr<LogServerSink> server;
};

struct SinkState {
  std::mutex lock;
  std::shared_ptr<const Sinks> current = std::make_shared<const Sinks>();
};

SinkState& State() {
  static SinkState state;
  return state;
}

std::shared_ptr<const Sinks> CurrentSinks() {
  SinkState& state = State();
  std::lock_guard guard(state.lock);
  return state.current;
}

template <class Change>
void ChangeSinks(Change change) {
  SinkState& state = State();
  std::lock_guard guard(state.lock);
  auto next = std::make_shared<Sinks>(*state.current);
  change(*next);
  state.current = std::move(next);
}

std::atomic<std::thread::id>& MainThread() {
  static std::atomic<std::thread::id> id{};
  return id;
}

// A line logged from inside a sink (the transport logging its own UDP send, the engine's console hook
// turning a warning into a line) goes to standard output only; sent on, it would come back for ever.
thread_local bool insideSink = false;
// Set while an OffServer scope lives on the thread.
thread_local bool offServer = false;

std::string LocalTimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03} ", local, millis);
}

void WriteToConsole(const std::string& line) {
  // Each entry ends with a line break and is flushed, so that lines of two threads never interleave.
  const std::string entry = line + '\n';
  std::fwrite(entry.data(), 1, entry.size(), stdout);
  std::fflush(stdout);
}

// A failing sink loses this line for itself alone; the other sinks and the caller go on.
template <class Write>
void Guarded(Write write) {
  try {
    write();
  } catch (...) {
  }
}

}  // namespace

Logger::Logger(std::string name, LogConfigClass config) : config(std::move(config)), name(std::move(name)) {}

Logger Logger::Get(std::string name, LogLevel level) {
  LogConfigClass config;
  config.Level = level;
  return Logger(std::move(name), std::move(config));
}

Logger Logger::GetChild(std::string childName, LogLevel level) const {
  LogConfigClass copy = config.Clone();
  copy.Level = level;
  return Logger(std::move(childName), std::move(copy));
}

int Logger::ThreadNumber() {
  static std::atomic<int> next = 2;
  thread_local const int number = gettid() == getpid() ? 1 : next++;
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

Logger::OffServer::OffServer() : outer(offServer) {
  offServer = true;
}

Logger::OffServer::~OffServer() {
  offServer = outer;
}

void Logger::SetMainThread(std::thread::id id) {
  MainThread() = id;
}

void Logger::SetEngineSink(EngineSink sink) {
  ChangeSinks([&](Sinks& sinks) { sinks.engine = std::move(sink); });
}

void Logger::SetFrameCounter(FrameCounter counter) {
  ChangeSinks([&](Sinks& sinks) { sinks.frames = std::move(counter); });
}

void Logger::SetServerSink(std::weak_ptr<LogServerSink> sink) {
  ChangeSinks([&](Sinks& sinks) { sinks.server = std::move(sink); });
}

std::string Logger::FormateLogMessage(LogLevel level, std::string_view message) const {
  std::string line;
  if (config.EnableTimeStamp) line += LocalTimeStamp();
  if (std::this_thread::get_id() == MainThread().load()) {
    const auto sinks = CurrentSinks();
    const long long frame = sinks->frames ? sinks->frames() : 0;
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
  try {
    const std::string line = FormateLogMessage(level, message);
    const auto sinks = CurrentSinks();
    const bool nested = insideSink;
    insideSink = true;
    struct Restore {
      bool value;
      ~Restore() { insideSink = value; }
    } restore{nested};
    if (sinks->engine && !nested) Guarded([&] { sinks->engine(level, line); });
    if (config.EnableWriteToConsole) Guarded([&] { WriteToConsole(line); });
    if (config.EnableWriteToServer && !nested && !offServer) {
      // No session, or a session without a client, skips the server silently.
      if (const auto server = sinks->server.lock()) Guarded([&] { server->SendLog(level, line); });
    }
  } catch (...) {
    // Formatting failed for want of memory: the line is lost, the caller goes on.
  }
}

}  // namespace nimbrel
