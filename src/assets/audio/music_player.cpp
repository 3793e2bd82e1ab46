/*
 * Plays music and one-shot sounds through two audio sources that it adds to its own object on
 * creation, so that an effect does not cut the music. A shuffle asks for its tracks in a random
 * order, gathers them as they arrive and starts once every request has been answered, with or
 * without a clip. From then on each track schedules the next one under a fixed name, by which a
 * new shuffle cancels it. A generation number tells late loads of an earlier shuffle from those of
 * the current one.
 */
#include "assets/audio/music_player.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

#include "assets/asset_loader.h"
#include "foundation/config/game_config.h"
#include "platform/audio/audio_clip.h"

namespace nimbrel {
namespace {

constexpr const char* kNextTrack = "PlayNextMusicTrack";

float Clamped(float volume) {
  return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void MusicPlayer::OnCreate() {
  rnd.seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  MusicAudioSource = Ref<AudioSourceComponent>(&Object().AddComponent<AudioSourceComponent>());
  SoundEffectsAudioSource = Ref<AudioSourceComponent>(&Object().AddComponent<AudioSourceComponent>());
}

float MusicPlayer::MusicVolume() {
  return Clamped(ConfigProvider::GetUserConfig()->SettingMusicVolume);
}

float MusicPlayer::EffectsVolume() {
  return Clamped(ConfigProvider::GetUserConfig()->SettingSFXVolume);
}

void MusicPlayer::PlayMusic(std::shared_ptr<AudioClip> clip) {
  if (!clip) {
    Log.w("A piece of music that could not be loaded leaves the music as it is");
    return;
  }
  if (!MusicAudioSource) {
    Log.w("MusicAudioSource is null");
    return;
  }
  MusicAudioSource->SetClip(std::move(clip));
  MusicAudioSource->SetVolume(MusicVolume());
  MusicAudioSource->SetLoop(true);
  MusicAudioSource->Play();
}

void MusicPlayer::ShuffleMusic(const std::vector<std::string>& clips, std::shared_ptr<MusicClass> music) {
  // Never left null, because PlayNextMusicTrack reads the pause from it unchecked.
  config = music ? std::move(music) : std::make_shared<MusicClass>();
  ShuffleList.clear();
  // The earlier shuffle ends here: its pending next track and its loads still running are dropped.
  CancelInvoke(kNextTrack);
  const uint64_t generation = ++shuffleGeneration;

  std::vector<std::pair<uint32_t, std::string>> keyed;
  keyed.reserve(clips.size());
  std::uniform_int_distribution<uint32_t> key(0, INT32_MAX);
  for (const std::string& name : clips) keyed.emplace_back(key(rnd), name);
  // Sorting by random keys makes the shuffle; tracks that draw equal keys keep their given order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  // The count is shared by all the callbacks and lives as long as the last of them. An empty list
  // asks for nothing, so no track starts.
  auto arrived = std::make_shared<size_t>(0);
  const size_t expected = keyed.size();
  Ref<MusicPlayer> self(this);
  for (const auto& entry : keyed) {
    const std::string& name = entry.second;
    auto arrive = [self, generation, arrived, expected, name](std::shared_ptr<AudioClip> clip) {
      MusicPlayer* player = self.Get();
      // The player may have been destroyed, or a newer shuffle begun, while the track was loading.
      if (!player || player->shuffleGeneration != generation) return;
      player->Log.d("Music ", name, " Loaded and added to play list");
      // A track that cannot be had is left out, so that the cycle neither stalls nor fails on it.
      if (clip) player->ShuffleList.push_back(std::move(clip));
      // Failed tracks count too: of three tracks with one missing, play starts at the third answer
      // with a list of two.
      if (++*arrived == expected) player->PlayNextMusicTrack();
    };
    try {
      // The list holds the tracks: once the hangar's camera goes, so does its music.
      AssetLoader::LoadUnkept<AudioClip>(name, name, arrive);
    } catch (const std::exception& problem) {
      Log.w("Music ", name, " cannot be had: ", problem.what());
      // After a throw the missing track is counted here by hand, or the count would stay short of
      // the expected number and the music would not start.
      arrive(nullptr);
    }
  }
}

void MusicPlayer::PlayNextMusicTrack() {
  if (ShuffleList.empty()) return;
  // Starts at -1, so the first track played is at 0. In a list of three, 2 becomes 3, which is
  // past the last index and wraps to 0. A new shuffle goes on from the old place.
  ++currentClipIndex;
  if (currentClipIndex > static_cast<int32_t>(ShuffleList.size()) - 1) currentClipIndex = 0;
  if (!MusicAudioSource) {
    Log.w("MusicAudioSource is null");
    return;
  }
  const std::shared_ptr<AudioClip>& clip = ShuffleList[static_cast<size_t>(currentClipIndex)];
  MusicAudioSource->SetClip(clip);
  MusicAudioSource->SetVolume(MusicVolume());
  MusicAudioSource->SetLoop(false);
  MusicAudioSource->Play();
  // A track of 180 seconds with a pause of 5 brings the next one after 185 seconds, counted from
  // the start of this one.
  const float wait = clip->Length() + static_cast<float>(config->TimeBetweenTracksInSeconds);
  Log.d("Playing next music in ", wait, " Seconds");
  Invoke(kNextTrack, wait, [this] { PlayNextMusicTrack(); });
}

void MusicPlayer::StopMusic() {
  // Comes before the check of the source, so that the shuffle ends even when the source is gone.
  CancelInvoke();
  if (!MusicAudioSource) {
    Log.w("MusicAudioSource is null");
    return;
  }
  MusicAudioSource->Stop();
}

void MusicPlayer::PlaySoundEffect(std::shared_ptr<AudioClip> clip) {
  if (!SoundEffectsAudioSource) {
    Log.w("SoundEffectsAudioSource is null");
    return;
  }
  // With a single source for effects, a new one takes the place of the one before.
  SoundEffectsAudioSource->SetClip(std::move(clip));
  SoundEffectsAudioSource->SetVolume(EffectsVolume());
  SoundEffectsAudioSource->SetLoop(false);
  SoundEffectsAudioSource->Play();
}

void MusicPlayer::StopSoundEffect() {
  if (SoundEffectsAudioSource) SoundEffectsAudioSource->Stop();
}

}  // namespace nimbrel
