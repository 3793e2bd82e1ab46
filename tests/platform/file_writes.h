#pragma once
// Counts the times a file is written whole, as a file replaced atomically is: each time a new copy
// takes its name. The folder is watched through the kernel, so every write is seen, by whoever made it.

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace nimbrel {

class FileWrites {
 public:
  explicit FileWrites(const std::filesystem::path& file) : name(file.filename().string()) {
    std::filesystem::create_directories(file.parent_path());
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0 || ::inotify_add_watch(fd, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
      throw std::runtime_error("cannot watch " + file.parent_path().string());
  }
  ~FileWrites() { ::close(fd); }
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;

  /// The writes of the file since the watch began.
  int Count() {
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (ssize_t length; (length = ::read(fd, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name == event->name) ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  std::string name;
  int fd = -1;
  int count = 0;
};

}  // namespace nimbrel
