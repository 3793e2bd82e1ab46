#pragma once

#include <functional>
#include <memory>

namespace nimbrel {

class Beacon;
class SceneObject;
class View;

/// What the ship and battle-object factories need of the views built beside them, whose classes they
/// add by name; the app fills it once at start. A hook left empty falls back to the view's plain
/// `Init` with the model.
struct FactoryHooks {
  /// The beacon tracker's view with its beacon and the object it tracks.
  std::function<void(View& tracker, std::shared_ptr<Beacon> beacon, SceneObject* tracked)>
      initBeaconTargetView;
  /// The beacon container of the heads-up display's board.
  std::function<SceneObject*(SceneObject& hud)> beaconContainer;
  /// Warms the pool of shot objects ("shot"), leaving one that exists as it is.
  std::function<void()> warmShotPool;

  static void Set(FactoryHooks hooks);
  static const FactoryHooks& Get();
};

}  // namespace nimbrel
