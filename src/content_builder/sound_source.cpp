/*
 * Turns the JSON shared by effects and scores into synthesiser settings, echo settings and timed
 * notes. The readers start from the default values of the structs they fill and overwrite what the
 * source gives, refusing unknown members and values out of range. Note text is split into words,
 * with a running beat position and a length and velocity that carry over from word to word; its
 * pitches go through the same name-to-frequency conversion that effects use. Errors are thrown at
 * the JSON value concerned, so a returned result is complete.
 */
#include "content_builder/sound_source.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "content_builder/source_value.h"

namespace nimbrel {
namespace {

constexpr float kShortestTime = 0.0005f;  // seconds: an envelope stage of zero would click
constexpr double kLongestStage = 20;
constexpr int kMaxUnison = 9;
// The reference for pitches: MIDI note 69 is A4 at 440 Hz, and other notes are counted in
// semitones from it.
constexpr float kA4 = 440;
constexpr int kA4Midi = 69;

// Names must match exactly, in lower case. Fail never returns, so no value is needed after it.
Wave ReadWave(const SourceValue& value) {
  const std::string name = value.Text();
  if (name == "sine") return Wave::Sine;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "square") return Wave::Square;
  if (name == "pulse") return Wave::Pulse;
  if (name == "noise") return Wave::Noise;
  value.Fail("a wave is sine, triangle, saw, square, pulse or noise");
}

FilterType ReadFilterType(const SourceValue& value) {
  const std::string name = value.Text();
  if (name == "lowpass") return FilterType::LowPass;
  if (name == "highpass") return FilterType::HighPass;
  if (name == "bandpass") return FilterType::BandPass;
  value.Fail("a filter is lowpass, highpass or bandpass");
}

// Accepts 0 but raises it to the shortest time, so a source may write 0 for "at once". The
// fallback is raised in the same way.
float Seconds(const SourceValue& value, std::string_view key, float fallback) {
  return std::max(kShortestTime, static_cast<float>(value.Number(key, fallback, 0, kLongestStage)));
}

}  // namespace

// "wave" is required; other members left out keep their defaults. A nested object can have
// required members of its own: a filter needs its type, a pitch drop its semitones, a vibrato its
// rate and cents.
Instrument ReadInstrument(const SourceValue& value) {
  value.OnlyKeys({"wave", "pulseWidth", "unison", "spread", "noise", "gain", "envelope", "filter",
                  "pitchDrop", "vibrato"});
  Instrument instrument;
  instrument.wave = ReadWave(value.Get("wave"));
  instrument.pulseWidth = static_cast<float>(value.Number("pulseWidth", 0.5, 0.01, 0.99));
  instrument.unison = value.Int("unison", 1, 1, kMaxUnison);
  instrument.spreadCents = static_cast<float>(value.Number("spread", 0, 0, 100));
  instrument.noise = static_cast<float>(value.Number("noise", 0, 0, 1));
  instrument.gain = static_cast<float>(value.Number("gain", 1, 0, 4));
  if (const auto envelope = value.Find("envelope")) {
    envelope->OnlyKeys({"attack", "decay", "sustain", "release"});
    // A reference into the instrument, so these assignments change it directly. The current value
    // serves as the fallback, which lets a source give one stage and keep the rest.
    Envelope& e = instrument.envelope;
    e.attack = Seconds(*envelope, "attack", e.attack);
    e.decay = Seconds(*envelope, "decay", e.decay);
    e.sustain = static_cast<float>(envelope->Number("sustain", e.sustain, 0, 1));
    e.release = Seconds(*envelope, "release", e.release);
  }
  if (const auto filter = value.Find("filter")) {
    filter->OnlyKeys({"type", "cutoff", "resonance", "envelope"});
    Filter& f = instrument.filter;
    f.type = ReadFilterType(filter->Get("type"));
    f.cutoff = static_cast<float>(filter->Number("cutoff", f.cutoff, 20, 20000));
    f.resonance = static_cast<float>(filter->Number("resonance", f.resonance, 0.5, 20));
    f.envelope = static_cast<float>(filter->Number("envelope", f.envelope, -8, 8));
  }
  if (const auto drop = value.Find("pitchDrop")) {
    drop->OnlyKeys({"semitones", "time"});
    instrument.pitchDrop = static_cast<float>(drop->Get("semitones").Number(-48, 48));
    instrument.pitchDropTime = Seconds(*drop, "time", instrument.pitchDropTime);
  }
  if (const auto vibrato = value.Find("vibrato")) {
    vibrato->OnlyKeys({"rate", "cents"});
    instrument.vibratoRate = static_cast<float>(vibrato->Get("rate").Number(0, 30));
    instrument.vibratoCents = static_cast<float>(vibrato->Get("cents").Number(0, 200));
  }
  return instrument;
}

