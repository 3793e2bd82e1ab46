/*
 * Hands out one shared Bundle per name, creating it from the manifest on first request, and runs
 * downloads or loads over lists of names. The list calls go through Get, so even a progress query
 * can register a bundle or throw for an unlisted name. Get also passes known bundles through
 * Current, which renews the entry of one that gave up.
 */
#include "assets/bundles_manager.h"

#include <stdexcept>

#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

int64_t FrameCount() {
  return Scene::HasCurrent() ? Scene::Current().GetClock().FrameCount() : 0;
}

bool NearlyZeroOrMinusOne(float value) {
  constexpr float kTolerance = 1e-6f;
  return std::abs(value) < kTolerance || std::abs(value + 1) < kTolerance;
}

}  // namespace

BundlesManager::BundlesManager() : log("BundlesManager") {}

// With "ShotsSounds.wav" registered, "ShotsSounds" finds it through "ShotsSounds.", while "Shots"
// does not, thanks to the added dot. The first fit in request order wins.
std::shared_ptr<Bundle> BundlesManager::Get(const std::string& name) {
  if (const auto found = bundles.find(name); found != bundles.end()) return Current(found->second);
  const std::string withDot = name + ".";
  for (const std::string& key : order) {
    const auto& bundle = bundles.at(key);
    if (bundle->DefaultAssetName().find(withDot) != std::string::npos) return Current(bundle);
  }
  Add({name});
  return bundles.at(name);
}

const std::shared_ptr<Bundle>& BundlesManager::Current(const std::shared_ptr<Bundle>& bundle) {
  // A bundle keeps the entry it was made from, unless it gave up on it: the entry that failed stays
  // failed, and the content server may list the bundle elsewhere by now.
  if (!bundle->WantsNewEntry()) return bundle;
  // If the manifest no longer lists the bundle, it keeps its old hash and address.
  if (const auto info = bundleManifest.GetBundleInfoWithName(bundle->DefaultAssetName()))
    bundle->TakeEntry(info->Hash, info->Url);
  return bundle;
}

// Names must not be registered yet: emplace would keep the old bundle, but order would list the
// name twice. An unlisted name throws after the names before it have been added.
void BundlesManager::Add(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    log.d("Searching for bundle with name ", name);
    const auto info = bundleManifest.GetBundleInfoWithName(name);
    if (!info) throw std::runtime_error("The bundle manifest does not list the bundle " + name);
    bundles.emplace(name, std::make_shared<Bundle>(name, info->Hash, info->Url, kAssetBasePath));
    order.push_back(name);
    log.d("Adding bundle with name ", name, " Hash: ", info->Hash, " URL: ", info->Url);
  }
}

std::vector<std::shared_ptr<Bundle>> BundlesManager::Bundles() const {
  std::vector<std::shared_ptr<Bundle>> list;
  for (const std::string& key : order) list.push_back(bundles.at(key));
  return list;
}

// The count is shared because each bundle receives its own copy of the function. With 2, the first
// call compares 2 with 1 and the second compares 1 with 1 and runs done. A name listed twice is
// counted twice and also reports twice.
std::function<void()> BundlesManager::Countdown(size_t count, std::function<void()> done) {
  auto left = std::make_shared<size_t>(count);
  return [left, done = std::move(done)] {
    if ((*left)-- == 1 && done) done();
  };
}

// A bundle that gives up does not report, so done stays uncalled for the whole list.
void BundlesManager::PreCache(const std::vector<std::string>& bundleNames, std::function<void()> done) {
  const auto step = Countdown(bundleNames.size(), std::move(done));
  for (const std::string& name : bundleNames) {
    log.d("Precaching ", name);
    Get(name)->PreCache(step);
  }
}

void BundlesManager::PreLoad(const std::vector<std::string>& bundleNames, std::function<void()> done) {
  const auto step = Countdown(bundleNames.size(), std::move(done));
  // A default asset that cannot be read still counts as reported, since this kind of load calls
  // back without looking at the result.
  for (const std::string& name : bundleNames) Get(name)->LoadAsync(step);
}

// A bundle first created by this query stands at 0 and pulls the result down to 0. Progress of 1
// and 0.4 gives 0.4.
float BundlesManager::GetPreCacheProgress(const std::vector<std::string>& bundleNames) {
  const bool logs = FrameCount() % kPreCacheLogFrames == 0;
  float lowest = 1;
  for (const std::string& name : bundleNames) {
    const float progress = Get(name)->CacheProgress();
    lowest = std::min(lowest, progress);
    if (!logs) continue;
    if (NearlyZeroOrMinusOne(progress)) {
      log.d("Found CacheProgress 0 or -1 for bundle ", name, " should keep an eye on that");
    }
    log.d("PreCache progress for ", name, " : ", progress, " minProgress ", lowest);
  }
  if (logs) log.d("returned min progress is ", lowest);
  return lowest;
}

// This reads the same download figure as GetPreCacheProgress, so 1 does not show that the default
// assets have been decoded.
float BundlesManager::GetPreLoadProgress(const std::vector<std::string>& bundleNames) {
  const bool logs = FrameCount() % kPreLoadLogFrames == 0;
  float lowest = 1;
  for (const std::string& name : bundleNames) {
    const float progress = Get(name)->CacheProgress();
    lowest = std::min(lowest, progress);
    if (logs) log.d("Load Async progress for ", name, " : ", progress, " minProgress ", lowest);
  }
  return lowest;
}

}  // namespace nimbrel
