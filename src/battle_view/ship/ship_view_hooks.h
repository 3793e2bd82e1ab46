#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/config/asset_config.h"
#include "foundation/math/vector.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class Shot;

/// What a ship view needs of the pooled effects and the shot views, which are built beside it; the
/// app fills it once at start. A hook left empty stands for a piece the game does not have: no smoke
/// or spawn effect shows (the ship still comes back to life) and no shot is drawn (its hit still
/// counts, since the model settles it when the shot is fired).
struct ShipViewHooks {
  using Delivered = std::function<void(Ref<SceneObject>)>;

  /// A pooled smoke effect of "BattleEffects.prefab".
  std::function<void(const std::string& asset, const SmokeClass& config, Delivered done)> getSmoke;
  /// A pooled spawn effect of "BattleEffects.prefab", placed at the point.
  std::function<void(const std::string& asset, Vector3 position, const SpawnClass& config, Delivered done)>
      getSpawnEffect;
  /// An object of the "shot" pool, carrying a shot view.
  std::function<void(Delivered done)> takeShot;
  /// Tells the shot view who fired and shows the shot.
  std::function<void(SceneObject& shotObject, Ref<SceneObject> shootingPlayer, std::shared_ptr<Shot> shot)>
      initShot;
  /// Whether the beam or particle shot that the ship holds has finished: its view ended, or the pooled
  /// object has since been taken for another ship's shot.
  std::function<bool(SceneObject& shotObject, SceneObject& ship)> shotEnded;
  /// Moves a looping shot's ends.
  std::function<void(SceneObject& shotObject, Vector3 spawnPoint, Vector3 hitPoint)> updateHitPoint;

  static void Set(ShipViewHooks hooks);
  static const ShipViewHooks& Get();
};

}  // namespace nimbrel
