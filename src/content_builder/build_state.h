#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace nimbrel {

/// What the last content build read and wrote, unit by unit: the digest of all its inputs, and each
/// file it wrote with that file's digest. A unit whose inputs digest the same and whose files are
/// all still there, unchanged, need not be built again. Kept as a small JSON file beside the build.
class BuildState {
 public:
  struct Unit {
    std::string inputs;
    std::map<std::string, std::string> outputs;  // path relative to its output folder, to digest
  };

  /// An unreadable or damaged file gives an empty state: everything is built again.
  static BuildState Load(const std::filesystem::path& file);
  void Save(const std::filesystem::path& file) const;

  std::map<std::string, Unit> units;
};

}  // namespace nimbrel
