/*
 * Fetches a bundle's archive through the device cache and decodes assets from it into a map that
 * later requests share. LoadTask delivers a cached entry at once; otherwise it starts a
 * DownloadTask through PreCache, polls until the archive is open, then reads, stores and delivers.
 * Download tasks of one bundle run side by side over the same request, retry time and counters, so
 * whichever sees the request done settles it for the others. Assets that a template names are
 * resolved through BundleAssets, which leads back into ReadNow.
 */
#include "assets/bundle.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "assets/asset_hooks.h"
#include "assets/asset_kinds.h"
#include "platform/bundles/bundle_cache.h"
#include "platform/bundles/version_hash.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/graphics/sprite.h"

namespace nimbrel {
namespace {

// The tolerance follows the larger value but never drops below eight float epsilons, about 9.5e-7,
// so values near zero can still match. Against 1, 0.9999995 passes and 0.99 does not.
bool Approximately(float a, float b) {
  constexpr float kTolerance = 1e-6f;
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) < std::max(kTolerance * scale, std::numeric_limits<float>::epsilon() * 8);
}

int64_t FrameCount() {
  return Scene::HasCurrent() ? Scene::Current().GetClock().FrameCount() : 0;
}

double GameNow() {
  return Scene::HasCurrent() ? Scene::Current().GetClock().PreciseTime() : 0;
}

Component& RequireTaskHost() {
  Component* host = AssetHooks::TaskHost();
  if (!host) throw std::runtime_error("There is no behaviour to run bundle downloads and loads on");
  return *host;
}

/// Finds the assets that a template's fields name in the bundle that holds the template.
class BundleAssets final : public AssetResolver {
 public:
  explicit BundleAssets(std::weak_ptr<Bundle> bundle) : bundle(std::move(bundle)) {}
  std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
    const auto holder = bundle.lock();
    return holder ? holder->ReadNow(kind, std::string(name)) : nullptr;
  }

 private:
  // Weak because the bundle owns its resolver: a shared pointer here would form a cycle that keeps
  // both alive.
  std::weak_ptr<Bundle> bundle;
};

}  // namespace

Bundle::Bundle(std::string name, std::string hash, std::string bundleUrl, std::string assetBasePath)
    : log(Logger::Get("Bundle", LogLevel::DEBUG)),
      defaultAssetName(std::move(name)),
      bundleUrl(std::move(bundleUrl)),
      assetBasePath(std::move(assetBasePath)),
      hash(std::move(hash)) {}

// Without a "/", npos + 1 wraps to 0 and the whole name is kept; without a "." the second cut
// keeps everything too. "ships/Hull.v2.prefab" gives "Hull.v2".
std::string Bundle::BaseName() const {
  std::string base = defaultAssetName.substr(defaultAssetName.find_last_of('/') + 1);
  return base.substr(0, base.find_last_of('.'));
}

std::string Bundle::DefaultAssetExtension() const {
  const std::string base = defaultAssetName.substr(defaultAssetName.find_last_of('/') + 1);
  const size_t dot = base.find_last_of('.');
  return dot == std::string::npos ? kDefaultExtension : base.substr(dot);
}

// In the bundle "ShotsSounds.wav", "Laser" becomes "Laser.wav" while "Laser.ogg" stays as it is. A
// dot in a folder part counts as well.
std::string Bundle::CompleteName(const std::optional<std::string>& assetName) const {
  std::string name = assetName.value_or(defaultAssetName);
  if (name.find('.') == std::string::npos) name += DefaultAssetExtension();
  return name;
}

std::string Bundle::CacheKey(const std::string& completedName) {
  return completedName.substr(0, completedName.find(','));
}

std::string Bundle::AssetPath(const std::string& key) const {
  return assetBasePath + BaseName() + "/" + key;
}

std::vector<std::string> Bundle::LoadedAssets() const {
  return order;
}

