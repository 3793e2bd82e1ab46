#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel::server {

/// Files that must survive the process being killed at any moment. A replacement is written beside
/// the file under the name + ".tmp", flushed to the disk, renamed over the file and the folder flushed
/// too, so the file named is always either the old one whole or the new one whole; a torn temporary
/// file is never renamed. Files are readable by their owner alone.
namespace AtomicFile {

/// The temporary file that a replacement of `path` writes first.
std::filesystem::path TemporaryFor(const std::filesystem::path& path);

/// Replaces `path` with `contents`. Throws std::system_error when any step fails; `path` is then
/// unchanged.
void Replace(const std::filesystem::path& path, std::string_view contents);

/// The whole file, or nothing when there is no file of that name. Throws std::system_error when it
/// exists but cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);

}  // namespace AtomicFile
}  // namespace nimbrel::server
