/*
 * Plays a component's sound through the one audio output that Sound::SetSystem registers. The
 * component's fields hold the settings: setters store a value and pass it on if the main source
 * exists, and Configure copies most of them into a source made later. Beside the main source
 * stands a pool of one-shot voices, reused once they fall silent. Enabling enters the component in
 * the scene's live list, which Sound::Follow walks to move spatial sounds with their objects;
 * disabling takes it out and stops them.
 */
#include "platform/components/audio_source_component.h"

#include <algorithm>
#include <cmath>

#include "platform/components/live_components.h"
#include "platform/components/sound.h"
#include "platform/core/engine_log.h"
#include "platform/scene/scene.h"

namespace nimbrel {

// ---- The sound output.

namespace {

AudioSystem*& CurrentSystem() {
  static AudioSystem* system = nullptr;
  return system;
}

}  // namespace

void Sound::SetSystem(AudioSystem* system) {
  CurrentSystem() = system;
}

AudioSystem* Sound::System() {
  return CurrentSystem();
}

void Sound::Follow(Scene& scene) {
  AudioSystem* system = CurrentSystem();
  if (!system) return;
  LiveComponents& live = scene.Service<LiveComponents>();
  // Only the first listener in the list counts; with none, no placement is sent, but the sources
  // still move.
  if (const AudioListener* listener = live.listeners.First()) {
    const SceneObject& object = listener->Object();
    system->SetListener(object.Position(), object.Forward(), object.Up());
  }
  for (AudioSourceComponent* source : live.sounds.Items()) source->Follow();
}

// ---- Sources.

AudioSource* AudioSourceComponent::Source() {
  // Tried again on each call while there is no output, so a component created before SetSystem
  // gets its source at a later Play. The clip is set here because Configure leaves it out.
  if (!source) {
    AudioSystem* system = Sound::System();
    if (!system) return nullptr;
    source = std::make_unique<AudioSource>(*system);
    Configure(*source, volume);
    source->SetClip(clip);
  }
  return source.get();
}

void AudioSourceComponent::Configure(AudioSource& target, float gain) const {
  target.SetVolume(gain);
  target.SetPitch(pitch);
  target.SetSpatial(spatial);
  target.SetMinDistance(minDistance);
  target.SetMaxDistance(maxDistance);
  target.SetPosition(Object().Position());
}

void AudioSourceComponent::SetClip(std::shared_ptr<AudioClip> value) {
  clip = std::move(value);
  if (source) source->SetClip(clip);
}

void AudioSourceComponent::SetVolume(float value) {
  // A NaN or infinite value keeps the old volume, and 1.7 becomes 1. Only the main source is told:
  // one-shots keep the gain they started with.
  if (!std::isfinite(value)) return;
  volume = std::clamp(value, 0.0f, 1.0f);
  if (source) source->SetVolume(volume);
}

void AudioSourceComponent::SetPitch(float value) {
  if (!std::isfinite(value)) return;
  pitch = std::clamp(value, AudioSource::kLowestPitch, AudioSource::kHighestPitch);
  if (source) source->SetPitch(pitch);
}

void AudioSourceComponent::SetLoop(bool value) {
  loop = value;
  if (source) source->SetLoop(loop);
}

void AudioSourceComponent::SetSpatial(bool value) {
  spatial = value;
  if (source) source->SetSpatial(spatial);
}

void AudioSourceComponent::SetMinDistance(float value) {
  if (!std::isfinite(value) || value < 0) return;
  minDistance = value;
  if (source) source->SetMinDistance(minDistance);
}

void AudioSourceComponent::SetMaxDistance(float value) {
  if (!std::isfinite(value) || value < 0) return;
  maxDistance = value;
  if (source) source->SetMaxDistance(maxDistance);
}

void AudioSourceComponent::Play() {
  if (!IsActiveAndEnabled()) {
    EngineLog::Warning("A disabled audio source cannot play: " + Name());
    return;
  }
  AudioSource* playing = Source();
  if (!playing) return;
  // Configure does not carry the loop flag, so a source made after SetLoop learns it here.
  playing->SetLoop(loop);
  playing->SetPosition(Object().Position());
  playing->Play();
}

void AudioSourceComponent::Pause() {
  if (source) source->Pause();
}

void AudioSourceComponent::Stop() {
  if (source) source->Stop();
  for (Voice& voice : oneShots) voice.source->Stop();
}

bool AudioSourceComponent::IsPlaying() const {
  return source && source->IsPlaying();
}

void AudioSourceComponent::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!IsActiveAndEnabled()) {
    EngineLog::Warning("A disabled audio source cannot play: " + Name());
    return;
  }
  AudioSystem* system = Sound::System();
  if (!system) return;
  Voice* voice = nullptr;
  // A silent voice is taken first, then a new one while the pool is below kMostOneShots, and only
  // then a sounding one.
  for (Voice& each : oneShots) {
    if (!each.source->IsPlaying()) {
      voice = &each;
      break;
    }
  }
  if (!voice && static_cast<int>(oneShots.size()) < kMostOneShots) {
    oneShots.push_back({std::make_unique<AudioSource>(*system)});
    voice = &oneShots.back();
  }
  if (!voice) {
    // Start numbers tell the oldest: with 1 to 8 sounding, the ninth one-shot takes the voice
    // numbered 1 and renumbers it 9, so the next would take 2.
    voice = &*std::min_element(oneShots.begin(), oneShots.end(),
                               [](const Voice& a, const Voice& b) { return a.started < b.started; });
  }
  // A scale that is not finite counts as 1 and a negative one as 0. It may exceed 1: volume 0.5
  // with scale 1.5 gives a gain of 0.75.
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
  voice->started = ++oneShotsStarted;
  voice->source->SetClip(std::move(oneShot));
  Configure(*voice->source, volume * scale);
  voice->source->SetLoop(false);
  voice->source->Play();
}

void AudioSourceComponent::Follow() {
  if (!spatial) return;
  const glm::vec3 position = Object().Position();
  if (source) source->SetPosition(position);
  for (Voice& voice : oneShots) voice.source->SetPosition(position);
}

void AudioSourceComponent::OnCreate() {
  Source();
}

void AudioSourceComponent::OnEnable() {
  GetScene().Service<LiveComponents>().sounds.Add(this);
  // Applies at every enabling, not just the first.
  if (playOnAwake) Play();
}

void AudioSourceComponent::OnDisable() {
  GetScene().Service<LiveComponents>().sounds.Remove(this);
  Stop();
}

void AudioSourceComponent::OnDestroyed() {
  oneShots.clear();
  source.reset();
}

// ---- The listener.

void AudioListener::OnEnable() {
  GetScene().Service<LiveComponents>().listeners.Add(this);
}

void AudioListener::OnDisable() {
  GetScene().Service<LiveComponents>().listeners.Remove(this);
}

}  // namespace nimbrel
