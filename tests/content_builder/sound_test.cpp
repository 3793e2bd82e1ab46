/*
 * Tests sound from score text to encoded file: notes are parsed into beats and frequencies, then
 * one rendered note is levelled, encoded as WAV and MP3 and decoded again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content_builder/audio_file.h"
#include "content_builder/content_error.h"
#include "content_builder/sound_source.h"
#include "content_builder/source_value.h"
#include "content_builder/synth.h"

namespace nimbrel {
namespace {

using ::testing::HasSubstr;

// The text is pasted into JSON unescaped, so it must hold no quotes or backslashes.
std::vector<ScoreNote> Notes(const std::string& text) {
  return ParseNotes(SourceValue::Parse("{\"notes\": \"" + text + "\"}", "tune.music.json").Get("notes"));
}

TEST(Sound, NotesCarryTheirLengthAndVelocityOn) {
  const auto notes = Notes("A4/2 | C4+E4 r/0.5@0.3 A3");
  ASSERT_EQ(notes.size(), 4u);
  // A4/2 fills beats 0 to 2. C4+E4 gives no length, so it keeps 2 and ends at 4. The rest takes
  // half a beat at velocity 0.3 and has no frequencies; A3 inherits both values and starts at 4.5.
  // The bar line makes no note.
  const struct {
    float beat, beats, velocity;
    std::vector<float> frequencies;
  } expected[] = {
      {0, 2, 1, {440}}, {2, 2, 1, {261.63f, 329.63f}}, {4, 0.5f, 0.3f, {}}, {4.5f, 0.5f, 0.3f, {220}}};
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_FLOAT_EQ(notes[i].beat, expected[i].beat) << i;
    EXPECT_FLOAT_EQ(notes[i].beats, expected[i].beats) << i;
    EXPECT_FLOAT_EQ(notes[i].velocity, expected[i].velocity) << i;
    ASSERT_EQ(notes[i].frequencies.size(), expected[i].frequencies.size()) << i;
    for (size_t k = 0; k < notes[i].frequencies.size(); ++k)
      EXPECT_NEAR(notes[i].frequencies[k], expected[i].frequencies[k], 0.01f) << i;
  }
  for (const char* bad : {"H2", "C", "C4/", "C4/x", "C4@2", "C4@0.5/1"})
    EXPECT_THROW(Notes(bad), ContentError) << bad;
  try {
    Notes("C4 Q9");
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), HasSubstr("tune.music.json: notes: \"Q9\" is no pitch"));
  }
}

TEST(Sound, ANoteIsLevelledAndSurvivesBothFileKinds) {
  Instrument instrument;
  instrument.filter = {FilterType::LowPass, 2000, 1.5f, 1};
  instrument.unison = 3;
  instrument.spreadCents = 10;
  const int rate = 22050;
  AudioSamples audio{rate, 1, RenderNote(instrument, {330, 0.4f, 1, 0, 0}, rate, 1)};
  // The samples run on past the note's 0.4 seconds for the envelope's release.
  EXPECT_EQ(audio.samples.size(),
            static_cast<size_t>(std::ceil((0.4f + instrument.envelope.release) * rate)));
  Normalise(audio.samples, -6);
  float peak = 0;
  for (float s : audio.samples) peak = std::max(peak, std::fabs(s));
  // A level of -6 dB is a peak of about 0.501.
  EXPECT_NEAR(20 * std::log10(peak), -6, 0.01);

  const AudioSamples wav = DecodeAudio(EncodeWav(audio));
  EXPECT_EQ(wav.samples.size(), audio.samples.size());
  EXPECT_EQ(wav.sampleRate, rate);
  const std::vector<uint8_t> mp3 = EncodeMp3(audio, 0.6);
  // Encoding the same samples twice must give identical bytes.
  EXPECT_EQ(mp3, EncodeMp3(audio, 0.6));
  const AudioSamples decoded = DecodeAudio(mp3);
  EXPECT_EQ(decoded.sampleRate, rate);
  // The encoder adds a frame or two of padding, never loses the note.
  EXPECT_GE(decoded.samples.size(), audio.samples.size());
  // At 22050 Hz the allowance is 2205 samples, a tenth of a second.
  EXPECT_LT(decoded.samples.size(), audio.samples.size() + static_cast<size_t>(rate / 10));
}

}  // namespace
}  // namespace nimbrel
