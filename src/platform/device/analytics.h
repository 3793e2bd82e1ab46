#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string_view>

namespace nimbrel {

/// Where the game's analytics events go: a category, an action, a label and a value, such as a design
/// event "DesignEvent", "Called", "PointerClick_ToBattle", 0.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Event(std::string_view category, std::string_view action, std::string_view label,
                     int64_t value) = 0;
};

/// Analytics that never leave the machine: each event is one line of JSON in a file of the data
/// directory, which is moved aside to the same name with ".1" and begun again past its size limit.
/// Any thread may send events.
class FileAnalytics : public AnalyticsService {
 public:
  static constexpr size_t kDefaultMaxBytes = size_t{1024} * 1024;
  /// Milliseconds since the Unix epoch, from the caller's clock.
  using Clock = std::function<int64_t()>;

  FileAnalytics(std::filesystem::path file, Clock clock, size_t maxBytes = kDefaultMaxBytes);
  void Event(std::string_view category, std::string_view action, std::string_view label,
             int64_t value) override;

 private:
  std::filesystem::path file;
  Clock clock;
  size_t maxBytes;
  std::mutex lock;
  std::ofstream out;
  size_t written = 0;
};

}  // namespace nimbrel
