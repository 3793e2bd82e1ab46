#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// One bundle as the content server lists it: the name it is listed under, its version hash and the
/// address it is downloaded from.
struct BundleInfo {
  std::string Name;
  std::string Hash;
  std::string Url;
};

/// The content server's list of bundles. A bundle is looked up by the base of the name it is requested
/// under, matched against the start of each listed name in list order, so the server lists "shots"
/// before "shotssounds".
struct BundleManifest {
  std::vector<BundleInfo> BundlesInfo;

  /// The entry for a requested bundle name ("Spaceships.prefab"), or nothing, after logging what is
  /// listed.
  std::optional<BundleInfo> GetBundleInfoWithName(std::string_view name) const;

  /// Overwrites what the manifest text carries and keeps the rest; throws std::invalid_argument for a
  /// text that is not a manifest.
  void Overwrite(std::string_view json);
  std::string ToJson() const;
};

}  // namespace nimbrel
