// The music and voice-over players on a scene object, with real clips from served bundles and the sound
// mixed on the game clock.

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "assets/audio/music_player.h"
#include "assets/audio/voice_over_player.h"
#include "bundle_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/components/sound.h"

namespace nimbrel::testing {
namespace {

ResVoiceOverQueue Line(int id, int type, const std::string& track, VoiceOver::Priority priority,
                       bool pitch = false) {
  ResVoiceOverQueue line;
  line.hashID = id;
  line.hashType = type;
  line.trackName = track;
  line.priority = priority;
  line.enablePitchChange = pitch;
  return line;
}

class AudioTest : public BundleTest {
 protected:
  AudioTest() { Sound::SetSystem(audio.get()); }
  ~AudioTest() override { Sound::SetSystem(nullptr); }
  /// One frame of the game with its sound mixed.
  void Step() {
    Frame();
    audio->Advance(1.0f / 60);
  }
  template <class Condition>
  bool StepUntil(Condition condition) {
    return PollUntil([this] { Step(); }, condition);
  }
  /// Serves a bundle of the named clips, each of its length.
  void ServeClips(const std::string& bundle, const std::vector<std::pair<std::string, float>>& clips) {
    Entries entries;
    for (const auto& [name, seconds] : clips)
      entries.emplace_back("Assets/Prefabs/" + bundle + "/" + name, Wav(seconds));
    const std::string bytes = MakeBundle(entries);
    std::string lower = bundle;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    Serve(lower, bytes);
    bundlesServed.emplace_back(lower, bytes);
  }
  /// The manifest names the server's address, known once it listens.
  void StartServing() {
    server.Start();
    std::vector<std::string> entries;
    for (const auto& [name, bytes] : bundlesServed) entries.push_back(Entry(name, name, bytes));
    Publish(entries);
  }
  std::vector<std::pair<std::string, std::string>> bundlesServed;
};

// The game's one voice-over bundle is made once per process, so one test covers the player.
TEST_F(AudioTest, VoiceLinesPlayInTurnWithoutDuplicatesAndHighOnesDuckTheLow) {
  ServeClips("VoiceOver", {{"One.wav", 0.2f},
                           {"Two.wav", 0.2f},
                           {"Three.wav", 0.2f},
                           {"Busy.wav", 5.0f},
                           {"Next.wav", 0.2f},
                           {"Low.wav", 3.0f},
                           {"High.wav", 1.0f}});
  StartServing();
  auto& player = scene.CreateObject("Camera").AddComponent<VoiceOverPlayer>();
  AudioSourceComponent& low = *player.VoiceOverAudioSourceLowPriority;
  AudioSourceComponent& high = *player.VoiceOverAudioSourceHighPriority;

  // Lines queued while the bundle is still on its way are each played, in turn.
  player.QueueClip(Line(1, 1, "One.wav", VoiceOver::Priority::Low));
  player.QueueClip(Line(2, 2, "Two.wav", VoiceOver::Priority::Low));
  player.QueueClip(Line(3, 3, "Three.wav", VoiceOver::Priority::Low));
  std::vector<std::string> played;
  ASSERT_TRUE(StepUntil([&] {
    const auto& clip = low.Clip();
    if (clip && (played.empty() || played.back() != clip->Name())) played.push_back(clip->Name());
    return played.size() == 3 && !low.IsPlaying();
  }));
  EXPECT_EQ(played, (std::vector<std::string>{"One", "Two", "Three"}));

  // A waiting line of the same announcement or kind is dropped; the line that plays is not compared.
  player.QueueClip(Line(1, 1, "Busy.wav", VoiceOver::Priority::High));
  ASSERT_TRUE(StepUntil([&] { return high.IsPlaying(); }));
  const struct {
    ResVoiceOverQueue line;
    bool dropped;
    const char* why;
  } cases[] = {
      {Line(1, 1, "Busy.wav", VoiceOver::Priority::High), false, "the line that plays has left the queue"},
      {Line(1, 9, "Next.wav", VoiceOver::Priority::High), true, "Not Playing DuplicatedNameNext.wav"},
      {Line(7, 1, "Next.wav", VoiceOver::Priority::High), true, "Not Playing DuplicatedTypesNext.wav"},
      {Line(8, 8, "Next.wav", VoiceOver::Priority::High), false, "another announcement of another kind"},
      {Line(9, 9, "Next.wav", static_cast<VoiceOver::Priority>(2)), true, "an unknown priority"},
  };
  for (const auto& c : cases) {
    const size_t before = player.ClipsDataHighPriority.size() + player.ClipsDataLowPriority.size();
    player.QueueClip(c.line);
    const size_t after = player.ClipsDataHighPriority.size() + player.ClipsDataLowPriority.size();
    EXPECT_EQ(after, c.dropped ? before : before + 1) << c.why;
    if (c.dropped && std::string(c.why).starts_with("Not")) {
      EXPECT_TRUE(Logged(c.why)) << c.why;
    }
  }
  ASSERT_TRUE(StepUntil([&] { return player.ClipsDataHighPriority.empty() && !high.IsPlaying(); }));

  // A low line may change its pitch; a high line ducks it and keeps its own.
  player.QueueClip(Line(20, 20, "Low.wav", VoiceOver::Priority::Low, true));
  ASSERT_TRUE(StepUntil([&] { return low.IsPlaying() && low.Clip()->Name() == "Low"; }));
  EXPECT_GE(low.Pitch(), 0.9f);
  EXPECT_LE(low.Pitch(), 1.1f);
  EXPECT_FLOAT_EQ(low.Volume(), 1.0f) << "no high line plays";
  player.QueueClip(Line(21, 21, "High.wav", VoiceOver::Priority::High, true));
  ASSERT_TRUE(StepUntil([&] { return high.IsPlaying() && high.Clip()->Name() == "High"; }));
  EXPECT_FLOAT_EQ(low.Volume(), 0.1f);
  EXPECT_FLOAT_EQ(high.Pitch(), 1.0f);
  EXPECT_TRUE(low.IsPlaying()) << "the low line goes on, ducked";
}

TEST_F(AudioTest, AVoiceLineWhoseBundleNeverCameDoesNotSilenceItsQueueAfterTheRestart) {
  const std::string bundle = MakeBundle(
      {{"Assets/Prefabs/VoiceOver/Lost.wav", Wav(0.2f)}, {"Assets/Prefabs/VoiceOver/After.wav", Wav(0.2f)}});
  // The download fails until the game has restarted.
  auto withheld = std::make_shared<std::atomic<bool>>(true);
  (*server).Get("/voiceover", [withheld, bundle](const httplib::Request&, httplib::Response& response) {
    if (*withheld) {
      response.status = 404;
    } else {
      response.set_content(bundle, "application/octet-stream");
    }
  });
  server.Start();
  Publish({Entry("voiceover", "voiceover", bundle)});
  auto& player = scene.CreateObject("Camera").AddComponent<VoiceOverPlayer>();
  AudioSourceComponent& low = *player.VoiceOverAudioSourceLowPriority;
  AudioSourceComponent& high = *player.VoiceOverAudioSourceHighPriority;
  player.QueueClip(Line(1, 1, "Lost.wav", VoiceOver::Priority::Low));
  player.QueueClip(Line(2, 2, "Lost.wav", VoiceOver::Priority::High));
  ASSERT_TRUE(StepUntil([&] { return !restarts.empty(); })) << "the download gives up and asks for a restart";
  // The restart stops every task on the host, the loads that wait for the bundle with them.
  *withheld = false;
  host->StopAllTasks();
  Step();

  for (const auto priority : {VoiceOver::Priority::Low, VoiceOver::Priority::High}) {
    AudioSourceComponent& source = priority == VoiceOver::Priority::Low ? low : high;
    player.QueueClip(Line(3, 3, "After.wav", priority));
    EXPECT_TRUE(StepUntil([&] { return source.IsPlaying() && source.Clip()->Name() == "After"; }))
        << (priority == VoiceOver::Priority::Low ? "low" : "high");
  }
}

TEST_F(AudioTest, AShuffleCyclesItsTracksWithThePauseBetweenThem) {
  ServeClips("TrackA", {{"TrackA.wav", 1.0f}});
  ServeClips("TrackB", {{"TrackB.wav", 2.0f}});
  StartServing();
  auto& player = scene.CreateObject("Camera").AddComponent<MusicPlayer>();
  auto music = std::make_shared<MusicClass>();
  music->TimeBetweenTracksInSeconds = 1;
  player.ShuffleMusic({"TrackA.wav", "TrackB.wav", "Missing.wav"}, music);

  // The track that cannot be had is left out; the two others play in turn, each followed by the pause.
  struct Start {
    std::string track;
    float at;
  };
  std::vector<Start> starts;
  ASSERT_TRUE(StepUntil([&] {
    const auto& clip = player.MusicAudioSource->Clip();
    if (clip && player.MusicAudioSource->IsPlaying() &&
        (starts.empty() || starts.back().track != clip->Name()))
      starts.push_back({clip->Name(), scene.GetClock().Time()});
    return starts.size() == 3;
  }));
  EXPECT_EQ(player.ShuffleList.size(), 2u);
  for (const char* track : {"TrackA.wav", "TrackB.wav"}) {
    const auto bundle = AssetLoader::Bundles().Get(track);
    EXPECT_TRUE(bundle->LoadedAssets().empty()) << track << ": the shuffle alone holds its tracks";
    EXPECT_FALSE(bundle->DefaultAsset()) << track;
  }
  EXPECT_EQ(starts[2].track, starts[0].track) << "after the last track, the first again";
  const float first = starts[0].track == "TrackA" ? 1.0f : 2.0f;
  EXPECT_NEAR(starts[1].at - starts[0].at, first + 1.0f, 0.1f);
  EXPECT_FALSE(player.MusicAudioSource->Loop());
}

TEST_F(AudioTest, ANewShuffleTakesOverFromTheOneBefore) {
  ServeClips("Slow", {{"Slow.wav", 0.5f}});
  ServeClips("Calm", {{"Calm.wav", 0.5f}});
  StartServing();
  auto& player = scene.CreateObject("Camera").AddComponent<MusicPlayer>();
  player.ShuffleMusic({"Slow.wav"}, nullptr);
  player.ShuffleMusic({"Calm.wav"}, nullptr);
  ASSERT_TRUE(StepUntil([&] { return player.MusicAudioSource->IsPlaying(); }));
  // Long enough for the earlier shuffle's load and next track, had they survived.
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    ASSERT_EQ(player.MusicAudioSource->Clip()->Name(), "Calm");
  }
  EXPECT_EQ(player.ShuffleList.size(), 1u);

