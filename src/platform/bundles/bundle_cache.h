#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundles/bundle_archive.h"
#include "platform/bundles/version_hash.h"
#include "platform/core/job_thread.h"
#include "platform/net/http_client.h"

namespace nimbrel {

class BundleCache;

/// One bundle being fetched through the cache. Its progress, completion, error and archive change only
/// inside BundleCache::Poll, on the main thread. Releasing it (or dropping it) cancels what is left.
class BundleDownload {
 public:
  /// From 0 to 1.
  float Progress() const;
  bool IsDone() const { return done; }
  /// Empty on success; otherwise why the bundle could not be had, in words for the log.
  const std::string& Error() const { return error; }
  /// The opened bundle once it succeeded.
  const std::shared_ptr<BundleArchive>& Archive() const { return archive; }
  void Release();

 private:
  friend class BundleCache;

  std::string name;
  std::string url;
  VersionHash hash;
  std::shared_ptr<HttpRequest> request;
  bool done = false;
  bool released = false;
  std::string error;
  std::shared_ptr<BundleArchive> archive;
};

/// The device's cache of downloaded bundles, one folder per bundle name with one file per version
/// hash. A bundle is fetched only when that version is not on the device yet. What is fetched is kept
/// only when it is whole, matches its version hash and opens as an archive; a kept file that no longer
/// matches is fetched again. Files are written whole and renamed into place. Folder and file names are
/// made by the cache itself, so no bundle name, hash or address can reach outside the cache. Checking,
/// writing and reading files happen on the cache's own thread; everything else is for the main thread,
/// which must call Poll (and the HTTP client's Poll) once a frame.
class BundleCache {
 public:
  static constexpr size_t kLargestBundle = size_t{512} * 1024 * 1024;

  /// `http` must outlive the cache.
  BundleCache(std::filesystem::path directory, HttpClient& http,
              HttpLimits limits = {kLargestBundle, HttpLimits::kDefaultStallTimeout});
  ~BundleCache();
  BundleCache(const BundleCache&) = delete;
  BundleCache& operator=(const BundleCache&) = delete;

  /// True once the cache has looked at its folder; downloads asked for before then wait for it.
  bool IsReady() const { return ready; }

  /// The bundle `name` in the version `hashText`, from the device when it is there, else from `url`.
  std::shared_ptr<BundleDownload> Download(std::string name, std::string url, std::string_view hashText);
  /// Removes every kept version of the bundle `name` but `keepHashText`. A hash that cannot be read
  /// removes nothing.
  void ClearOtherCachedVersions(std::string_view name, std::string_view keepHashText);

  /// Completes what the cache's thread has finished and starts the network downloads it asked for.
  void Poll();

  /// Where the version `hash` of `name` is kept.
  std::filesystem::path PathOf(std::string_view name, const VersionHash& hash) const;

 private:
  struct Outcome {
    std::weak_ptr<BundleDownload> download;
    bool mustFetch = false;
    std::string error;
    std::shared_ptr<BundleArchive> archive;
  };

  void Deliver(Outcome outcome);
  void Prepare();
  Outcome LookInCache(const std::weak_ptr<BundleDownload>& weak, const std::filesystem::path& path,
                      VersionHash hash);
  Outcome Keep(const std::weak_ptr<BundleDownload>& weak, std::vector<uint8_t> body,
               const std::filesystem::path& path, VersionHash hash);

  std::filesystem::path directory;
  HttpClient& http;
  HttpLimits limits;
  std::atomic<bool> ready = false;
  bool usable = true;  // written once by the cache's thread before `ready`

  std::mutex lock;  // over `outcomes`
  std::vector<Outcome> outcomes;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  JobThread files;
};

}  // namespace nimbrel
