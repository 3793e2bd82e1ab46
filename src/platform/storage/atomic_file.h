#pragma once
// Whole-file reads and writes for what the game stores. A write goes to a temporary file beside the
// target, reaches the disk, and is then renamed over it, so a crash or a full disk leaves either the
// old file or the new one, never half of one.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// Readable and writable by the user alone.
inline constexpr mode_t kPrivateFile = 0600;
/// What can be fetched again and holds nothing personal.
inline constexpr mode_t kSharedFile = 0644;

/// Replaces `path` with `bytes`, created with `mode`. Throws std::filesystem::filesystem_error; the
/// temporary file is removed on failure and the old file stays as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         mode_t mode = kPrivateFile);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         mode_t mode = kPrivateFile);

/// The whole file, or nothing when it does not exist. Throws std::filesystem::filesystem_error when it
/// exists but cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);

/// Moves an unreadable file out of the way under a new name beside it (".unreadable", then
/// ".unreadable.1" and so on), so that what it held is not overwritten. Returns the new name, or nothing
/// when it could not be moved.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path);

}  // namespace nimbrel
