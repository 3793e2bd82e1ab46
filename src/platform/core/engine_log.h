#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nimbrel {

enum class LogSeverity { Info, Warning, Error, Exception };

/// The engine's own log. Every line goes to a size-capped file, once one is opened, and to the
/// message hook: the game turns warnings and exceptions into its own log lines there. Without a hook,
/// warnings and worse go to standard error. Any thread may write.
namespace EngineLog {

using Hook = std::function<void(LogSeverity severity, std::string_view text, std::string_view stackTrace)>;

void Write(LogSeverity severity, std::string_view text, std::string_view stackTrace = {});
inline void Info(std::string_view text) {
  Write(LogSeverity::Info, text);
}
inline void Warning(std::string_view text) {
  Write(LogSeverity::Warning, text);
}
inline void Error(std::string_view text) {
  Write(LogSeverity::Error, text);
}

/// Starts writing to `path`; past `maxBytes` the file is moved to `path` + ".1" and begun again.
/// Returns false, and keeps logging without a file, when it cannot be opened.
bool OpenFile(const std::string& path, size_t maxBytes = size_t{4} * 1024 * 1024);
void CloseFile();

/// Replaces the message hook; an empty hook restores standard error.
void SetHook(Hook hook);

}  // namespace EngineLog
}  // namespace nimbrel
