#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/log/logger.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"
#include "platform/ui/graphics/ui_image.h"
#include "ui/i18n/i18n_text.h"

namespace nimbrel {

/// Drives the session's loading screen and runs the server's downloads and loads of bundle lists,
/// copying their progress into the screen's bar every frame. The screen object arrives later than the
/// controller (each new manifest brings a new copy); until it is bound, a request to show or hide it is
/// remembered and applied on the frame after binding. A controller bound to no screen runs downloads
/// and loads without showing anything. Main thread only.
class LoadingProgress {
 public:
  using Action = std::function<void()>;

  LoadingProgress() = default;

  /// The bar's fill, or -1 when no screen is bound.
  float Progress() const;
  void SetProgress(float value);
  /// The status line's text, or nothing when no screen is bound.
  std::optional<std::string> Text() const;
  void SetText(const std::string& value);

  void Show() { LoadingScreenSetActive(true); }
  void Hide() { LoadingScreenSetActive(false); }
  /// Binds a new screen object, fills it with what was asked for so far and hides it.
  void SetUI(SceneObject& uiObject);
  bool IsShown() const;

  /// Downloads every named bundle on the host's frames; `done` once all have completed.
  void PreCache(std::vector<std::string> assets, Action done);
  /// Loads every named bundle's default asset on the host's frames; `done` once all are loaded.
  void PreLoad(std::vector<std::string> assets, Action done);

 private:
  enum class Work { Cache, Load };
  void LoadingScreenSetActive(bool active);
  void Start(Work work, std::vector<std::string> assets, Action done);
  static Task WaitForLoadingScreen(std::weak_ptr<bool> alive, LoadingProgress* self, Action done);
  static Task Run(std::weak_ptr<bool> alive, LoadingProgress* self, Work work,
                  std::vector<std::string> assets, Action done);

  Logger Log = Logger::Get("LoadingProgress");
  float _progress = 1;
  std::string _text;
  Ref<SceneObject> loadingScreen;
  bool loadingScreenActive = false;
  Ref<I18nText> status;
  Ref<UiImage> progressImage;
  /// Tasks on the host hold this weakly, so that a task outliving its controller stops.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace nimbrel
