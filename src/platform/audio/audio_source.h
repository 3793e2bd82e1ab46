#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"

namespace nimbrel {

/// Something that plays one clip at a time: the music, a voice-over channel, a ship's gun. A 2D source
/// sounds the same wherever the listener is; a 3D source is heard from its position, at full volume
/// within its minimum distance and fainter beyond it, down to its maximum distance. Settings are kept
/// while no clip or no sound output is there. Main thread only.
class AudioSource {
 public:
  explicit AudioSource(AudioSystem& system);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  /// Stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }

  /// Values that are not finite are ignored.
  void SetVolume(float volume);  // 0 to 1
  float Volume() const { return volume; }
  void SetPitch(float pitch);  // 1 plays as recorded; kept from kLowestPitch to kHighestPitch
  float Pitch() const { return pitch; }
  void SetLoop(bool loop);
  bool Loop() const { return loop; }
  void SetSpatial(bool spatial);
  bool IsSpatial() const { return spatial; }
  void SetPosition(glm::vec3 position);
  glm::vec3 Position() const { return position; }
  void SetMinDistance(float distance);
  float MinDistance() const { return minDistance; }
  void SetMaxDistance(float distance);
  float MaxDistance() const { return maxDistance; }

  /// Starts the clip from its beginning, or from where it was paused.
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const;

  static constexpr float kLowestPitch = 0.01f;
  static constexpr float kHighestPitch = 10;

 private:
  void ApplySpace();

  std::shared_ptr<AudioSystem::Native> output;
  unsigned source = 0;
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool spatial = false;
  glm::vec3 position{0};
  float minDistance = 1;
  float maxDistance = 500;
};

}  // namespace nimbrel
