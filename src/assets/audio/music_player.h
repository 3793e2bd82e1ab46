#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/config/asset_config.h"
#include "foundation/log/logger.h"
#include "platform/components/audio_source_component.h"
#include "platform/scene/component.h"

namespace nimbrel {

class AudioClip;

/// The background music and the interface's one-shot sounds, on the persistent main camera. The server
/// chooses the music: one track looped, or a list played one after another in a random order with a
/// pause between tracks. The volumes are the player's settings at the moment a clip starts.
///
/// A track that failed to load stays out of the list, and a new shuffle takes over from the one before:
/// loads and pending next tracks of the earlier shuffle are dropped.
class MusicPlayer : public Component {
  NIMBREL_COMPONENT(MusicPlayer, Component)

  /// Plays one piece in a loop. A shuffle that runs is left as it is: its next track, when it comes,
  /// takes over again. A piece that could not be loaded leaves the music as it is.
  void PlayMusic(std::shared_ptr<AudioClip> clip);
  void ShuffleMusic(const std::vector<std::string>& clips, std::shared_ptr<MusicClass> config);
  /// Cancels the next shuffled track and stops the music; the list and its place stay.
  void StopMusic();
  void PlaySoundEffect(std::shared_ptr<AudioClip> clip);
  void StopSoundEffect();

  Ref<AudioSourceComponent> MusicAudioSource;
  Ref<AudioSourceComponent> SoundEffectsAudioSource;
  std::vector<std::shared_ptr<AudioClip>> ShuffleList;
  int32_t CurrentClipIndex() const { return currentClipIndex; }

 protected:
  void OnCreate() override;

 private:
  void PlayNextMusicTrack();
  /// The settings' volume of that name, clamped to what a source takes.
  static float MusicVolume();
  static float EffectsVolume();

  Logger Log = Logger::Get("MusicPlayer");
  std::shared_ptr<MusicClass> config = std::make_shared<MusicClass>();
  int32_t currentClipIndex = -1;
  std::mt19937 rnd{std::random_device{}()};
  /// Which shuffle is current; loads and next tracks of an older one are dropped.
  uint64_t shuffleGeneration = 0;
};

}  // namespace nimbrel
