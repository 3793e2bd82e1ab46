/*
 * Works out the three storage directories from environment variables or from one root, and creates
 * them on request. Computing the paths touches no disk; only Create does.
 */
#include "platform/storage/data_directories.h"

#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace nimbrel {
namespace {

constexpr mode_t kPrivateDirectory = 0700;

// An unset, empty or relative variable leads to HOME, so with HOME=/home/ann an XDG_CACHE_HOME of
// "tmp" gives /home/ann/.cache. HOME is looked at only when that fallback is needed.
std::filesystem::path XdgPath(const DataDirectories::Environment& environment, const char* variable,
                              const std::filesystem::path& fallbackUnderHome) {
  const char* value = environment(variable);
  if (value && *value && std::filesystem::path(value).is_absolute()) return value;
  const char* home = environment("HOME");
  if (!home || !*home) {
    throw std::runtime_error(std::string("Neither ") + variable + " nor HOME is set: use --data-dir");
  }
  return std::filesystem::path(home) / fallbackUnderHome;
}

// Recurses up to the first existing directory, then creates each missing level on the way back,
// parents included, with the private mode.
void MakePrivateDirectories(const std::filesystem::path& path) {
  if (path.empty() || std::filesystem::is_directory(path)) return;
  MakePrivateDirectories(path.parent_path());
  // EEXIST is accepted because another process may create the directory between the check and this
  // call.
  if (::mkdir(path.c_str(), kPrivateDirectory) != 0 && errno != EEXIST) {
    throw std::filesystem::filesystem_error("Cannot make the directory", path,
                                            std::error_code(errno, std::generic_category()));
  }
}

}  // namespace

DataDirectories DataDirectories::FromEnvironment(std::string_view appName, const Environment& environment) {
  const std::string app(appName);
  return {XdgPath(environment, "XDG_DATA_HOME", ".local/share") / app,
          XdgPath(environment, "XDG_CACHE_HOME", ".cache") / app,
          XdgPath(environment, "XDG_STATE_HOME", ".local/state") / app};
}

DataDirectories DataDirectories::Under(const std::filesystem::path& root) {
  return {root, root / "cache", root / "state"};
}

void DataDirectories::Create() const {
  for (const auto& path : {data, cache, state}) MakePrivateDirectories(path);
}

}  // namespace nimbrel