// A positive secondsPerBeat means the delay is in beats, otherwise in seconds. 0.75 beats at 0.5 s
// per beat gives 0.375 s.
Echo ReadEcho(const SourceValue& value, float secondsPerBeat) {
  const bool inBeats = secondsPerBeat > 0;
  // Just the unit in force is allowed, so "time" in a score or "beats" in an effect fails as an
  // unknown member.
  value.OnlyKeys({inBeats ? "beats" : "time", "feedback", "mix"});
  Echo echo;
  echo.seconds = static_cast<float>(value.Get(inBeats ? "beats" : "time").Number(0.001, 8)) *
                 (inBeats ? secondsPerBeat : 1.0f);
  // Stays below 1, the point at which a feedback echo no longer dies away.
  echo.feedback = static_cast<float>(value.Number("feedback", echo.feedback, 0, 0.95));
  echo.mix = static_cast<float>(value.Number("mix", echo.mix, 0, 1));
  return echo;
}

// Counts semitones from C within the octave, turns that into a MIDI number and scales from A4.
// "Bb5": B is 11, the flat makes 10, 12 * 6 + 10 = 82, which is 13 semitones above A4 and about
// 932.3 Hz.
float PitchFrequency(const std::string& name, const SourceValue& where) {
  // Indexed from A, but counted from C because octave numbers change at C: B4 is 71 and C5 is 72.
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Throws, so the code after a failed check can rely on what was checked.
  const auto fail = [&] { where.Fail("\"" + name + "\" is no pitch: a letter A to G, # or b, an octave"); };
  if (name.empty()) fail();
  // Lower-case letters are accepted too. The cast to unsigned char is needed because toupper is
  // undefined for negative values.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') fail();
  int semitone = kSemitones[letter - 'A'];
  size_t at = 1;
  // Looks at the second character alone, so "b4" is the note B and "bb4" is B flat. A flat may
  // cross the octave: "Cb4" gives 59, the same as B3.
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
  if (at >= name.size()) fail();
  int octave = 0;
  bool negative = false;
  if (name[at] == '-') {
    negative = true;
    ++at;
  }
  // Exactly one digit must be left, which limits octaves to -9 to 9 and refuses "C10", "C-" and
  // trailing characters.
  if (at >= name.size() || name.size() - at > 1 || !std::isdigit(static_cast<unsigned char>(name[at])))
    fail();
  octave = (name[at] - '0') * (negative ? -1 : 1);
  const int midi = 12 * (octave + 1) + semitone;
  return kA4 * std::exp2(static_cast<float>(midi - kA4Midi) / 12);
}

std::vector<ScoreNote> ParseNotes(const SourceValue& text) {
  std::istringstream words(text.Text());
  std::vector<ScoreNote> notes;
  // These live outside the loop so that a word without its own length or velocity takes over the
  // last one given, a rest's included.
  float beat = 0, beats = 1, velocity = 1;
  std::string word;
  while (words >> word) {
    if (word == "|") continue;
    // Reads the characters of the word in [from, to) as a number within the bounds given.
    const auto number = [&](size_t from, size_t to, double low, double high) {
      const std::string digits = word.substr(from, to - from);
      size_t used = 0;
      double value = 0;
      try {
        // stod stops at the first character it can't use, so the count is compared with the whole
        // length to refuse "0.5x". It throws when there is no number at all; an empty text then
        // has a count equal to its length, hence the separate test for it.
        value = std::stod(digits, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != digits.size() || digits.empty() || value < low || value > high)
        text.Fail(std::string("\"")
                      .append(word)
                      .append("\": \"")
                      .append(digits)
                      .append("\" should be a number from ")
                      .append(std::to_string(low))
                      .append(" to ")
                      .append(std::to_string(high)));
      return static_cast<float>(value);
    };
    const size_t slash = word.find('/');
    const size_t at = word.find('@');
    if (slash != std::string::npos && at != std::string::npos && at < slash)
      text.Fail("\"" + word + "\": the length comes before the velocity");
    // npos is the largest size_t, so the minimum is whichever mark comes first, or npos when there
    // is none, and substr then takes the whole word.
    const size_t pitchEnd = std::min(slash, at);
    if (slash != std::string::npos)
      beats = number(slash + 1, at == std::string::npos ? word.size() : at, 1e-3, 64);
    if (at != std::string::npos) velocity = number(at + 1, word.size(), 0, 1);
    ScoreNote note{beat, beats, {}, velocity};
    const std::string pitches = word.substr(0, pitchEnd);
    if (pitches != "r") {
      size_t start = 0;
      // The test includes the end so that "C3+" yields a last, empty pitch, which PitchFrequency
      // refuses. A word such as "/2" with no pitch fails in the same way.
      while (start <= pitches.size()) {
        const size_t plus = std::min(pitches.find('+', start), pitches.size());
        note.frequencies.push_back(PitchFrequency(pitches.substr(start, plus - start), text));
        start = plus + 1;
      }
    }
    notes.push_back(std::move(note));
    // Rests advance the position too; that is how they make silence.
    beat += beats;
  }
  return notes;
}

}  // namespace nimbrel
