#pragma once

#include <cstdint>
#include <string>

namespace nimbrel {

/// The settings of one logger. Each logger owns its own copy, so changing one never changes another.
struct LogConfigClass {
  /// Also the logLevel of ReqLog and ResLog on the wire, as a 16-bit number.
  enum class LogLevel : int16_t { TRACE = 0, DEBUG = 1, INFO = 2, WARN = 3, ERROR = 4 };

  LogLevel Level = LogLevel::DEBUG;
  // The three file settings travel with the record but nothing writes a log file from them.
  std::string BaseLogFilename = "nimbrel";
  std::string ExtensionLogFilename = "log";
  std::string Path = "./";
  bool EnableWriteToFile = true;
  bool EnableWriteToConsole = true;
  bool EnableWriteToServer = true;
  bool EnableTimeStamp = true;

  LogConfigClass Clone() const { return *this; }
};

using LogLevel = LogConfigClass::LogLevel;

}  // namespace nimbrel
