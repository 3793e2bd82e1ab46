/*
 * Plays spoken lines from two queues, one of low and one of high priority, each with its own audio
 * source and loading marker, so that a line of each can sound at once. QueueClip refuses
 * duplicates and appends the rest. On each frame PlayNext may take one line from each queue and
 * ask for its clip, and Play starts the clip when it arrives. The queues affect each other only in
 * volume: a low line is turned down for a high one.
 */
#include "assets/audio/voice_over_player.h"

#include <algorithm>

#include "assets/asset_loader.h"
#include "foundation/config/game_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/random.h"

namespace nimbrel {
namespace {

constexpr const char* kBundle = "VoiceOver";

// Never null: without a game configuration, or without its voice-over part, the default rules
// apply.
std::shared_ptr<VoiceOverClass> Rules() {
  const auto game = ConfigProvider::GetGameConfig();
  return game && game->VoiceOver ? game->VoiceOver : std::make_shared<VoiceOverClass>();
}

float EffectsVolume() {
  return std::clamp(ConfigProvider::GetUserConfig()->SettingSFXVolume, 0.0f, 1.0f);
}

}  // namespace

void VoiceOverPlayer::OnCreate() {
  VoiceOverAudioSourceLowPriority = Ref<AudioSourceComponent>(&Object().AddComponent<AudioSourceComponent>());
  VoiceOverAudioSourceHighPriority =
      Ref<AudioSourceComponent>(&Object().AddComponent<AudioSourceComponent>());
}

void VoiceOverPlayer::QueueClip(const ResVoiceOverQueue& clipData) {
  switch (clipData.priority) {
    case VoiceOver::Priority::Low:
      if (!CheckForDuplicatedLowPriority(clipData)) ClipsDataLowPriority.push_back(clipData);
      break;
    case VoiceOver::Priority::High:
      if (!CheckForDuplicatedHighPriority(clipData)) ClipsDataHighPriority.push_back(clipData);
      break;
    // A record of any other priority is dropped without a log line.
    default:
      break;
  }
}

bool VoiceOverPlayer::CheckForDuplicatedHighPriority(const ResVoiceOverQueue& clipData) {
  return IsDuplicated(ClipsDataHighPriority, clipData, true);
}

bool VoiceOverPlayer::CheckForDuplicatedLowPriority(const ResVoiceOverQueue& clipData) {
  return IsDuplicated(ClipsDataLowPriority, clipData, false);
}

// Compares only with lines still waiting. A line already taken out to load or play is no longer in
// the queue, so the same one can be queued again while it sounds.
bool VoiceOverPlayer::IsDuplicated(const std::deque<ResVoiceOverQueue>& queue,
                                   const ResVoiceOverQueue& clipData, bool warn) {
  const auto rules = Rules();
  for (const ResVoiceOverQueue& waiting : queue) {
    const char* reason = nullptr;
    // The two rules work separately: with duplicate names allowed and duplicate types not, a line
    // of the same name and type is still refused, by its type.
    if (!rules->EnableDuplicatedNames && waiting.hashID == clipData.hashID) {
      reason = "Not Playing DuplicatedName";
    } else if (!rules->EnableDuplicatedTypes && waiting.hashType == clipData.hashType) {
      reason = "Not Playing DuplicatedTypes";
    }
    if (!reason) continue;
    if (warn) {
      Log.w(reason, clipData.trackName);
    } else {
      Log.d(reason, clipData.trackName);
    }
    return true;
  }
  return false;
}

void VoiceOverPlayer::OnUpdate() {
  PlayNext(Queue::Low);
  PlayNext(Queue::High);
}

void VoiceOverPlayer::PlayNext(Queue which) {
  const bool low = which == Queue::Low;
  AudioSourceComponent* source =
      (low ? VoiceOverAudioSourceLowPriority : VoiceOverAudioSourceHighPriority).Get();
  std::deque<ResVoiceOverQueue>& queue = low ? ClipsDataLowPriority : ClipsDataHighPriority;
  // A weak pointer, so the marker also expires when the loader drops the callback without calling
  // it, and a lost load cannot block the queue.
  std::weak_ptr<Waiting>& loading = low ? lowLoading : highLoading;
  // At most one line per queue is loading or sounding; the others wait for a later frame.
  if (!source || !loading.expired() || source->IsPlaying() || queue.empty()) return;
  // Copied, because pop_front destroys the element.
  const ResVoiceOverQueue next = queue.front();
  queue.pop_front();
  auto waiting = std::make_shared<Waiting>();
  // Set before Load, because a clip at hand completes inside that call and Play then clears the
  // marker.
  loading = waiting;
  Ref<VoiceOverPlayer> self(this);
  try {
    AssetLoader::Load<AudioClip>(kBundle, next.trackName,
                                 // `waiting` goes when the loader lets go of this completion.
                                 [self, which, next, waiting](std::shared_ptr<AudioClip> clip) {
                                   if (VoiceOverPlayer* player = self.Get())
                                     player->Play(which, next, std::move(clip));
                                 });
  } catch (const std::exception& problem) {
    // Without the bundle the line is lost, and the queue moves on.
    Log.w("The voice line ", next.trackName, " cannot be had: ", problem.what());
  }
}

void VoiceOverPlayer::Play(Queue which, const ResVoiceOverQueue& clipData, std::shared_ptr<AudioClip> clip) {
  // The marker is cleared ahead of every early return, so that the queue opens again even when
  // there is no clip or source.
  const bool low = which == Queue::Low;
  (low ? lowLoading : highLoading).reset();
  AudioSourceComponent* lowSource = VoiceOverAudioSourceLowPriority.Get();
  AudioSourceComponent* highSource = VoiceOverAudioSourceHighPriority.Get();
  // A clip that could not be had plays nothing; the queue moves on at the next frame.
  if (!clip) return;
  const auto rules = Rules();
  if (low) {
    if (!lowSource) return;
    lowSource->SetClip(std::move(clip));
    const bool ducked = highSource && highSource->IsPlaying();
    // Chosen once, as the line starts. A high line that starts later turns it down from its own
    // branch below.
    lowSource->SetVolume(ducked ? rules->VoiceOverLowPriorityVolume : EffectsVolume());
    const bool pitched = clipData.enablePitchChange && rules->ChangePitchWhilePlaying;
    // Set for each low line, since the source would otherwise keep the pitch of the line before.
    // High lines are not changed in pitch.
    lowSource->SetPitch(pitched ? Random::Shared().Range(rules->PitchMin, rules->PitchMax) : 1.0f);
    lowSource->SetLoop(false);
    lowSource->Play();
    return;
  }
  if (!highSource) return;
  highSource->SetClip(std::move(clip));
  highSource->SetVolume(EffectsVolume());
  // Turns down a low line that is already sounding. If none is, this has no lasting effect, as the
  // next low line sets its own volume.
  if (lowSource) lowSource->SetVolume(rules->VoiceOverLowPriorityVolume);
  highSource->SetLoop(false);
  highSource->Play();
}

}  // namespace nimbrel
