#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_kinds.h"
#include "assets/bundle.h"
#include "assets/bundles_manager.h"
#include "assets/pool_manager.h"
#include "foundation/log/logger.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"

namespace nimbrel {

/// The one way into the downloadable content: the manifest, loads and copies of named assets of named
/// bundles, downloads and loads of whole lists of bundles with their progress, and the pools of scene
/// objects made from bundle templates. Its registry, bundles and pools are made on first use and
/// outlive every session. Callbacks run on the main thread, inside the call when everything is at
/// hand, else on a later frame. An asset name without "." gets its bundle's extension; no name means
/// the asset named like the bundle. Main thread only.
namespace AssetLoader {

BundlesManager& Bundles();
PoolManager& Pools();
Logger& Log();

/// Overwrites the manifest with what the text carries; bundles already made keep their hash and
/// address.
void UpdateBundleManifest(std::string_view dataAsJson);

/// The shared asset, or null when the bundle does not hold it. Throws for a bundle the manifest does
/// not list.
template <class T>
void Load(const std::string& assetBundle, std::optional<std::string> name,
          std::function<void(std::shared_ptr<T>)> done) {
  Bundles().Get(assetBundle)->LoadAsync<T>(std::move(name), std::move(done));
}

/// The same for a caller that keeps the asset itself: its bundle lets go of it once it is delivered,
/// so that a large asset, such as a piece of music, goes with its last holder. Asked for again, it is
/// read again.
template <class T>
void LoadUnkept(const std::string& assetBundle, const std::optional<std::string>& name,
                std::function<void(std::shared_ptr<T>)> done) {
  const std::shared_ptr<Bundle> bundle = Bundles().Get(assetBundle);
  const std::string key = Bundle::CacheKey(bundle->CompleteName(name.value_or(assetBundle)));
  bundle->LoadAsync<T>(name, [bundle, key, done = std::move(done)](std::shared_ptr<T> loaded) {
    bundle->UnLoad(key);
    if (done) done(std::move(loaded));
  });
}

namespace detail {
template <class T>
typename AssetCopy<T>::Made Copy(Bundle& bundle, const std::string& key, const std::shared_ptr<T>&) {
  return std::static_pointer_cast<T>(bundle.ReadAgain(typeid(T), key));
}
template <>
inline Ref<SceneObject> Copy<Template>(Bundle&, const std::string&, const std::shared_ptr<Template>& loaded) {
  return Ref<SceneObject>(&loaded->Instantiate(Scene::Current()));
}
void FailedToCreate(const std::string& name, const char* reason);
}  // namespace detail

/// A new copy of the asset (a new scene object for a template), or nothing after a warning when the
/// bundle does not hold it or it cannot be made.
template <class T>
void Create(const std::string& assetBundle, const std::optional<std::string>& asset,
            std::function<void(typename AssetCopy<T>::Made)> done) {
  const std::string name = asset.value_or(assetBundle);
  const std::shared_ptr<Bundle> bundle = Bundles().Get(assetBundle);
  const std::string key = Bundle::CacheKey(bundle->CompleteName(name));
  bundle->LoadAsync<T>(name, [bundle, key, name, done = std::move(done)](std::shared_ptr<T> loaded) {
    typename AssetCopy<T>::Made copy{};
    try {
      if (loaded) copy = detail::Copy<T>(*bundle, key, loaded);
    } catch (const std::exception& problem) {
      detail::FailedToCreate(name, problem.what());
    }
    if (!copy) Log().w("Failed to create ", name);
    if (done) done(std::move(copy));
  });
}

/// Downloads every named bundle, then calls `done` once; never for an empty list.
void PreCache(const std::vector<std::string>& names, std::function<void()> done);
/// Loads every named bundle's default asset, then calls `done` once; never for an empty list.
void PreLoad(const std::vector<std::string>& names, std::function<void()> done);
float GetPreCacheProgress(const std::vector<std::string>& names);
float GetPreLoadProgress(const std::vector<std::string>& names);
/// The cache keys of every bundle, bundle after bundle in the order they were made.
std::vector<std::string> GetLoadedAssets();
void UnLoad(const std::string& assetBundle);
/// Forgets one cache key (the completed name, extension included) of the bundle.
void UnLoad(const std::string& assetBundle, const std::string& name);

// Pools of scene objects made from the templates of a bundle, keyed by the bundle's name followed at
// once by the asset's.
void WarmPool(const std::string& assetBundle, std::optional<std::string> asset, int amount,
              std::function<void()> doneWarm);
/// One pool under the bundle's name, each object made from one of the templates drawn at random.
void WarmPool(const std::string& assetBundle, const std::vector<std::string>& assets, int amount);
/// `amount` is not used: a pool grows one object at a time.
void GetPooled(const std::string& assetBundle, std::optional<std::string> asset, int amount,
               std::function<void(Ref<SceneObject>)> done);
void ReturnToPool(Ref<SceneObject> item, const std::string& assetBundle, std::optional<std::string> asset);
/// Destroys every free pooled object and forgets the pools, then tells whoever keeps lists of pooled
/// objects.
void ClearPool();
/// The views that step pooled objects each frame and must drop them when the pools are cleared.
void SetPoolsClearedHook(std::function<void()> hook);
/// Nothing in the game calls it.
void RandomizePool(const std::string& itemType);

}  // namespace AssetLoader
}  // namespace nimbrel
