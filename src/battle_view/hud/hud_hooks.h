#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/config/presentation_config.h"
#include "foundation/math/vector.h"
#include "platform/core/event.h"

namespace nimbrel {

class Component;
class IPlayerController;
class Player;
class SceneObject;
class Slider;
class Texture;
class View;

/// The aiming zoom of the main camera as the heads-up display drives it.
class HudZoom {
 public:
  virtual ~HudZoom() = default;
  virtual bool IsZoomedIn() const = 0;
  /// True while a zoom in holds on to its target.
  virtual bool KeepTargetLocked() const = 0;
  virtual void ZoomIn(bool isLeft) = 0;
  virtual void ZoomOut() = 0;
};

/// What the heads-up display, the trackers and the score screens need of the ship views, the
/// cameras, the local input and the AI debug window, which are built beside them; the app fills it
/// once at start. A hook left empty stands for a part the game does not have: names fall back to the
/// ship's own name, nothing is zoomed and no debug window opens.
struct HudHooks {
  /// The ship's name as it is drawn (shaped for right-to-left display).
  std::function<std::string(View& shipView)> arabicFixedName;
  /// The pilot's avatar picture, or null.
  std::function<std::shared_ptr<Texture>(View& shipView)> avatar;
  /// Where the ship's next shot leaves it.
  std::function<Vector3(View& shipView)> nextShotSpawnPoint;
  /// Calls back with the ship the camera moved to after this ship died.
  std::function<ListenerId(View& shipView, std::function<void(std::shared_ptr<Player>)> changed)>
      onChangePlayerControlBoard;
  /// Puts the camera behind the ship.
  std::function<void(SceneObject& camera, View& shipView, bool setCameraDirectly)> addCameraToPlayer;
  /// Gives the local input the speed slider to read and move.
  std::function<void(IPlayerController& controller, Slider& slider, float stepFactor)> setSpeedSlider;
  /// The camera's aiming zoom, with its tasks on `host`.
  std::function<std::unique_ptr<HudZoom>(std::shared_ptr<CameraZoomClass> config, Component& host)> makeZoom;
  /// Whether the ship view is that of an AI ship.
  std::function<bool(View& shipView)> isAIView;
  std::function<void()> closeAIDebug;
  std::function<void(View& shipView)> openAIDebug;

  static void Set(HudHooks hooks);
  static const HudHooks& Get();

  /// The drawn name, or the ship's own name without a hook.
  std::string ShipName(View& shipView) const;
};

}  // namespace nimbrel
