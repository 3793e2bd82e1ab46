#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/bundle.h"
#include "assets/bundle_manifest.h"
#include "foundation/log/logger.h"

namespace nimbrel {

/// The process's bundles by the name each was first requested under, made from the manifest on first
/// use and kept for the life of the process, across session restarts. It also starts the download or
/// the default asset's load of a whole list of bundles and reports their common progress.
class BundlesManager {
 public:
  static constexpr const char* kAssetBasePath = "Assets/Prefabs/";
  static constexpr int kPreCacheLogFrames = 30;
  static constexpr int kPreLoadLogFrames = 10;

  BundlesManager();

  /// The bundle of that name, or of a registered name that contains it followed by "."; made from the
  /// manifest otherwise. Throws std::runtime_error for a name the manifest does not list. A bundle
  /// that gave up on its download takes its entry from the manifest anew.
  std::shared_ptr<Bundle> Get(const std::string& name);
  /// Calls `done` once every named bundle is downloaded; never for an empty list.
  void PreCache(const std::vector<std::string>& bundleNames, std::function<void()> done);
  /// Calls `done` once every named bundle's default asset is loaded; never for an empty list.
  void PreLoad(const std::vector<std::string>& bundleNames, std::function<void()> done);
  /// The lowest download progress among the named bundles; 1 for none.
  float GetPreCacheProgress(const std::vector<std::string>& bundleNames);
  float GetPreLoadProgress(const std::vector<std::string>& bundleNames);

  BundleManifest& Manifest() { return bundleManifest; }
  /// The bundles in the order they were first requested.
  std::vector<std::shared_ptr<Bundle>> Bundles() const;

 private:
  void Add(const std::vector<std::string>& names);
  const std::shared_ptr<Bundle>& Current(const std::shared_ptr<Bundle>& bundle);
  /// Counts the named bundles down and calls `done` when the last has reported.
  static std::function<void()> Countdown(size_t count, std::function<void()> done);

  std::vector<std::string> order;
  std::unordered_map<std::string, std::shared_ptr<Bundle>> bundles;
  BundleManifest bundleManifest;
  Logger log;
};

}  // namespace nimbrel