// The pointer survives later insertions, since an unordered_map keeps its elements in place when
// it rehashes, but not the erasing of its entry by UnLoad.
const Bundle::Entry* Bundle::Find(const std::string& key) const {
  const auto found = assets.find(key);
  return found == assets.end() ? nullptr : &found->second;
}

// The key must be new: emplace leaves an existing entry alone, while order would list the key
// twice.
void Bundle::Store(const std::string& key, Entry entry) {
  order.push_back(key);
  assets.emplace(key, std::move(entry));
}

void Bundle::LoadAsync(std::function<void()> done, const std::optional<std::string>& assetName) {
  std::string name = CompleteName(assetName);
  const std::type_index kind = AssetKinds::ForFile(CacheKey(name));
  Start(std::move(name), kind, [done = std::move(done)](const Entry&) {
    if (done) done();
  });
}

void Bundle::Start(std::string completedName, std::type_index kind, EntryDone done) {
  RequireTaskHost().StartTask(LoadTask(shared_from_this(), std::move(completedName), kind, std::move(done)));
}

// Receivers cast the void pointer to their own type unchecked, so a wrong kind has to stop here,
// before done runs. A null asset passes both tests and is delivered as null, whatever its kind.
void Bundle::Deliver(const Entry& entry, std::type_index kind, const EntryDone& done) {
  // One picture may be drawn by an image as a sprite and shown elsewhere as a plain picture.
  if (entry.asset && entry.kind == typeid(Sprite) && kind == typeid(Texture)) {
    const auto& sprite = *std::static_pointer_cast<Sprite>(entry.asset);
    return done(Entry{sprite.GetTexture(), typeid(Texture)});
  }
  if (entry.asset && entry.kind != kind) {
    throw std::logic_error("A " + std::string(AssetKinds::NameOf(entry.kind)) + " was asked for as a " +
                           std::string(AssetKinds::NameOf(kind)));
  }
  done(entry);
}

Task Bundle::LoadTask(std::shared_ptr<Bundle> self, std::string name, std::type_index kind, EntryDone done) {
  const std::string key = CacheKey(name);
  if (const Entry* cached = self->Find(key)) {
    if (!Approximately(self->cacheProgress, 1)) {
      self->log.w("An asset is already loaded but the CacheProgress is not 1 for ", key);
      self->cacheProgress = 1;
    }
    self->log.d(key, " is ", self->Describe(*cached, key));
    // Copied because done may unload the asset, which would destroy the map entry during its own
    // delivery.
    const Entry entry = *cached;
    Deliver(entry, kind, done);
    co_return;
  }
  // No callback is needed, as the loop watches the archive itself. If this download gives up, the
  // load goes on polling while its host runs it, and a later download can still complete it.
  self->PreCache(nullptr);
  while (!self->archive) co_await NextFrame();

  std::shared_ptr<void> asset = self->Read(kind, key);
  // Another load of the same key may have stored it while this one waited. The first object then
  // stays, so that requesters share it, and the one just read is dropped. A null result is stored
  // too, so a missing asset is not looked for again until it is unloaded.
  if (!self->Find(key)) {
    self->Store(key, {std::move(asset), kind});
    self->log.d("Added asset ", self->Describe(*self->Find(key), key), " under key ", key);
  }
  const Entry entry = *self->Find(key);
  if (key == self->defaultAssetName) self->defaultAsset = entry.asset;
  Deliver(entry, kind, done);
}

