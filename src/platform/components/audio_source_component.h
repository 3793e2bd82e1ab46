#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// A sound on a scene object: music, a voice-over channel, a gun. It plays one clip at a time, from
/// its beginning, at its volume and pitch, once or looping. A 2D source sounds the same wherever the
/// listener is; a spatial one is heard from its object's place, full within its minimum distance and
/// fainter out to its maximum. One-shot clips play over it, each to its end. A source plays only while
/// it is enabled on an active object: disabling it stops what it plays.
class AudioSourceComponent : public Component {
 public:
  static constexpr int kMostOneShots = 8;

  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  /// Stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> value);
  float Volume() const { return volume; }
  void SetVolume(float value);  // 0 to 1
  float Pitch() const { return pitch; }
  void SetPitch(float value);  // 1 plays as recorded
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  bool IsSpatial() const { return spatial; }
  void SetSpatial(bool value);
  float MinDistance() const { return minDistance; }
  void SetMinDistance(float value);
  float MaxDistance() const { return maxDistance; }
  void SetMaxDistance(float value);
  bool PlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }

  /// Starts the clip from its beginning, or from where it was paused. On a disabled source or an
  /// inactive object nothing plays, and the engine log says so.
  void Play();
  void Pause();
  /// Stops the clip and the one-shots.
  void Stop();
  bool IsPlaying() const;
  /// Plays `clip` once at the source's volume times `volumeScale`, over whatever plays; past
  /// kMostOneShots at once the oldest is cut short.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

  /// Moves the sound to where the object stands now; the sound step does it for every source once a
  /// frame.
  void Follow();

  NIMBREL_COMPONENT(AudioSourceComponent, Component, clip, volume, pitch, loop, spatial, minDistance,
                    maxDistance, playOnAwake)

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  /// The source in the sound output, made once there is an output.
  AudioSource* Source();
  void Configure(AudioSource& target, float gain) const;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 500;
  bool playOnAwake = false;

  struct Voice {
    std::unique_ptr<AudioSource> source;
    uint64_t started = 0;
  };

  std::unique_ptr<AudioSource> source;
  std::vector<Voice> oneShots;
  uint64_t oneShotsStarted = 0;
};

/// Where the player hears from: the place and facing of its object, normally the main camera. The
/// first one enabled in the scene counts.
class AudioListener : public Component {
 public:
  NIMBREL_COMPONENT(AudioListener, Component)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace nimbrel
