#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

namespace nimbrel {

/// Where the game keeps what it writes: `data` for what the player would miss (preferences, secrets,
/// the saved game of the games service), `cache` for what can be fetched again (downloaded bundles), and
/// `state` for what only explains a run (logs, analytics, the notification schedule). By default these
/// are the user's XDG directories; with --data-dir everything goes under that one directory.
struct DataDirectories {
  std::filesystem::path data;
  std::filesystem::path cache;
  std::filesystem::path state;

  using Environment = std::function<const char*(const char* name)>;

  /// The XDG data, cache and state directories, each with `appName` appended. A relative XDG path is not
  /// valid and falls back to its default under HOME. Throws std::runtime_error when HOME is unset too.
  static DataDirectories FromEnvironment(std::string_view appName = "nimbrel",
                                         const Environment& environment = std::getenv);
  /// Everything under one directory: data in it, cache and state in subdirectories.
  static DataDirectories Under(const std::filesystem::path& root);

  /// Makes the three directories that are missing, readable by the user alone. Directories that
  /// already exist keep their permissions. Throws std::filesystem::filesystem_error.
  void Create() const;
};

}  // namespace nimbrel
