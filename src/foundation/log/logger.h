#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/log/log_config.h"
#include "foundation/log/text.h"

namespace nimbrel {

/// The game server's end of the logs. The session of the moment fills it: while its client is connected
/// it sends the line as a ReqLog over UDP; otherwise it holds the line until that same client connects.
class LogServerSink {
 public:
  virtual ~LogServerSink() = default;
  virtual void SendLog(LogLevel level, const std::string& line) = 0;
};

/// A named logger: one per class. A line that passes the level is formatted with the time, the frame,
/// the level, the thread and the name, and goes to the engine's log, to standard output and to the
/// server. Any thread may log, before a connection exists too; logging never throws.
class Logger {
 public:
  /// The engine's log, which files a line by its severity.
  using EngineSink = std::function<void(LogLevel, const std::string& line)>;
  /// The engine's frames since start; read on the main thread only.
  using FrameCounter = std::function<long long()>;

  explicit Logger(std::string name, LogConfigClass config = {});
  virtual ~Logger() = default;
  Logger(const Logger&) = default;
  Logger& operator=(const Logger&) = default;

  static Logger Get(std::string name) { return Logger(std::move(name)); }
  static Logger Get(std::string name, LogLevel level);

  /// A new logger whose settings are a copy of this one's, so that later changes stay apart.
  Logger GetChild(std::string name) const { return GetChild(std::move(name), config.Level); }
  Logger GetChild(std::string name, LogLevel level) const;

  /// The text shown in square brackets after the name; nothing shows nothing.
  void SetContext(std::optional<std::string> text) { context = std::move(text); }
  void SetLogLevel(LogLevel level) { config.Level = level; }
  const std::string& Name() const { return name; }
  LogConfigClass& Config() { return config; }
  const LogConfigClass& Config() const { return config; }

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
  /// Filters, formats and writes one line to the sinks.
  virtual void log(LogLevel level, std::string_view message);

  /// The small number that names the calling thread in log lines: 1 for the process's first thread,
  /// then 2, 3 … in the order other threads first ask.
  static int ThreadNumber();
  static std::string_view LevelName(LogLevel level);

  /// While one lives, the lines its thread logs stay on this machine: the engine's log and standard
  /// output take them, the server does not. The transport holds one wherever it reports a failure of
  /// the link that server lines travel on, since sending that report would only fail and report again.
  class OffServer {
   public:
    OffServer();
    ~OffServer();
    OffServer(const OffServer&) = delete;
    OffServer& operator=(const OffServer&) = delete;

   private:
    bool outer;
  };

  /// When set, every logger drops every line.
  static inline std::atomic<bool> Disabled = false;
  /// The thread whose lines show the frame number; the host sets it once at start-up.
  static void SetMainThread(std::thread::id id);
  static void SetEngineSink(EngineSink sink);
  static void SetFrameCounter(FrameCounter counter);
  /// Held weakly: once the session that owns the sink is gone, server lines are skipped.
  static void SetServerSink(std::weak_ptr<LogServerSink> sink);

 private:
  template <class... Values>
  void Write(LogLevel level, const Values&... values) noexcept {
    if (!Passes(level)) return;
    try {
      log(level, Concat(values...));
    } catch (...) {
      // A value whose text form fails costs its line, never the caller's work.
    }
  }

  LogConfigClass config;
  std::string name;
  std::optional<std::string> context;
};

}  // namespace nimbrel