  player.StopMusic();
  EXPECT_FALSE(player.MusicAudioSource->IsPlaying());
  for (int frame = 0; frame < 120; ++frame) Step();
  EXPECT_FALSE(player.MusicAudioSource->IsPlaying()) << "a stop cancels the next track";
}

// A piece the server plays loops in the middle of a shuffle until the shuffle's next track comes,
// which then goes on through the list; a piece that could not be loaded changes nothing.
TEST_F(AudioTest, APiecePlayedLoopsUntilTheShufflesNextTrackAndAMissingOneChangesNothing) {
  ServeClips("Slow", {{"Slow.wav", 0.5f}});
  ServeClips("Fight", {{"Fight.wav", 0.5f}});
  StartServing();
  auto& player = scene.CreateObject("Camera").AddComponent<MusicPlayer>();
  std::shared_ptr<AudioClip> fight;
  AssetLoader::Load<AudioClip>("Fight.wav", "Fight.wav",
                               [&](std::shared_ptr<AudioClip> clip) { fight = clip; });
  ASSERT_TRUE(StepUntil([&] { return fight != nullptr; }));
  auto music = std::make_shared<MusicClass>();
  music->TimeBetweenTracksInSeconds = 2;
  player.ShuffleMusic({"Slow.wav"}, music);
  ASSERT_TRUE(StepUntil([&] { return player.MusicAudioSource->IsPlaying(); }));
  const float shuffleStarted = scene.GetClock().Time();

  player.PlayMusic(fight);
  EXPECT_EQ(player.ShuffleList.size(), 1u) << "the shuffle keeps its list";
  EXPECT_TRUE(player.MusicAudioSource->Loop());
  player.PlayMusic(nullptr);
  EXPECT_EQ(player.MusicAudioSource->Clip(), fight) << "a piece that could not be had leaves the music";
  EXPECT_TRUE(player.MusicAudioSource->IsPlaying());

  ASSERT_TRUE(StepUntil([&] { return player.MusicAudioSource->Clip()->Name() == "Slow"; }));
  EXPECT_NEAR(scene.GetClock().Time() - shuffleStarted, 2.5f, 0.1f) << "the shuffle's own next track";
  EXPECT_FALSE(player.MusicAudioSource->Loop()) << "and the list goes on, not looped";
}

}  // namespace
}  // namespace nimbrel::testing
