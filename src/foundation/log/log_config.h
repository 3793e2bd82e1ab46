#pragma once

#include <cstdint>
#include <string>

namespace nimbrel {

/// The settings of one logger. Each logger owns its own copy.
struct LogConfigClass {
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
};

using LogLevel = LogConfigClass::LogLevel;

}  // namespace nimbrel