// Needs an open archive. An unknown kind, a damaged file and a failed decode each log their own
// reason and then join the common message and the null result; a path the archive lacks gets the
// common message alone.
std::shared_ptr<void> Bundle::Read(std::type_index kind, const std::string& key) {
  const std::string path = AssetPath(key);
  const AssetKinds::Kind* reader = AssetKinds::Find(kind);
  std::optional<std::vector<uint8_t>> bytes;
  if (reader) bytes = archive->Read(path);
  if (!reader) {
    log.w("No bundle holds assets of the kind asked for as ", path);
  } else if (!bytes && archive->Contains(path)) {
    log.w("The ", reader->name, " ", path, " is damaged in ", bundleUrl);
  } else if (bytes) {
    if (!resolver) resolver = std::make_shared<BundleAssets>(weak_from_this());
    try {
      return reader->decode(*bytes, path, resolver);
    } catch (const std::exception& problem) {
      log.w("The ", reader->name, " ", path, " cannot be read: ", problem.what());
    }
  }
  log.w("Failed to load asset ", path, " from ", bundleUrl, "\n", ArchiveContent());
  return nullptr;
}

// Unlike Deliver, this answers a cached asset of another kind with null instead of an exception,
// and does not turn a sprite into its texture.
std::shared_ptr<void> Bundle::ReadNow(std::type_index kind, const std::string& assetName) {
  const std::string key = CacheKey(CompleteName(assetName));
  if (const Entry* cached = Find(key)) return cached->kind == kind ? cached->asset : nullptr;
  if (!archive) return nullptr;
  Store(key, {Read(kind, key), kind});
  return Find(key)->asset;
}

// Goes around the cache both ways: a cached entry is neither used nor replaced. The key must
// already carry its extension.
std::shared_ptr<void> Bundle::ReadAgain(std::type_index kind, const std::string& key) {
  return archive ? Read(kind, key) : nullptr;
}

std::string Bundle::Describe(const Entry& entry, const std::string& key) const {
  if (!entry.asset) return "nothing";
  return std::string(AssetKinds::NameOf(entry.kind)) + " " + key;
}

std::string Bundle::ArchiveContent() const {
  std::string content;
  if (!archive) return content;
  for (const std::string& path : archive->AssetPaths()) {
    if (!content.empty()) content += "\n";
    content += path;
  }
  return content;
}

void Bundle::PreCache(std::function<void()> done) {
  std::weak_ptr<Bundle> weak = weak_from_this();
  // Runs only once the archive is open, so the device's other versions are not cleared while
  // downloads are still failing.
  auto cleanUp = [weak, done = std::move(done)] {
    const auto self = weak.lock();
    BundleCache* cache = AssetHooks::Get().cache;
    if (self && cache) cache->ClearOtherCachedVersions(self->defaultAssetName, self->hash);
    if (done) done();
  };
  RequireTaskHost().StartTask(DownloadTask(shared_from_this(), std::move(cleanUp)));
}

void Bundle::StartDownload() {
  const auto parsed = VersionHash::Parse(hash);
  log.d("Downloading ", bundleUrl, " with hash ", parsed ? parsed->ToString() : hash);
  request = AssetHooks::Get().cache->Download(defaultAssetName, bundleUrl, hash);
}

// Whether the finished download gave the archive; either way the request is released and cleared.
bool Bundle::FinishDownload() {
  // Taken out of the member first, so that after a failure the download loop finds no request and
  // can start a new one.
  const auto finished = std::move(request);
  request.reset();
  cacheProgress = finished->Progress();
  log.d("Progress is ", cacheProgress, " for ", defaultAssetName);
  if (finished->Error().empty() && finished->Archive()) {
    archive = finished->Archive();
    log.d("Cached Asset bundle ", bundleUrl, " with content ", ArchiveContent());
    finished->Release();
    failedDownloads = 0;
    restartsInARow = 0;
    gaveUp = false;
    return true;
  }
  const std::string error = finished->Error().empty() ? "the download gave no bundle" : finished->Error();
  finished->Release();
  ++failedDownloads;
  log.d("The download of ", bundleUrl, " had an error: ", error);
  return false;
}

