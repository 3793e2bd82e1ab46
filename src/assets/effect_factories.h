#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/math/vector.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

struct SmokeClass;
struct SpawnClass;

/// The short-lived objects of a battle that come from bundles: explosions, damage smoke, spawn
/// flashes, the speed-boost effect and sound objects. All but the boost effect and the unpooled
/// sounds come from pools that the battle warms when it starts, so that nothing is loaded while ships
/// fire and die. A sound object is a new object tagged "SFX" with one audio source holding its clip
/// at the user's sound-effect volume of the moment it is made; whoever takes it starts it. Main
/// thread only.
namespace AssetLoader {

inline constexpr const char* kShotsBundle = "Shots.prefab";
inline constexpr const char* kShotsSoundsBundle = "ShotsSounds.wav";
inline constexpr const char* kExplosionsBundle = "Explosions.prefab";
inline constexpr const char* kBattleEffectsBundle = "BattleEffects.prefab";
inline constexpr const char* kSoundTag = "SFX";
inline constexpr const char* kBoostEffectName = "BoostEffect";

/// Warms the light, medium and heavy smoke pools with their configured amounts.
void WormSmokes(const SmokeClass& smokeConfig);
/// One smoke effect, unplaced; the ship attaches it.
void GetSmoke(const std::string& asset, const SmokeClass& smokeConfig,
              std::function<void(Ref<SceneObject>)> done);
/// Warms the explosion pool with the configured amount, each a random pick among the names.
/// `parent`, `done` and `initDone` are accepted for callers that pass them and are not used.
void WormExplosion(const std::vector<std::string>& assets, SceneObject* parent = nullptr,
                   const std::function<void(Ref<SceneObject>)>& done = nullptr,
                   const std::function<void()>& initDone = nullptr);
/// One explosion placed at the point, sounding and started.
void Explode(Vector3 position, std::function<void(Ref<SceneObject>)> done);
void WormSpawnEffect(const SpawnClass& spawnConfig);
/// One spawn flash at the point, shown.
void GetSpawnEffect(const std::string& asset, Vector3 position, const SpawnClass& spwanConfig,
                    std::function<void(Ref<SceneObject>)> done);
/// The speed-boost effect, in front of the main camera and facing it; not pooled.
void CreateBoostEffect(std::function<void(Ref<SceneObject>)> done);

/// An unpooled sound object; nothing after a warning when the clip cannot be had.
void CreateAudioEffect(const std::string& assetBundle, const std::string& name,
                       std::function<void(Ref<SceneObject>)> done);
/// A pooled sound object; a clip that cannot be had never arrives.
void CreatePooledAudioEffect(const std::string& assetBundle, const std::string& name,
                             std::function<void(Ref<SceneObject>)> done);
void WarmAudioEffectPool(const std::string& assetBundle, const std::string& name, int amount = 0,
                         std::function<void()> doneWarm = nullptr);
/// A plain audio object with the clip named like the bundle. Nothing in the game calls it.
void Music(const std::string& assetBundle, std::function<void(Ref<SceneObject>)> done);

}  // namespace AssetLoader
}  // namespace nimbrel
