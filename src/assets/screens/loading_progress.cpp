/*
 * Runs the caching or loading of bundles and shows its progress on the loading screen. PreCache
 * and PreLoad both go through Start, which runs Run as a task on the host from AssetHooks; Run
 * starts the work and copies its progress to the bar once a frame. SetUI may come later than the
 * first values, so text and progress are remembered and applied when a screen is set. The tasks
 * hold a weak handle to alive and check it after each frame's wait before they use the object
 * again.
 */
#include "assets/screens/loading_progress.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/asset_hooks.h"
#include "assets/asset_loader.h"
#include "assets/screens/interface001_loading.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

// Progress is read every frame but logged only on frames 0, 30, 60 and so on.
constexpr int64_t kProgressLogEvery = 30;  // frames

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

/// Equal within a millionth of the larger value.
bool Approximately(float a, float b) {
  // Near 1 the tolerance is 0.000001, so 0.9999995 counts as 1 and 0.9999 does not. The second
  // term is a floor of about 0.00000095 for values close to zero.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

const char* StateName(bool active) {
  return active ? "True" : "False";
}

}  // namespace

// Reads the bar itself, not the remembered value: after SetProgress(0.5) with no bar set, this
// still gives -1.
float LoadingProgress::Progress() const {
  const UiImage* image = progressImage.Get();
  return image ? image->FillAmount() : -1.0f;
}

void LoadingProgress::SetProgress(float value) {
  _progress = value;
  if (UiImage* image = progressImage.Get()) image->SetFillAmount(value);
}

std::optional<std::string> LoadingProgress::Text() const {
  const I18nText* text = status.Get();
  if (!text) return std::nullopt;
  return text->Text();
}

void LoadingProgress::SetText(const std::string& value) {
  _text = value;
  if (I18nText* text = status.Get()) text->SetText(value);
}

bool LoadingProgress::IsShown() const {
  const SceneObject* screen = loadingScreen.Get();
  return screen && screen->IsActiveSelf();
}

void LoadingProgress::SetUI(SceneObject& uiObject) {
  loadingScreen = Ref<SceneObject>(&uiObject);
  // The old parts are dropped first, so a screen without the component does not leave later values
  // going to the previous screen.
  status.Reset();
  progressImage.Reset();
  if (auto* parts = uiObject.GetComponent<Interface001Loading>()) {
    status = parts->Status;
    progressImage = parts->Progress;
  } else {
    Log.w("The loading screen has no Interface001Loading component");
  }
  if (I18nText* text = status.Get()) text->SetText(_text);
  if (UiImage* image = progressImage.Get()) image->SetFillAmount(_progress);
  // A new screen starts hidden. A request to show it made earlier is carried out by the waiting
  // task, which runs after this.
  uiObject.SetActive(false);
}

void LoadingProgress::LoadingScreenSetActive(bool active) {
  // Stored before the screen is looked up, because the waiting task reads this field when it ends.
  // If true and then false are asked for while there is no screen, both waiting tasks apply false.
  loadingScreenActive = active;
  SceneObject* screen = loadingScreen.Get();
  if (!screen) {
    Log.d(
        "Tried setActive loading screen and it is set to Null will try to loop till it is loaded and set it "
        "to ",
        StateName(active));
    Component* host = AssetHooks::TaskHost();
    if (!host) return;
    Log.d("WIll try to use Instance to wait till the loading screen is not null");
    host->StartTask(WaitForLoadingScreen(alive, this, [this] {
      Log.d("loadingScreen loaded. Will try to setActiveNoe it now");
      LoadingScreenSetActive(loadingScreenActive);
    }));
    return;
  }
  Log.d("LoadingScreenSetActive to ", StateName(active));
  screen->SetActive(active);
}

// The parameters are taken by value so that the coroutine keeps its own copies across frames. The
// check of alive just before done is what lets the callback use the object it captured.
Task LoadingProgress::WaitForLoadingScreen(std::weak_ptr<bool> alive, LoadingProgress* self, Action done) {
  while (!alive.expired()) {
    if (self->loadingScreen) {
      done();
      co_return;
    }
    co_await NextFrame();
  }
}

void LoadingProgress::PreCache(std::vector<std::string> assets, Action done) {
  Start(Work::Cache, std::move(assets), std::move(done));
}

void LoadingProgress::PreLoad(std::vector<std::string> assets, Action done) {
  Start(Work::Load, std::move(assets), std::move(done));
}

void LoadingProgress::Start(Work work, std::vector<std::string> assets, Action done) {
  Component* host = AssetHooks::TaskHost();
  // Without a host the work cannot start, so the caller gets an exception and done is not called.
  if (!host) throw std::runtime_error("there is no host to run the bundles' tasks on");
  host->StartTask(Run(alive, this, work, std::move(assets), std::move(done)));
}

Task LoadingProgress::Run(std::weak_ptr<bool> alive, LoadingProgress* self, Work work,
                          std::vector<std::string> assets, Action done) {
  const bool cache = work == Work::Cache;
  const std::string names = Joined(assets);
  // Shared with the callback, which may run at once or after this task has ended.
  auto finished = std::make_shared<bool>(false);
  Logger& log = self->Log;
  log.d(cache ? "Start PreCache for " : "Start PreLoad for ", names);
  // The flag is set before done runs. The caller's done runs even if this object is gone by then;
  // only the log line depends on it.
  auto complete = [alive, self, finished, names, cache, done = std::move(done)] {
    *finished = true;
    if (!alive.expired()) self->Log.d(cache ? "Complete PreCache for " : "Complete PreLoad for ", names);
    if (done) done();
  };
  if (cache) {
    AssetLoader::PreCache(assets, complete);
  } else {
    AssetLoader::PreLoad(assets, complete);
  }
  // If the work completes at once, the loop is skipped and the bar keeps its value.
  while (!alive.expired() && !*finished) {
    const float progress =
        cache ? AssetLoader::GetPreCacheProgress(assets) : AssetLoader::GetPreLoadProgress(assets);
    if (Scene::Current().GetClock().FrameCount() % kProgressLogEvery == 0) {
      log.d(cache ? "GetPreCacheProgress is " : "GetPreLoadProgress is ", progress, " for ", names);
    }
    self->SetProgress(progress);
    // Full progress without the callback ends the polling here; done still runs if the callback
    // comes later.
    if (Approximately(progress, 1.0f)) {
      log.d(cache
                ? "precahceDone is false although progress is 1. This means a callback was never called for "
                : "preLoadProgress is false although progress is 1. This means a callback was never called "
                  "for ",
            names);
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace nimbrel
