/*
 * Appends each event to a file as one JSON line, flushed at once, and keeps a running byte count
 * to decide when to start the file again.
 */
#include "platform/device/analytics.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"

namespace nimbrel {

FileAnalytics::FileAnalytics(std::filesystem::path file, Clock clock, size_t maxBytes)
    : file(std::move(file)), clock(std::move(clock)), maxBytes(maxBytes) {
  std::error_code missing;
  const auto size = std::filesystem::file_size(this->file, missing);
  // The file is opened for appending, so the count starts from what earlier runs left.
  written = missing ? 0 : static_cast<size_t>(size);
  out.open(this->file, std::ios::app);
  ::chmod(this->file.c_str(), kPrivateFile);
}

void FileAnalytics::Event(std::string_view category, std::string_view action, std::string_view label,
                          int64_t value) {
  const nlohmann::json event = {
      {"time", clock()}, {"category", category}, {"action", action}, {"label", label}, {"value", value}};
  // Invalid UTF-8 is replaced here; the default handler would throw.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard guard(lock);
  // With a limit of 100, 90 bytes written and a 20-byte line, the file moves first and the line
  // opens the new one.
  if (written + line.size() > maxBytes) {
    out.close();
    std::error_code ignored;
    std::filesystem::rename(file, file.string() + ".1", ignored);
    out.open(file, std::ios::trunc);
    ::chmod(file.c_str(), kPrivateFile);
    written = 0;
  }
  out << line;
  out.flush();
  written += line.size();
}

}  // namespace nimbrel
