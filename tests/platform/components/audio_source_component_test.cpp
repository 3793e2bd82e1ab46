/*
 * Renders small scenes through a game-clock audio output and measures how loud each stereo channel
 * is, so the checks rest on mixed samples and not on a sound device. SetUp opens the system, hands
 * it to Sound and then decodes the clip against it. Listen steps the scene, passes its state on
 * through Sound::Follow and renders. The tests place a listener and a source, start playback and
 * compare the levels that come back.
 */
#include "platform/components/audio_source_component.h"

#include <stdlib.h>

#include <cmath>
#include <vector>

#include "../wav_tone.h"
#include "component_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/components/sound.h"

namespace nimbrel {
namespace {

using testing::ComponentTest;
using testing::WavTone;

constexpr int kRate = 48000;
// 48000 / 10 gives 4800 frames, a tenth of a second.
constexpr int kListenFrames = kRate / 10;

// Root mean square of each channel over one listening window.
struct Levels {
  double left = 0, right = 0;
};

class SoundTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The tests never talk to the machine's sound server; OpenAL reads this before its first use.
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    system = AudioSystem::OpenGameClock(kRate);
    ASSERT_EQ(system->Output(), AudioOutput::GameClock);
    Sound::SetSystem(system.get());
    clip = AudioClip::Decode(*system, WavTone(1, kRate), "Engine.wav");
  }
  // Sound was given a raw pointer, so it is cleared before the fixture's unique_ptr frees the
  // system.
  void TearDown() override { Sound::SetSystem(nullptr); }

  /// A frame of the scene, then what the listener hears over the next tenth of a second.
  Levels Listen() {
    Step();
    Sound::Follow(scene);
    system->Render(kListenFrames);  // lets the panning settle
    const auto mixed = system->Render(kListenFrames);
    Levels levels;
    // Samples alternate left and right, hence the step of two; the i + 1 bound keeps the
    // right-hand read inside the buffer.
    for (size_t i = 0; i + 1 < mixed.size(); i += 2) {
      levels.left += mixed[i] * mixed[i];
      levels.right += mixed[i + 1] * mixed[i + 1];
    }
    levels.left = std::sqrt(levels.left / kListenFrames);
    levels.right = std::sqrt(levels.right / kListenFrames);
    return levels;
  }
  AudioSourceComponent& Engine(glm::vec3 position) {
    SceneObject& ship = scene.CreateObject("Ship");
    ship.SetPosition(position);
    auto& source = ship.AddComponent<AudioSourceComponent>();
    source.SetClip(clip);
    // Looping keeps the tone sounding across several Listen calls, each of which uses up two
    // tenths of a second.
    source.SetLoop(true);
    source.SetSpatial(true);
    return source;
  }

  std::unique_ptr<AudioSystem> system;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(SoundTest, ASourceIsHeardFromWhereItsObjectStands) {
  SceneObject& camera = scene.CreateObject("MainCamera");
  camera.AddComponent<AudioListener>();
  AudioSourceComponent& engine = Engine({-5, 0, 0});
  engine.Play();
  const Levels left = Listen();
  EXPECT_GT(left.left, 2 * left.right);

  // The object moves, and the sound with it.
  engine.Object().SetPosition({5, 0, 0});
  const Levels right = Listen();
  EXPECT_GT(right.right, 2 * right.left);

  // The listener turns round with its object.
  camera.SetEulerAngles({0, 180, 0});
  // The source is still at x 5, which is on the listener's left once it has turned half round.
  const Levels turned = Listen();
  EXPECT_GT(turned.left, 2 * turned.right);
}

TEST_F(SoundTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
  scene.CreateObject("MainCamera").AddComponent<AudioListener>();
  AudioSourceComponent& engine = Engine({0, 0, 5});
  engine.Play();
  EXPECT_TRUE(engine.IsPlaying());
  engine.Object().SetActive(false);
  EXPECT_FALSE(engine.IsPlaying()) << "deactivating stops it";
  engine.Play();
  EXPECT_FALSE(engine.IsPlaying());
  EXPECT_FALSE(log.empty()) << "the refusal is logged";
  engine.Object().SetActive(true);
  // Reactivating the object does not bring back the refused Play, so the mix stays silent.
  const Levels silent = Listen();
  EXPECT_LT(silent.left + silent.right, 1e-4);
}

TEST_F(SoundTest, OneShotsPlayOverTheClip) {
  scene.CreateObject("MainCamera").AddComponent<AudioListener>();
  SceneObject& gun = scene.CreateObject("Gun");
  auto& source = gun.AddComponent<AudioSourceComponent>();
  const auto shot = AudioClip::Decode(*system, WavTone(0.5f, kRate), "Shot.wav");
  // Asks for three shots more than kMostOneShots, so calls past the limit are exercised too.
  for (int i = 0; i < AudioSourceComponent::kMostOneShots + 3; ++i) source.PlayOneShot(shot);
  EXPECT_FALSE(source.IsPlaying()) << "the source's own clip is not one of them";
  const Levels loud = Listen();
  EXPECT_GT(loud.left, 0.05);
  source.Stop();
  const Levels quiet = Listen();
  EXPECT_LT(quiet.left, 1e-4);
}

TEST_F(SoundTest, PlaysOnAwakeFromATemplate) {
  struct ClipResolver final : AssetResolver {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
      return kind == typeid(AudioClip) && name == "Engine.wav" ? clip : nullptr;
    }
  };
  auto resolver = std::make_shared<ClipResolver>();
  resolver->clip = clip;
  Template made = Template::Parse(R"({"name": "Hum", "components": [{"type": "AudioSourceComponent",
      "fields": {"clip": "Engine.wav", "loop": true, "volume": 0.5, "playOnAwake": true}}]})");
  made.SetAssetResolver(resolver);
  // No Step runs before the checks, so Instantiate alone has to resolve the clip, set the fields
  // and start playback.
  auto& source = *made.Instantiate(scene).GetComponent<AudioSourceComponent>();
  EXPECT_EQ(source.Clip(), clip);
  EXPECT_EQ(source.Volume(), 0.5f);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace nimbrel
