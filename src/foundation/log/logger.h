#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/log/log_config.h"
#include "foundation/log/text.h"

namespace nimbrel {

/// A named logger: one per class. A line that passes the level is formatted with the time, the frame,
/// the level, the thread and the name, and goes to the engine's log, to standard output and, through a
/// hook that the session fills, to the server.
class Logger {
 public:
  /// Where lines go besides standard output. The platform fills the engine sink and the session the
  /// server sink; both may be called from any thread.
  struct Sinks {
    std::function<void(LogLevel, const std::string& line)> engine;
    std::function<void(LogLevel, const std::string& line)> server;
    std::function<long long()> frameNumber;
  };

  explicit Logger(std::string name, LogConfigClass config = {});
  virtual ~Logger() = default;

  static Logger Get(std::string name) { return Logger(std::move(name)); }
  static Logger Get(std::string name, LogLevel level);

  Logger GetChild(std::string name) const { return Logger(std::move(name), config); }
  Logger GetChild(std::string name, LogLevel level) const;

  void SetContext(std::optional<std::string> text) { context = std::move(text); }
  void SetLogLevel(LogLevel level) { config.Level = level; }
  const std::string& Name() const { return name; }
  LogConfigClass& Config() { return config; }

  template <class... Values>
  void t(const Values&... values) {
    Write(LogLevel::TRACE, values...);
  }
  template <class... Values>
  void d(const Values&... values) {
    Write(LogLevel::DEBUG, values...);
  }
  template <class... Values>
  void i(const Values&... values) {
    Write(LogLevel::INFO, values...);
  }
  template <class... Values>
  void w(const Values&... values) {
    Write(LogLevel::WARN, values...);
  }
  template <class... Values>
  void e(const Values&... values) {
    Write(LogLevel::ERROR, values...);
  }

  bool Passes(LogLevel level) const { return level >= config.Level && !Disabled; }
  std::string FormateLogMessage(LogLevel level, std::string_view message) const;
  virtual void log(LogLevel level, std::string_view message);

  /// The small number that names the calling thread in log lines.
  static int ThreadNumber();
  static std::string_view LevelName(LogLevel level);

  static inline std::atomic<bool> Disabled = false;
  static void SetMainThread(std::thread::id id);
  static void SetSinks(Sinks sinks);

 private:
  template <class... Values>
  void Write(LogLevel level, const Values&... values) {
    if (Passes(level)) log(level, Concat(values...));
  }

  LogConfigClass config;
  std::string name;
  std::optional<std::string> context;
};

}  // namespace nimbrel
