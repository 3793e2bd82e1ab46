/*
 * Makes battle effects and sounds, either fresh from a bundle or out of pools that are warmed in
 * advance. Everything is asynchronous: the finished object arrives in a callback, where it is
 * placed and started before the caller receives it. Warming and taking must use the same pool key,
 * or the warmed objects are never found. Explosions and spawn flashes report a failure to the
 * caller as an empty reference, while boost effects, single sounds and music do not call back at
 * all.
 */
#include "assets/effect_factories.h"

#include <memory>

#include "assets/asset_loader.h"
#include "foundation/config/asset_config.h"
#include "foundation/config/game_config.h"
#include "foundation/config/session_config.h"
#include "foundation/scene/registry.h"
#include "platform/audio/audio_clip.h"
#include "platform/components/audio_source_component.h"
#include "platform/components/particle_system_component.h"
#include "platform/scene/scene.h"

namespace nimbrel::AssetLoader {
namespace {

constexpr float kBoostEffectYaw = 180.0f;

/// Makes one object from a template of the bundle and hands it back, or nothing after the warning.
void MakeEffect(const std::string& assetBundle, const std::string& asset, PoolManager::HandBack handBack) {
  Create<Template>(assetBundle, asset,
                   [handBack = std::move(handBack)](Ref<SceneObject> made) { handBack(std::move(made)); });
}

/// The sound object for a clip: the volume is the one the user has set right now.
Ref<SceneObject> MakeSoundObject(std::shared_ptr<AudioClip> clip) {
  // The clip's name has to be read before the clip is moved into the source below.
  SceneObject& object = Scene::Current().CreateObject(clip ? clip->Name() : "Sound");
  object.SetTag(kSoundTag);
  auto& source = object.AddComponent<AudioSourceComponent>();
  source.SetClip(std::move(clip));
  source.SetVolume(ConfigProvider::GetUserConfig()->SettingSFXVolume);
  return Ref<SceneObject>(&object);
}

// The names are captured by value because the pool may call the generator long after this function
// has returned. Warming and taking both use it, so a sound is made the same way in either case.
PoolManager::Generator SoundGenerator(const std::string& assetBundle, const std::string& name) {
  return [assetBundle, name](PoolManager::HandBack handBack) {
    CreateAudioEffect(assetBundle, name,
                      [handBack = std::move(handBack)](Ref<SceneObject> made) { handBack(std::move(made)); });
  };
}

// A system on the object itself is played together with its children. Without one, each system
// found below is started singly, so that nested ones are not started twice.
void StartParticles(SceneObject& effect) {
  if (auto* own = effect.GetComponent<ParticleSystemComponent>()) {
    own->Play(true);
    return;
  }
  for (auto* inner : effect.GetComponentsInChildren<ParticleSystemComponent>(false)) inner->Play(false);
}

}  // namespace

// Fills one pool per strength of smoke, each with its own amount, from which GetSmoke later takes
// by asset name.
void WormSmokes(const SmokeClass& smokeConfig) {
  WarmPool(kBattleEffectsBundle, smokeConfig.LightSmoke, smokeConfig.LightSmokeAmount, nullptr);
  WarmPool(kBattleEffectsBundle, smokeConfig.MediumSmoke, smokeConfig.MeduimSmokeAmount, nullptr);
  WarmPool(kBattleEffectsBundle, smokeConfig.HeavySmoke, smokeConfig.HeavySmokeAmount, nullptr);
}

// Hands the smoke over just as the pool gives it; placing and starting it is up to the caller.
void GetSmoke(const std::string& asset, const SmokeClass&, std::function<void(Ref<SceneObject>)> done) {
  GetPooled(kBattleEffectsBundle, asset, 0, std::move(done));
}

void WormExplosion(const std::vector<std::string>& assets, SceneObject*,
                   const std::function<void(Ref<SceneObject>)>&, const std::function<void()>&) {
  // Every explosion of the pool is drawn from the list, so an empty list leaves the battle without any.
  if (assets.empty()) {
    Log().w("No explosions are configured to warm ", kExplosionsBundle);
    return;
  }
  // All explosions share one pool under the bundle's name, so Explode asks for any explosion and
  // not for a particular one.
  WarmPool(kExplosionsBundle, assets, ConfigProvider::GetGameConfig()->ExplosionConfig->Amount);
}

void Explode(Vector3 position, std::function<void(Ref<SceneObject>)> done) {
  const std::shared_ptr<ExplosionClass> config = ConfigProvider::GetGameConfig()->ExplosionConfig;
  // Growth never draws at random: an empty pool gets more of the first explosion.
  const std::string first = config && !config->Explosions.empty() ? config->Explosions.front() : "";
  // Called when the pool has nothing to give. With no explosion configured it hands back an empty
  // reference instead of staying silent, so the request still completes.
  auto generate = [first](PoolManager::HandBack handBack) {
    if (first.empty()) {
      Log().w("Failed to create ", first);
      handBack({});
      return;
    }
    MakeEffect(kExplosionsBundle, first, std::move(handBack));
  };
  Pools().GetPooledItem(kExplosionsBundle, generate,
                        [position, done = std::move(done)](const Ref<SceneObject>& explosion) {
                          // An explosion that could not be made is nothing to place; the dying ship still
                          // learns of it.
                          if (!explosion) {
                            if (done) done(explosion);
                            return;
                          }
                          // A pooled explosion may come back with its sound switched off, so it is
                          // enabled again; a sound that is already active is left alone.
                          if (auto* sound = explosion->GetComponent<AudioSourceComponent>();
                              sound && !sound->IsActiveAndEnabled())
                            sound->SetEnabled(true);
                          // Position and rotation are left over from the previous use, so both are
                          // set before the particles start; the quaternion is the identity, with w
                          // first.
                          explosion->SetLocalPosition(position);
                          explosion->SetRotation(glm::quat(1, 0, 0, 0));
                          StartParticles(*explosion);
                          if (done) done(explosion);
                        });
}

void WormSpawnEffect(const SpawnClass& spawnConfig) {
  WarmPool(kBattleEffectsBundle, spawnConfig.Spawn, spawnConfig.Amount, nullptr);
}

// Takes a spawn flash from the pool and puts it in place before activating it, so it does not show
// up where it was last used. If none could be made, the caller still gets the empty reference.
void GetSpawnEffect(const std::string& asset, Vector3 position, const SpawnClass&,
                    std::function<void(Ref<SceneObject>)> done) {
  GetPooled(kBattleEffectsBundle, asset, 0,
            [position, done = std::move(done)](const Ref<SceneObject>& flash) {
              if (!flash) {
                if (done) done(flash);
                return;
              }
              flash->SetPosition(position);
              flash->SetRotation(glm::quat(1, 0, 0, 0));
              flash->SetActive(true);
              if (done) done(flash);
            });
}

// Makes a new effect on every call, without a pool. The callback must not be empty, as it is
// called unchecked, and it is not called when the effect could not be made.
void CreateBoostEffect(std::function<void(Ref<SceneObject>)> done) {
  Create<Template>(
      kBattleEffectsBundle, kBoostEffectName, [done = std::move(done)](const Ref<SceneObject>& effect) {
        if (!effect) return;
        effect->SetName(kBoostEffectName);
        const Ref<SceneObject> camera = Registry::MainCamera();
        effect->SetParent(camera.Get(), false);
        const float offset = ConfigProvider::GetGameConfig()->SpeedBoostConfig->EffectCameraOffset;
        // Measured from the camera, so it can only be set once the camera is the parent.
        effect->SetLocalPosition({0.0f, 0.0f, offset});
        effect->SetLocalEulerAngles({0.0f, kBoostEffectYaw, 0.0f});
        Registry::Add(*effect);
        done(effect);
      });
}

// Makes a new sound object around the named clip. If the clip does not load, a warning is logged
// and done is never called, so callers must not count on hearing back.
void CreateAudioEffect(const std::string& assetBundle, const std::string& name,
                       std::function<void(Ref<SceneObject>)> done) {
  Create<AudioClip>(assetBundle, name,
                    [assetBundle, name, done = std::move(done)](std::shared_ptr<AudioClip> clip) {
                      if (!clip) {
                        Log().w("Failed to load audioClip ", name, " from bundle ", assetBundle);
                        return;
                      }
                      done(MakeSoundObject(std::move(clip)));
                    });
}

void CreatePooledAudioEffect(const std::string& assetBundle, const std::string& name,
                             std::function<void(Ref<SceneObject>)> done) {
  // The key is bundle and name joined without a separator and has to match the one in
  // WarmAudioEffectPool, otherwise warmed sounds would lie unused.
  Pools().GetPooledItem(assetBundle + name, SoundGenerator(assetBundle, name),
                        [done = std::move(done)](Ref<SceneObject> sound) {
                          if (done) done(std::move(sound));
                        });
}

void WarmAudioEffectPool(const std::string& assetBundle, const std::string& name, int amount,
                         std::function<void()> doneWarm) {
  // Zero or a negative amount stands for the configured default, and the config is read only in
  // that case.
  const int count = amount <= 0 ? ConfigProvider::GetGameConfig()->PoolSetting->DefaultPoolAmount : amount;
  Pools().WarmPool(assetBundle + name, SoundGenerator(assetBundle, name), count,
                   [doneWarm = std::move(doneWarm)] {
                     // The test is needed because calling an empty std::function throws.
                     if (doneWarm) doneWarm();
                   });
}

void Music(const std::string& assetBundle, std::function<void(Ref<SceneObject>)> done) {
  // No clip name is given, so the choice within the bundle is the loader's.
  Load<AudioClip>(assetBundle, std::nullopt, [done = std::move(done)](std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    SceneObject& object = Scene::Current().CreateObject(clip->Name());
    // Unlike MakeSoundObject, this sets neither the sound tag nor the effects volume, and it does
    // not start playback; the caller does what is needed in done.
    object.AddComponent<AudioSourceComponent>().SetClip(std::move(clip));
    if (done) done(Ref<SceneObject>(&object));
  });
}

}  // namespace nimbrel::AssetLoader