// A task that gives up, or whose round is over, ends without calling done. For a lone task, a
// failure at 10 s sets retryAfter to 11 s and the next download starts after that pause; a third
// failure is followed by one more pause and then GiveUp.
Task Bundle::DownloadTask(std::shared_ptr<Bundle> self, std::function<void()> done) {
  if (self->archive) {
    self->cacheProgress = 1;
    done();
    co_return;
  }
  while (!AssetHooks::Get().cache || !AssetHooks::Get().cache->IsReady()) {
    self->log.d("Cache is not ready while downloading ", self->defaultAssetName);
    co_await NextFrame();
  }
  if (self->request) {
    self->log.d("Operation to download assetbundle is already in progres for ", self->defaultAssetName);
  }
  // Two tasks may both start in round 0. When one gives up, restarts becomes 1 and the other
  // leaves at its next check, before it can start a further download.
  const int round = self->restarts;
  while (!self->archive) {
    if (self->restarts != round) co_return;
    // The retry time is shared, so tasks other than the one that saw the failure also hold off
    // instead of starting a download in the next frame.
    if (GameNow() < self->retryAfter) {
      co_await NextFrame();
      continue;
    }
    if (!self->request) self->StartDownload();
    if (!self->request->IsDone()) {
      self->cacheProgress = self->request->Progress();
      if (FrameCount() % kProgressLogFrames == 0) {
        self->log.d("__PreCache progress for ", self->defaultAssetName, " : ", self->cacheProgress);
      }
      co_await NextFrame();
      continue;
    }
    if (self->FinishDownload()) break;
    self->retryAfter = GameNow() + kRetryPauseSeconds;
    co_await Seconds(kRetryPauseSeconds);
    self->log.d("Trying to redownload again");
    // Read after the pause on purpose: if another task opened the archive meanwhile, the count is
    // back at 0 and the loop simply ends.
    if (self->failedDownloads >= kDownloadAttempts) {
      self->GiveUp();
      co_return;
    }
  }
  self->log.d("Asset bundle is cached: ", self->defaultAssetName);
  done();
}

// The failure count returns to 0 so that the next round gets its full three tries. Give-ups one to
// three restart the session; the fourth makes restartsInARow 4, which is over the limit, and asks
// the player. Without a hook for asking, it restarts again.
void Bundle::GiveUp() {
  failedDownloads = 0;
  ++restarts;
  gaveUp = true;
  const AssetHooks& hooks = AssetHooks::Get();
  // A restart that did not bring the bundle the last few times will not bring it now: the player
  // chooses when to try again, and is told why nothing happens meanwhile.
  if (++restartsInARow > kRestartsBeforeAsking && hooks.askToTryAgain) {
    log.w("The bundle ", defaultAssetName, " could not be had after ", restartsInARow - 1,
          " restarts in a row; asking the player to try again");
    hooks.askToTryAgain("The bundle " + defaultAssetName + " cannot be had");
    return;
  }
  log.w("Loading Game Again");
  if (hooks.restartGame) hooks.restartGame("Loading Game Again");
}

// Refused while a request runs or the archive is open, since the hash and address would then no
// longer describe what was fetched.
void Bundle::TakeEntry(std::string newHash, std::string newUrl) {
  if (!WantsNewEntry()) return;
  if (newHash != hash || newUrl != bundleUrl)
    log.d("Bundle ", defaultAssetName, " takes Hash: ", newHash, " URL: ", newUrl);
  hash = std::move(newHash);
  bundleUrl = std::move(newUrl);
}

// Assets are stored only while the archive is open, so without one there is nothing to drop. A
// running request is left to finish.
void Bundle::UnLoad() {
  if (!archive) return;
  archive.reset();
  assets.clear();
  order.clear();
  defaultAsset.reset();
  cacheProgress = 0;
}

// Takes the exact cache key: "Laser" does not drop "Laser.wav". The archive stays open, so the
// next load decodes the asset again without a download.
void Bundle::UnLoad(const std::string& assetName) {
  if (assets.erase(assetName) == 0) return;
  std::erase(order, assetName);
  if (assetName == defaultAssetName) defaultAsset.reset();
}

}  // namespace nimbrel
