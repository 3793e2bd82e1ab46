/*
 * Replaces and reads whole files through plain POSIX calls. Replace works in a fixed order: the
 * temporary file is written, flushed and closed, then renamed, and the folder is flushed last.
 * Descriptor owns each open file, so an exception thrown by Fail part-way leaks none. The
 * temporary name depends on the path alone, so two replacements of one path must not overlap.
 */
#include "server/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace nimbrel::server::AtomicFile {
namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr size_t kReadChunk = size_t{64} * 1024;

// Call it straight after the failing call, while errno still holds its reason. The exception
// copies errno before unwinding closes a Descriptor, which could overwrite it.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

/// A file descriptor closed however the caller leaves.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd; }
  /// Closes now, so that a failing close is seen; the descriptor is then given up either way.
  bool Close() {
    // Cleared first, so the destructor cannot close the same number again after another thread has
    // been given it.
    const int closing = fd;
    fd = -1;
    return ::close(closing) == 0;
  }

 private:
  int fd;
};

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& path) {
  while (!contents.empty()) {
    // One write may take only part: 4 of 10 bytes leaves 6 for the next round.
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", path);
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
}

void SyncFolder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) Fail("cannot open the folder of", path);
  // Flushing a file does not flush its name; the rename is held by the folder.
  if (::fsync(dir.Get()) != 0) Fail("cannot flush the folder of", path);
}

}  // namespace

std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

void Replace(const std::filesystem::path& path, std::string_view contents) {
  const std::filesystem::path temporary = TemporaryFor(path);
  {
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly));
    if (file.Get() < 0) Fail("cannot create", temporary);
    WriteAll(file.Get(), contents, temporary);
    if (::fsync(file.Get()) != 0) Fail("cannot flush", temporary);
    if (!file.Close()) Fail("cannot close", temporary);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename over", path);
  SyncFolder(path);
}

std::optional<std::string> Read(const std::filesystem::path& path) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    // Only a missing file gives nothing; an empty one gives an empty string.
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot open", path);
  }
  std::string contents;
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read", path);
    }
    if (got == 0) return contents;
    contents.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace nimbrel::server::AtomicFile
