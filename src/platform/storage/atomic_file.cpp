/*
 * Replaces files through a temporary neighbour, reads them whole, and renames unusable ones aside.
 * A write goes through create, set mode, write, flush, close and rename in that order, and the
 * target path is not touched before the rename. A failing step up to then removes the temporary
 * file and throws with the error number of that step.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace nimbrel {
namespace {

// Takes the error number as an argument because the cleanup calls made before it may change errno.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// One write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the
// remaining 6. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

// The rename changes the directory, so the directory needs its own flush to survive a power loss.
// Failures are ignored, since the new file is already in place. A bare file name has an empty
// parent, which means the current directory.
void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr int kMostSetAsideCopies = 100;

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, mode_t mode) {
  // The temporary file must lie in the target's directory, because rename cannot cross file
  // systems.
  std::string temporary = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail("Cannot make a temporary file for", path, errno);
  const auto abandon = [&](const char* what) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail(what, path, error);
  };
  // mkostemp creates the file for the user alone; fchmod then sets exactly `mode`, whatever the
  // umask.
  if (::fchmod(fd, mode) != 0) abandon("Cannot set the permissions of");
  if (!WriteAll(fd, bytes)) abandon("Cannot write");
  if (::fsync(fd) != 0) abandon("Cannot flush");
  // This does not go through `abandon`, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("Cannot close", path, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("Cannot replace", path, error);
  }
  SyncDirectory(path.parent_path());
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view text, mode_t mode) {
  WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), mode);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that does not exist counts as nothing; other errors, such as a refused
    // permission, throw.
    if (errno == ENOENT) return std::nullopt;
    Fail("Cannot open", path, errno);
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      Fail("Cannot read", path, error);
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path) {
  for (int copy = 0; copy < kMostSetAsideCopies; ++copy) {
    std::filesystem::path aside = path.string() + ".unreadable";
    if (copy > 0) aside += "." + std::to_string(copy);
    std::error_code error;
    // A name already taken is skipped so that an earlier copy is kept.
    if (std::filesystem::exists(aside, error)) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace nimbrel
