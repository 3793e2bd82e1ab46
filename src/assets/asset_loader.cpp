/*
 * Offers free functions over one process-wide set of bundles, pools and log. Calls about assets,
 * downloads and progress go to the bundles manager, and calls about pooled objects go to the pool
 * manager. The two meet in the generators given to the pools: a generator loads a template from a
 * bundle, instantiates it in the current scene and hands the object back to the pool. Clearing the
 * pools also runs one hook, for code that keeps its own lists of pooled objects.
 */
#include "assets/asset_loader.h"

#include "platform/core/random.h"

namespace nimbrel::AssetLoader {
namespace {

constexpr int kProgressLogFrames = 30;

// Members are destroyed in reverse order, so the pools go before the bundles and the log goes
// last.
struct State {
  Logger log{"AssetLoader"};
  BundlesManager bundles;
  PoolManager pools;
  std::function<void()> poolsCleared;
};

State& Shared() {
  static State state;
  return state;
}

/// Makes one pooled object from a template of the bundle, or hands back nothing after a warning.
void MakeFromTemplate(const std::string& assetBundle, std::optional<std::string> asset,
                      PoolManager::HandBack handBack) {
  // Worked out before the name is moved into Load, for use in the warnings.
  const std::string asked = asset.value_or(assetBundle);
  Load<Template>(assetBundle, std::move(asset), [asked, handBack](std::shared_ptr<Template> loaded) {
    Ref<SceneObject> made;
    // An exception must not leave this callback: a failed Instantiate becomes an empty Ref, so
    // that handBack still runs and the pool gets its answer.
    try {
      if (loaded) made = Ref<SceneObject>(&loaded->Instantiate(Scene::Current()));
    } catch (const std::exception& problem) {
      detail::FailedToCreate(asked, problem.what());
    }
    if (!made) Log().w("Failed to create ", asked);
    handBack(made);
  });
}

}  // namespace

BundlesManager& Bundles() {
  return Shared().bundles;
}

PoolManager& Pools() {
  return Shared().pools;
}

Logger& Log() {
  return Shared().log;
}

void detail::FailedToCreate(const std::string& name, const char* reason) {
  Log().w("The asset ", name, " cannot be made: ", reason);
}

void UpdateBundleManifest(std::string_view dataAsJson) {
  BundleManifest& manifest = Bundles().Manifest();
  manifest.Overwrite(dataAsJson);
  // Logged after the overwrite, so the line shows the merged manifest and not just the text that
  // came in.
  Log().i("Updated Bundle Manifest from Json file with ", manifest.ToJson());
}

void PreCache(const std::vector<std::string>& names, std::function<void()> done) {
  Bundles().PreCache(names, std::move(done));
}

void PreLoad(const std::vector<std::string>& names, std::function<void()> done) {
  Bundles().PreLoad(names, std::move(done));
}

float GetPreCacheProgress(const std::vector<std::string>& names) {
  const float result = Bundles().GetPreCacheProgress(names);
  const int64_t frame = Scene::HasCurrent() ? Scene::Current().GetClock().FrameCount() : 0;
  // Progress is asked for again and again, so it is logged only on frames 0, 30, 60 and so on.
  // With no scene the frame counts as 0 and the call logs.
  if (frame % kProgressLogFrames == 0) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    Log().d("result is ", result, " for ", joined);
  }
  return result;
}

float GetPreLoadProgress(const std::vector<std::string>& names) {
  return Bundles().GetPreLoadProgress(names);
}

std::vector<std::string> GetLoadedAssets() {
  std::vector<std::string> names;
  for (const auto& bundle : Bundles().Bundles()) {
    for (std::string& name : bundle->LoadedAssets()) names.push_back(std::move(name));
  }
  return names;
}

void UnLoad(const std::string& assetBundle) {
  Bundles().Get(assetBundle)->UnLoad();
}

void UnLoad(const std::string& assetBundle, const std::string& name) {
  Bundles().Get(assetBundle)->UnLoad(name);
}

void WarmPool(const std::string& assetBundle, std::optional<std::string> asset, int amount,
              std::function<void()> doneWarm) {
  const std::string key = assetBundle + asset.value_or("");
  // The names are captured by value because a load may finish on a later frame, when the caller's
  // strings are gone.
  auto generate = [assetBundle, asset](PoolManager::HandBack handBack) {
    MakeFromTemplate(assetBundle, asset, std::move(handBack));
  };
  // The wrapper lets callers pass an empty doneWarm.
  Pools().WarmPool(key, generate, amount, [doneWarm] {
    if (doneWarm) doneWarm();
  });
}

void WarmPool(const std::string& assetBundle, const std::vector<std::string>& assets, int amount) {
  auto generate = [assetBundle, assets](PoolManager::HandBack handBack) {
    // Drawn anew for each object, so a pool of 10 from 3 templates can hold them in uneven
    // numbers. at() throws for an index outside the list, which for an empty list is any index.
    const int drawn = Random::Shared().Range(0, static_cast<int>(assets.size()));
    MakeFromTemplate(assetBundle, assets.at(static_cast<size_t>(drawn)), std::move(handBack));
  };
  Pools().WarmPool(assetBundle, generate, amount, nullptr);
}

void GetPooled(const std::string& assetBundle, std::optional<std::string> asset, int,
               std::function<void(Ref<SceneObject>)> done) {
  const std::string name = asset.value_or(assetBundle);
  auto generate = [assetBundle, name](PoolManager::HandBack handBack) {
    MakeFromTemplate(assetBundle, name, std::move(handBack));
  };
  Pools().GetPooledItem(assetBundle + name, generate, [done](Ref<SceneObject> item) {
    if (done) done(item);
  });
}

void ReturnToPool(Ref<SceneObject> item, const std::string& assetBundle, std::optional<std::string> asset) {
  Pools().ReturnItem(assetBundle + asset.value_or(""), std::move(item));
}

void ClearPool() {
  Pools().ClearPool();
  // Runs after the pools are cleared, so the hook must not count on the free pooled objects still
  // being there.
  if (Shared().poolsCleared) Shared().poolsCleared();
}

void SetPoolsClearedHook(std::function<void()> hook) {
  // There is room for one hook: a later call replaces it, and an empty function turns it off.
  Shared().poolsCleared = std::move(hook);
}

void RandomizePool(const std::string& itemType) {
  Pools().RandomizePoolList(itemType, nullptr);
}

}  // namespace nimbrel::AssetLoader
