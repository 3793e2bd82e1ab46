/*
 * Checks decoding, playback and mixing of sounds without any sound device. Encode writes a sine
 * tone to memory, AudioClip decodes it and an AudioSource plays it in an AudioSystem that runs on
 * game time. Tests either move that time on with Advance and ask whether the source still plays,
 * or take mixed samples with Render and measure each side through Listen.
 */
#include <sndfile.h>

#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine_log.h"

namespace nimbrel {
namespace {

constexpr int kRate = 48000;
constexpr float kToneHz = 440;

// A sound file made in memory, as a bundle would hold it.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  // One cursor for reading, writing and seeking, as in an ordinary file.
  sf_count_t position = 0;
};

// Gives the bytes of a finished sound file, or nothing when libsndfile cannot open the format for
// writing.
std::vector<uint8_t> Encode(int format, int channels, float seconds) {
  MemoryFile file;
  // libsndfile takes plain function pointers in a fixed order: length, seek, read, write, tell.
  // The lambdas therefore capture nothing and get the file through the last argument.
  SF_VIRTUAL_IO io{
      [](void* f) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(f)->bytes.size()); },
      [](sf_count_t offset, int whence, void* f) {
        auto* m = static_cast<MemoryFile*>(f);
        // An offset of -10 from the end of 100 bytes gives position 90.
        m->position = offset + (whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->bytes.size() : 0);
        return m->position;
      },
      [](void* to, sf_count_t count, void* f) {
        auto* m = static_cast<MemoryFile*>(f);
        // Reads no more than what is left: 50 bytes asked for at position 90 of 100 give 10. Past
        // the end the difference is negative and becomes 0.
        const sf_count_t taken =
            std::max<sf_count_t>(0, std::min<sf_count_t>(count, m->bytes.size() - m->position));
        std::memcpy(to, m->bytes.data() + m->position, taken);
        m->position += taken;
        return taken;
      },
      [](const void* from, sf_count_t count, void* f) {
        auto* m = static_cast<MemoryFile*>(f);
        // Grows only when the write passes the end, so going back to fill in a header keeps the
        // samples behind it.
        if (m->bytes.size() < static_cast<size_t>(m->position + count)) m->bytes.resize(m->position + count);
        std::memcpy(m->bytes.data() + m->position, from, count);
        m->position += count;
        return count;
      },
      [](void* f) { return static_cast<MemoryFile*>(f)->position; }};
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  EXPECT_TRUE(sound) << sf_strerror(nullptr);
  if (!sound) return {};
  const int frames = static_cast<int>(seconds * kRate);
  constexpr int kFramesPerWrite = 4096;  // one very long write is not safe
  std::vector<float> chunk(kFramesPerWrite * channels);
  for (int start = 0; start < frames; start += kFramesPerWrite) {
    // The last write is shorter: half a second is 24000 frames, five full chunks and 3520 more.
    const int count = std::min(kFramesPerWrite, frames - start);
    for (int i = 0; i < count; ++i) {
      // The phase counts from the start of the sound and not of the chunk, so the tone runs on
      // without a click between writes.
      const float value = 0.5f * std::sin(2 * std::numbers::pi_v<float> * kToneHz * (start + i) / kRate);
      // Channels are interleaved: in stereo, frame 3 fills places 6 and 7.
      for (int c = 0; c < channels; ++c) chunk[i * channels + c] = value;
    }
    sf_writef_float(sound, chunk.data(), count);
  }
  // Closing completes the file through the same callbacks, so the bytes are taken only afterwards.
  sf_close(sound);
  return file.bytes;
}

std::vector<uint8_t> Tone(float seconds) {
  return Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, seconds);
}

struct Levels {
  double left = 0, right = 0;
};

// Gives the root mean square of each side, a loudness that does not depend on where in the wave
// the measurement begins. Even samples are the left side, odd ones the right.
Levels Listen(AudioSystem& system, int frames) {
  const auto mixed = system.Render(frames);
  Levels levels;
  for (size_t i = 0; i + 1 < mixed.size(); i += 2) {
    levels.left += mixed[i] * mixed[i];
    levels.right += mixed[i + 1] * mixed[i + 1];
  }
  levels.left = std::sqrt(levels.left / frames);
  levels.right = std::sqrt(levels.right / frames);
  return levels;
}

