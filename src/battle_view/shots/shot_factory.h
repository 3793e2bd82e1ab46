#pragma once

#include <functional>
#include <string>

#include "foundation/config/battle_config.h"
#include "foundation/math/vector.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

/// The shot views' carriers and the pools of every weapon's pieces and sounds. A carrier is an empty
/// object named "shot" that holds a ShotView; it needs no bundle. Main thread only.
namespace AssetLoader {

/// A carrier from the pool "shot", at the origin with no rotation; the shot view places itself.
/// `position` and `rotation` are not used.
void Shot(Vector3 position, Vector3 rotation, std::function<void(Ref<SceneObject>)> done);
/// Fills the pool "shot". Nothing in the game calls it; the local ship's factory warms the same pool.
void WarmShot(Vector3 position, Vector3 rotation, std::function<void()> done);
/// Makes one carrier, at once.
void MakeShotCarrier(const std::function<void(Ref<SceneObject>)>& handBack);
/// Fills the pools of one weapon's pieces and sounds: a projectile's flight, muzzle flash, fire sound
/// and impact, or a beam's or particle stream's object with its opening, looping and closing sounds.
void WarmShotsPool(const std::string& shotName, WeaponTypeClass shotType);

}  // namespace AssetLoader
}  // namespace nimbrel
