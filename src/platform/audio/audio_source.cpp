/*
 * Plays one clip at a time through one OpenAL source and keeps the settings given to it. Without a
 * playing output no source is generated: setters then only store their values, and playback calls
 * do nothing. Placement is stored in fields, from which ApplySpace writes the source's whole
 * spatial state.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_native.h"

namespace nimbrel {

AudioSource::AudioSource(AudioSystem& system) : output(system.GetNative()) {
  if (!output->Playing()) return;
  alGenSources(1, &source);
  ApplySpace();
}

AudioSource::~AudioSource() {
  if (!source) return;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> next) {
  if (source) {
    // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first. The old
    // buffer is detached before clip lets go of it, because a buffer still attached to a source
    // cannot be deleted.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, next ? static_cast<ALint>(next->BufferId()) : 0);
  }
  clip = std::move(next);
}

void AudioSource::SetVolume(float value) {
  // std::clamp would let a NaN through; here the earlier volume stays instead.
  if (!std::isfinite(value)) return;
  volume = std::clamp(value, 0.0f, 1.0f);
  if (source) alSourcef(source, AL_GAIN, volume);
}

void AudioSource::SetPitch(float value) {
  if (!std::isfinite(value)) return;
  pitch = std::clamp(value, kLowestPitch, kHighestPitch);
  if (source) alSourcef(source, AL_PITCH, pitch);
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  if (source) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetSpatial(bool value) {
  spatial = value;
  ApplySpace();
}

void AudioSource::SetPosition(glm::vec3 value) {
  // One test covers all three: a NaN or an infinity in any of them makes the sum non-finite.
  if (!std::isfinite(value.x + value.y + value.z)) return;
  position = value;
  // For a 2D source the position is only stored; SetSpatial(true) applies it later.
  if (source && spatial) {
    const glm::vec3 p = ToOpenAl(position);
    alSource3f(source, AL_POSITION, p.x, p.y, p.z);
  }
}

void AudioSource::SetMinDistance(float value) {
  if (!std::isfinite(value) || value < 0) return;
  minDistance = value;
  ApplySpace();
}

void AudioSource::SetMaxDistance(float value) {
  if (!std::isfinite(value) || value < 0) return;
  maxDistance = value;
  ApplySpace();
}

void AudioSource::ApplySpace() {
  if (!source) return;
  // A 2D source sits on the listener and does not fade with distance.
  alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
  const glm::vec3 p = spatial ? ToOpenAl(position) : glm::vec3(0);
  alSource3f(source, AL_POSITION, p.x, p.y, p.z);
  alSourcef(source, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
  alSourcef(source, AL_REFERENCE_DISTANCE, minDistance);
  // The maximum is never sent below the minimum: 10 and 5 go out as 10 and 10 while the field
  // keeps 5, so the two setters can be called in either order.
  alSourcef(source, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
}

void AudioSource::Play() {
  if (source && clip) alSourcePlay(source);
}

void AudioSource::Pause() {
  if (source) alSourcePause(source);
}

void AudioSource::Stop() {
  if (source) alSourceStop(source);
}

bool AudioSource::IsPlaying() const {
  if (!source) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // A paused source gives false too, as does one that has not started.
  return state == AL_PLAYING;
}

}  // namespace nimbrel
