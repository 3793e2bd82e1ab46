/*
 * Checks how AssetLoader hands out explosions, spawn flashes, sounds and the boost effect, each
 * through a callback that may run inside the call or some frames later. The fixture publishes
 * small bundles from which templates are found by name. The pool tests set the configuration, warm
 * a pool and then take from it. That configuration is shared by the whole process, so a value in
 * force while warming can differ from the one in force when an object is taken.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/effect_factories.h"
#include "battle_view_fixture.h"
#include "foundation/config/session_config.h"
#include "platform/components/audio_source_component.h"
#include "platform/components/camera_component.h"

namespace nimbrel::testing {
namespace {

class EffectsTest : public BattleViewTest {
 protected:
  // Both settings are copied before a test body can change them.
  EffectsTest()
      : explosions(*ConfigProvider::GetGameConfig()->ExplosionConfig),
        volume(ConfigProvider::GetUserConfig()->SettingSFXVolume) {
    PublishBundles(
        {{"Explosions.prefab",
          {{"Explosion1.prefab", Plain("Explosion1")}, {"Explosion2.prefab", Plain("Explosion2")}}},
         {"BattleEffects.prefab", {{"BoostEffect.prefab", Plain("BoostEffect")}}},
         {"ShotsSounds.wav", {{"VulcanShot.wav", Wav()}}}});
  }
  // Also runs when an ASSERT ends a test early, so changed settings do not leak into the next
  // test.
  ~EffectsTest() override {
    *ConfigProvider::GetGameConfig()->ExplosionConfig = explosions;
    ConfigProvider::GetUserConfig()->SettingSFXVolume = volume;
  }
  ExplosionClass explosions;
  float volume;
};

TEST_F(EffectsTest, AnEmptyExplosionPoolGrowsWithTheFirstExplosionPlacedAndStarted) {
  ExplosionClass& config = *ConfigProvider::GetGameConfig()->ExplosionConfig;
  // One warmed object serves the first Explode only, so the second must make the pool grow.
  config.Amount = 1;
  config.Explosions = {"Explosion1", "Explosion2"};
  AssetLoader::WormExplosion(config.Explosions);
  ASSERT_TRUE(RunUntil([] { return AssetLoader::Pools().GetPoolList("Explosions.prefab")->size() == 1; }));
  Ref<SceneObject> warmed;
  AssetLoader::Explode(Vector3(1, 2, 3), [&](Ref<SceneObject> made) { warmed = made; });
  // No frame runs between Explode and this check, so a warmed object has to be handed over inside
  // the call.
  ASSERT_TRUE(warmed);
  EXPECT_EQ(warmed->Position(), glm::vec3(1, 2, 3));
  Ref<SceneObject> grown;
  AssetLoader::Explode(Vector3(4, 5, 6), [&](Ref<SceneObject> made) { grown = made; });
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(grown); }));
  EXPECT_EQ(grown->Name(), "Explosion1(Clone)") << "growth never draws at random";
  EXPECT_EQ(grown->Position(), glm::vec3(4, 5, 6));
}

TEST_F(EffectsTest, AnEffectThatCannotBeMadeIsHandedOverAsNothing) {
  ExplosionClass& config = *ConfigProvider::GetGameConfig()->ExplosionConfig;
  config.Amount = 1;
  struct Case {
    const char* what;
    std::vector<std::string> configured;  // when the explosion is taken; the pool is warmed with "Missing"
    std::function<void(std::function<void(Ref<SceneObject>)>)> take;
  };
  const std::vector<Case> cases = {
      {"an explosion whose template the bundle lacks",
       {"Missing"},
       [](auto done) { AssetLoader::Explode(Vector3(1, 2, 3), std::move(done)); }},
      {"an explosion with none configured any more",
       {},
       [](auto done) { AssetLoader::Explode(Vector3(1, 2, 3), std::move(done)); }},
      {"a spawn flash whose template the bundle lacks",
       {},
       [](auto done) {
         AssetLoader::GetSpawnEffect("MissingSpawn", Vector3(1, 2, 3), SpawnClass(), std::move(done));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the pools so that nothing left by the previous case can serve this one.
    AssetLoader::ClearPool();
    AssetLoader::WormExplosion({"Missing"});
    // Set after warming, so the pool was asked for "Missing" while Explode sees this list, which
    // is empty in the second case.
    config.Explosions = c.configured;
    AssetLoader::WarmPool(AssetLoader::kBattleEffectsBundle, "MissingSpawn", 1, nullptr);
    // Tells a callback that brings an empty reference from no callback at all; made is empty in
    // both.
    bool handed = false;
    Ref<SceneObject> made;
    EXPECT_NO_THROW(c.take([&](Ref<SceneObject> effect) {
      handed = true;
      made = effect;
    }));
    ASSERT_TRUE(RunUntil([&] { return handed; })) << "whoever waits for it must learn it is not coming";
    EXPECT_FALSE(made);
  }
}

TEST_F(EffectsTest, ASoundKeepsTheVolumeOfWhenItWasMadeAndAMissingClipNeverArrives) {
  ConfigProvider::GetUserConfig()->SettingSFXVolume = 0.5f;
  AssetLoader::WarmAudioEffectPool(AssetLoader::kShotsSoundsBundle, "VulcanShot.wav", 1);
  ASSERT_TRUE(RunUntil(
      [] { return AssetLoader::Pools().GetPoolList("ShotsSounds.wavVulcanShot.wav")->size() == 1; }));
  // Changed between warming and taking to tell the two moments apart: a volume read on taking
  // would be 0.9.
  ConfigProvider::GetUserConfig()->SettingSFXVolume = 0.9f;
  Ref<SceneObject> sound;
  AssetLoader::CreatePooledAudioEffect(AssetLoader::kShotsSoundsBundle, "VulcanShot.wav",
                                       [&](Ref<SceneObject> s) { sound = s; });
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->Tag(), "SFX");
  EXPECT_FLOAT_EQ(sound->GetComponent<AudioSourceComponent>()->Volume(), 0.5f);
  EXPECT_FALSE(sound->GetComponent<AudioSourceComponent>()->IsPlaying()) << "the taker starts it";

  bool arrived = false;
  AssetLoader::CreateAudioEffect(AssetLoader::kShotsSoundsBundle, "Missing.wav",
                                 [&](Ref<SceneObject>) { arrived = true; });
  // A missing clip makes no callback, so the log message is the sign that loading has ended;
  // checking arrived sooner would prove nothing.
  ASSERT_TRUE(
      RunUntil([&] { return Logged("Failed to load audioClip Missing.wav from bundle ShotsSounds.wav"); }));
  EXPECT_FALSE(arrived);
}

TEST_F(EffectsTest, TheBoostEffectStandsInFrontOfTheCameraFacingIt) {
  Registry::Hooks hooks;
  hooks.camera.addCamera = [](SceneObject& object, float, Color) { object.AddComponent<CameraComponent>(); };
  hooks.camera.hasEnabledCamera = [](SceneObject& object) {
    return object.GetComponent<CameraComponent>() != nullptr;
  };
  Registry::SetHooks(std::move(hooks));
  SceneObject& camera = Registry::CreateDefaultCamera();
  Ref<SceneObject> effect;
  AssetLoader::CreateBoostEffect([&](Ref<SceneObject> made) { effect = made; });
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(effect); }));
  EXPECT_EQ(effect->Name(), "BoostEffect");
  EXPECT_EQ(effect->Parent(), &camera);
  // Relative to the camera: 40 units straight ahead, then half a turn about y to look back at it.
  EXPECT_EQ(effect->LocalPosition(), glm::vec3(0, 0, 40));
  EXPECT_NEAR(effect->LocalEulerAngles().y, 180.0f, 0.01f);
  EXPECT_EQ(Registry::GetStaticGameObject("BoostEffect"), effect.Get());
}

}  // namespace
}  // namespace nimbrel::testing
