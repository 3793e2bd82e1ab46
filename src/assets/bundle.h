#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/log/logger.h"
#include "platform/scene/task.h"

namespace nimbrel {

class AssetResolver;
class BundleArchive;
class BundleDownload;

/// One downloadable bundle as the client knows it: the name it was requested under
/// ("Spaceships.prefab"), its version hash and address from the manifest, its archive once fetched
/// through the device's bundle cache, and the assets already read out of that archive. Downloads and
/// loads run as tasks on the session's host behaviour; whatever is already at hand completes inside
/// the call. Several loads of one bundle share one download. A download that fails is tried again
/// after a pause, three times in all, and then the session is restarted; after a restart the bundle
/// takes its entry from the manifest of the moment, which may name a new address or version. When
/// restarts in a row no longer bring it, the player is asked to try again instead. Main thread only.
class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  static constexpr const char* kDefaultExtension = ".prefab";
  static constexpr int kDownloadAttempts = 3;
  static constexpr float kRetryPauseSeconds = 1.0f;
  static constexpr int kProgressLogFrames = 10;
  /// Restarts in a row for this bundle before the player is asked instead.
  static constexpr int kRestartsBeforeAsking = 3;

  /// A cached asset: what was read, or null when the archive has no such asset, and its kind.
  struct Entry {
    std::shared_ptr<void> asset;
    std::type_index kind;
  };

  Bundle(std::string name, std::string hash, std::string bundleUrl, std::string assetBasePath);

  /// Loads an asset, or the default asset for no name; a name without "." gets the bundle's extension.
  /// `done` receives the shared asset, or null when the archive does not hold it.
  template <class T>
  void LoadAsync(const std::optional<std::string>& assetName, std::function<void(std::shared_ptr<T>)> done) {
    Start(CompleteName(assetName), typeid(T), [done = std::move(done)](const Entry& entry) {
      if (done) done(std::static_pointer_cast<T>(entry.asset));
    });
  }
  /// The same load for the kind that the asset's file names.
  void LoadAsync(std::function<void()> done, const std::optional<std::string>& assetName = std::nullopt);
  /// Fetches the archive, then drops the device's other versions of this bundle and calls `done`.
  void PreCache(std::function<void()> done);
  /// Drops the archive and every cached asset; the next load opens the archive again.
  void UnLoad();
  /// Forgets one cache key, also as the default asset; the asset itself stays with whoever holds it.
  void UnLoad(const std::string& assetName);
  std::vector<std::string> LoadedAssets() const;
  /// Whether the bundle gave up on its download and waits to take its entry from a manifest again.
  bool WantsNewEntry() const { return gaveUp && !request && !archive; }
  /// The version and address of the manifest of the moment, for a bundle that wants them.
  void TakeEntry(std::string newHash, std::string newUrl);

  /// The name a request stands for: the default asset's for none, with the extension added when it
  /// has no ".".
  std::string CompleteName(const std::optional<std::string>& assetName) const;
  /// What the cache keeps a completed name under: the text before its first ",".
  static std::string CacheKey(const std::string& completedName);
  std::string AssetPath(const std::string& key) const;
  /// A new copy of the asset under `key`, read again from the archive; null without one.
  std::shared_ptr<void> ReadAgain(std::type_index kind, const std::string& key);
  /// The asset under `key` from the cache, or read now from the archive when it is open: templates
  /// find the assets their fields name this way. Null when neither holds it.
  std::shared_ptr<void> ReadNow(std::type_index kind, const std::string& assetName);

  const std::string& DefaultAssetName() const { return defaultAssetName; }
  const std::shared_ptr<void>& DefaultAsset() const { return defaultAsset; }
  const std::string& BundleUrl() const { return bundleUrl; }
  const std::string& Url() const { return bundleUrl; }
  const std::string& AssetBasePath() const { return assetBasePath; }
  const std::string& Hash() const { return hash; }
  float CacheProgress() const { return cacheProgress; }
  bool HasArchive() const { return archive != nullptr; }
  /// "Spaceships" for "Spaceships.prefab".
  std::string BaseName() const;
  /// ".wav" for "ShotsSounds.wav"; ".prefab" for a name without extension.
  std::string DefaultAssetExtension() const;

 private:
  using EntryDone = std::function<void(const Entry&)>;

  void Start(std::string completedName, std::type_index kind, EntryDone done);
  static Task LoadTask(std::shared_ptr<Bundle> self, std::string name, std::type_index kind, EntryDone done);
  static Task DownloadTask(std::shared_ptr<Bundle> self, std::function<void()> done);
  static void Deliver(const Entry& entry, std::type_index kind, const EntryDone& done);
  void StartDownload();
  bool FinishDownload();
  /// After the last try of a download: restarts the session, or asks the player once restarts in a
  /// row have not brought the bundle.
  void GiveUp();
  const Entry* Find(const std::string& key) const;
  void Store(const std::string& key, Entry entry);
  std::shared_ptr<void> Read(std::type_index kind, const std::string& key);
  std::string Describe(const Entry& entry, const std::string& key) const;
  std::string ArchiveContent() const;

  Logger log;
  std::vector<std::string> order;
  std::unordered_map<std::string, Entry> assets;
  std::shared_ptr<void> defaultAsset;
  std::string defaultAssetName;
  std::string bundleUrl;
  std::string assetBasePath;
  float cacheProgress = 0;
  std::string hash;
  std::shared_ptr<BundleArchive> archive;
  std::shared_ptr<BundleDownload> request;
  std::shared_ptr<AssetResolver> resolver;
  int failedDownloads = 0;
  int restarts = 0;        // downloads given up on; tasks of an earlier round stop
  int restartsInARow = 0;  // since the last download that gave the archive
  bool gaveUp = false;
  double retryAfter = 0;
};

}  // namespace nimbrel