// The tests never talk to the machine's sound server, which may or may not be there; OpenAL reads
// this before its first use.
void UseNoSoundServer() {
  ::setenv("ALSOFT_DRIVERS", "null", 1);
}

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    UseNoSoundServer();
    system = AudioSystem::OpenGameClock(kRate);
    ASSERT_EQ(system->Output(), AudioOutput::GameClock);
    // The listener stands at the origin and looks along +z with +y up, which puts +x on the right.
    system->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  }
  std::unique_ptr<AudioSystem> system;
};

TEST_F(Audio, DecodesEveryBundledFormatFromMemory) {
  const struct {
    const char* name;
    int format, channels;
  } cases[] = {
      {"Shot.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
      {"Music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2},
      {"FirstBloodMale1.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1},
  };
  for (const auto& c : cases) {
    // Each clip is 24000 frames long at this rate, so a wrong rate or channel count would also
    // show in the length.
    const auto clip = AudioClip::Decode(*system, Encode(c.format, c.channels, 0.5f), c.name);
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_EQ(clip->Channels(), c.channels) << c.name;
    EXPECT_EQ(clip->SampleRate(), kRate) << c.name;
    // Compressed formats may pad the end a little.
    EXPECT_NEAR(clip->Length(), 0.5f, 0.1f) << c.name;
  }
}

TEST_F(Audio, RefusesWhatIsNotASound) {
  const std::vector<uint8_t> garbage(1000, 0x5a);
  EXPECT_THROW(AudioClip::Decode(*system, garbage, "Broken.wav"), AudioDecodeError);
  EXPECT_THROW(AudioClip::Decode(*system, {}, "Empty.wav"), AudioDecodeError);
  auto truncated = Tone(0.5f);
  // Thirty bytes end inside the WAV header, before the first sample.
  truncated.resize(30);
  EXPECT_THROW(AudioClip::Decode(*system, truncated, "Cut.wav"), AudioDecodeError);
}

TEST_F(Audio, APositionalSoundIsHeardFromItsSide) {
  // OpenAL places only mono sounds in space, and Tone makes one channel.
  const auto clip = AudioClip::Decode(*system, Tone(1), "Engine.wav");
  AudioSource source(*system);
  source.SetClip(clip);
  source.SetLoop(true);
  source.SetSpatial(true);
  const struct {
    glm::vec3 position, listenerForward;
    bool louderOnTheRight;
  } cases[] = {
      {{5, 0, 0}, {0, 0, 1}, true},
      {{-5, 0, 0}, {0, 0, 1}, false},
      {{5, 0, 0}, {0, 0, -1}, false},  // the listener turned round
  };
  source.Play();
  for (const auto& c : cases) {
    system->SetListener({0, 0, 0}, c.listenerForward, {0, 1, 0});
    source.SetPosition(c.position);
    system->Render(kRate / 10);  // let the panning settle
    const Levels levels = Listen(*system, kRate / 10);
    if (c.louderOnTheRight) {
      // A factor of two keeps a slight imbalance from passing as a side.
      EXPECT_GT(levels.right, 2 * levels.left) << c.position.x;
    } else {
      EXPECT_GT(levels.left, 2 * levels.right) << c.position.x;
    }
  }
  // Position and listener stay as the last case left them, so equal sides show that both are now
  // ignored.
  source.SetSpatial(false);
  system->Render(kRate / 10);
  const Levels centred = Listen(*system, kRate / 10);
  // Without this, silence would pass the comparison of the sides.
  EXPECT_GT(centred.left, 0.05);
  EXPECT_NEAR(centred.left, centred.right, 0.1 * centred.left);
}

TEST_F(Audio, PositionalSoundFadesBeyondItsMinimumDistance) {
  const auto clip = AudioClip::Decode(*system, Tone(1), "Shot.wav");
  AudioSource source(*system);
  source.SetClip(clip);
  source.SetLoop(true);
  source.SetSpatial(true);
  source.SetMinDistance(2);
  source.Play();
  const auto levelAt = [&](float z) {
    source.SetPosition({0, 0, z});
    system->Render(kRate / 10);
    const Levels levels = Listen(*system, kRate / 10);
    return levels.left + levels.right;
  };
  // Distances 1 and 2 lie within the minimum and sound alike; at 20, ten times the minimum, less
  // than a fifth remains, but not silence.
  const double close = levelAt(1), edge = levelAt(2), far = levelAt(20);
  EXPECT_NEAR(close, edge, 0.05 * close);
  EXPECT_LT(far, 0.2 * edge);
  EXPECT_GT(far, 0);
}

TEST_F(Audio, ClipsPlayOnTheGameClock) {
  const auto clip = AudioClip::Decode(*system, Tone(0.5f), "Click.wav");
  AudioSource source(*system);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "nothing to play without a clip";
  source.SetClip(clip);
  source.Play();
  // Half of the clip's 0.5 seconds.
  system->Advance(0.25f);
  EXPECT_TRUE(source.IsPlaying());
  source.Pause();
  // Longer than the whole clip, yet a paused source uses up none of its time.
  system->Advance(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_LT(Listen(*system, kRate / 10).left, 1e-4);
  source.Play();  // resumes with a quarter second left
  system->Advance(0.2f);
  EXPECT_TRUE(source.IsPlaying());
  // 0.3 seconds since the pause ended is more than the 0.25 that were left.
  system->Advance(0.1f);
  EXPECT_FALSE(source.IsPlaying());

  source.SetPitch(2);  // twice as fast: over in a quarter second
  // Playing a finished source starts it from the beginning.
  source.Play();
  system->Advance(0.2f);
  EXPECT_TRUE(source.IsPlaying());
  system->Advance(0.1f);
  EXPECT_FALSE(source.IsPlaying());

  source.SetPitch(1);
  source.SetLoop(true);
  source.Play();
  // Twice the clip's length, so only the loop can keep it going.
  system->Advance(1);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, VolumeScalesTheSound) {
  const auto clip = AudioClip::Decode(*system, Tone(1), "Music.wav");
  AudioSource source(*system);
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
  // Rendered and thrown away before each measurement, so that a change of volume has settled.
  system->Render(kRate / 10);
  const double full = Listen(*system, kRate / 10).left;
  source.SetVolume(0.25f);
  system->Render(kRate / 10);
  EXPECT_NEAR(Listen(*system, kRate / 10).left, 0.25 * full, 0.05 * full);
  // A value that is not a number is ignored and the volume set before it stays.
  source.SetVolume(std::nanf(""));
  EXPECT_EQ(source.Volume(), 0.25f);
  source.SetVolume(0);
  system->Render(kRate / 10);
  EXPECT_LT(Listen(*system, kRate / 10).left, 1e-4);
}

TEST(AudioSystem, WithoutADeviceTheGameGoesOnAfterOneLine) {
  UseNoSoundServer();
  std::vector<std::string> lines;
  EngineLog::SetHook([&](LogSeverity, std::string_view text, std::string_view) { lines.emplace_back(text); });
  auto system = AudioSystem::Open({false, "no such sound device"});
  // The hook writes to a local vector, so it is removed as soon as the line in question has been
  // caught.
  EngineLog::SetHook({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("without sound"), std::string::npos);
  EXPECT_EQ(system->Output(), AudioOutput::GameClock);
  // Clips still end on game time, so whatever waits for one goes on.
  const auto clip = AudioClip::Decode(*system, Tone(0.5f), "Voice.wav");
  AudioSource source(*system);
  source.SetClip(clip);
  source.Play();
  system->Advance(0.25f);
  EXPECT_TRUE(source.IsPlaying());
  // 0.75 seconds in total, past the clip's end.
  system->Advance(0.5f);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace nimbrel
