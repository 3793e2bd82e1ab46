/*
 * Turns JSON descriptions of effects and music into WAV or MP3 assets. Both kinds run through one
 * generator class that parses the source, settles the output's name and format, calls a render
 * function and encodes the result; the two static instances differ in suffix, default format,
 * compression and render function. Both renderers first find when the last sound ends, then add
 * the notes into a silent buffer of that length plus an echo tail. Echo comes next and the level
 * last, so the requested peak covers the echoes too. Bad input is reported by throwing at the JSON
 * member concerned.
 */
#include <cmath>
#include <limits>
#include <map>

#include "content_builder/audio_file.h"
#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/generators.h"
#include "content_builder/sound_source.h"
#include "content_builder/source_value.h"

namespace nimbrel {
namespace {

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 48000;
constexpr double kLongestEffect = 30;  // seconds
constexpr double kLongestMusic = 600;  // seconds
constexpr double kEffectCompression = 0.6;
constexpr double kMusicCompression = 0.65;  // 128 kbit/s at 44.1 kHz stereo
constexpr float kDefaultPeak = -1;          // dBFS: room for the encoder's overshoot
constexpr int kEchoTailRepeats = 4;
// Keeps the seeds of neighbouring tracks apart. With seed 1, the notes of track 0 count up from 1
// and those of track 2 from 200007, so ranges overlap only once a track plans more than 100003
// notes.
constexpr uint64_t kTrackSeedStride = 100003;

enum class Format { Wav, Mp3 };

// The outcome of ReadOutput, used both to announce an asset and to write it, so the two agree on
// the name.
struct Output {
  Format format;
  std::string name;
  double compression;
};

// The source may override the generator's format, and the file extension follows the format
// chosen. Compression is range-checked here even for WAV, which then ignores it.
Output ReadOutput(const SourceValue& root, const Source& source, Format fallback, double compression) {
  const std::string format = root.Text("format", fallback == Format::Wav ? "wav" : "mp3");
  // Get can't miss here: both fallbacks are valid, so a bad text must come from the member itself,
  // and the error points at it.
  if (format != "wav" && format != "mp3") root.Get("format").Fail("a sound is written as \"wav\" or \"mp3\"");
  const Format chosen = format == "wav" ? Format::Wav : Format::Mp3;
  return {chosen, source.stem + (chosen == Format::Wav ? ".wav" : ".mp3"),
          root.Number("compression", compression, 0, 1)};
}

std::vector<uint8_t> Encode(const AudioSamples& audio, const Output& output) {
  return output.format == Format::Wav ? EncodeWav(audio) : EncodeMp3(audio, output.compression);
}

/// Adds `note` into `mix` (interleaved) from `frame` on, at the channel gains given.
void MixIn(std::vector<float>& mix, int channels, size_t frame, const std::vector<float>& note,
           const float* gains) {
  const size_t frames = mix.size() / static_cast<size_t>(channels);
  // A note reaching past the end of the mix is cut there, and one that starts beyond it adds
  // nothing, so the buffer must be sized before mixing.
  for (size_t i = 0; i < note.size() && frame + i < frames; ++i) {
    for (int c = 0; c < channels; ++c)
      mix[(frame + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] += note[i] * gains[c];
  }
}

// Rounds up, so a part of a frame still gets a whole one: 0.0001 s at 44100 Hz is 4.41 frames and
// gives 5.
size_t Frames(double seconds, int rate) {
  return static_cast<size_t>(std::ceil(seconds * rate));
}

// A text is read as a note name, anything else as a frequency in Hz, which must lie from 10 to
// 20000.
float FrequencyOf(const SourceValue& value) {
  return value.IsText() ? PitchFrequency(value.Text(), value) : static_cast<float>(value.Number(10, 20000));
}

/// A sound effect from a patch: layers of synthesiser voices, each with its pitch (or a glide),
/// start and length, mixed to mono with an optional echo.
AudioSamples RenderEffect(const SourceValue& root) {
  // "format" and "compression" are read by ReadOutput, not here, but must be listed or they would
  // be refused as unknown.
  root.OnlyKeys({"sampleRate", "format", "compression", "level", "seed", "layers", "echo", "tail"});
  AudioSamples audio;
  audio.sampleRate = root.Int("sampleRate", 44100, kLowestRate, kHighestRate);
  // The lower bound of 0 matters: a negative seed would wrap to a huge value in the unsigned
  // conversion.
  const auto seed = static_cast<uint64_t>(root.Int("seed", 1, 0, std::numeric_limits<int>::max()));
  struct Layer {
    size_t frame;
    std::vector<float> samples;
  };
  std::vector<Layer> layers;
  // The latest moment, in seconds, at which a layer falls silent; it decides the buffer's length.
  double end = 0;
  const SourceValue list = root.Get("layers");
  if (list.Size() == 0) list.Fail("a sound needs at least one layer");
  for (size_t i = 0; i < list.Size(); ++i) {
    const SourceValue layer = list.At(i);
    layer.OnlyKeys({"instrument", "pitch", "glide", "start", "hold", "velocity"});
    const Instrument instrument = ReadInstrument(layer.Get("instrument"));
    Note note;
    note.frequency = FrequencyOf(layer.Get("pitch"));
    note.held = static_cast<float>(layer.Get("hold").Number(0, kLongestEffect));
    note.velocity = static_cast<float>(layer.Number("velocity", 1, 0, 1));
    if (const auto glide = layer.Find("glide")) {
      glide->OnlyKeys({"to", "time"});
      note.glideTo = FrequencyOf(glide->Get("to"));
      note.glideTime = static_cast<float>(glide->Get("time").Number(0.001, kLongestEffect));
    }
    const double start = layer.Number("start", 0, 0, kLongestEffect);
    // The release sounds after the hold and counts too: start 0.5, hold 1 and release 0.2 end at
    // 1.7 s. The limit is tested before the layer is rendered, so an overlong one costs no
    // synthesis.
    end = std::max(end, start + note.held + instrument.envelope.release);
    if (end > kLongestEffect) layer.Fail("a sound effect lasts at most 30 seconds");
    // Adding the index gives layers different seeds, so two identical noise layers are not
    // rendered from the same one.
    layers.push_back(
        {Frames(start, audio.sampleRate), RenderNote(instrument, note, audio.sampleRate, seed + i)});
  }
  Echo echo;
  // The 0 tells ReadEcho that there is no tempo, so the delay is given as "time" in seconds.
  if (const auto given = root.Find("echo")) echo = ReadEcho(*given, 0);
  const double tail = root.Number("tail", echo.seconds * kEchoTailRepeats, 0, kLongestEffect);
  // Can be sized only now that the layers are read and the echo's tail is known.
  audio.samples.assign(Frames(end + tail, audio.sampleRate), 0.0f);
  const float fullGain[] = {1};
  for (const Layer& layer : layers) MixIn(audio.samples, 1, layer.frame, layer.samples, fullGain);
  ApplyEcho(audio.samples, 1, audio.sampleRate, echo);
  Normalise(audio.samples, static_cast<float>(root.Number("level", kDefaultPeak, -60, 0)));
  return audio;
}

/// Music from a score: named instruments, and tracks of notes for them at a tempo, mixed in stereo.
/// The notes are planned first and rendered one at a time into the mix, so a long piece needs no
/// more memory than its mix.
AudioSamples RenderMusic(const SourceValue& root) {
  // As for effects, the list includes the two members that ReadOutput reads.
  root.OnlyKeys({"tempo", "sampleRate", "format", "compression", "level", "seed", "instruments", "tracks",
                 "echo", "tail"});
  AudioSamples audio;
  audio.channels = 2;
  audio.sampleRate = root.Int("sampleRate", 44100, kLowestRate, kHighestRate);
  const auto seed = static_cast<uint64_t>(root.Int("seed", 1, 0, std::numeric_limits<int>::max()));
  // A tempo of 120 gives 0.5 s per beat.
  const float secondsPerBeat = 60.0f / static_cast<float>(root.Get("tempo").Number(20, 400));
  // Planned notes keep pointers into this map. Its elements stay put, and nothing is added or
  // removed once planning starts; a container that moves its elements would break those pointers.
  std::map<std::string, Instrument> instruments;
  const SourceValue declared = root.Get("instruments");
  for (const std::string& name : declared.Keys()) instruments[name] = ReadInstrument(declared.Get(name));

  // One pitch of one note, with what is needed to render it later. The gains are left then right,
  // matching the interleaved order of the mix.
  struct Planned {
    size_t frame;
    const Instrument* instrument;
    Note note;
    float gains[2];
    uint64_t seed;
  };
  std::vector<Planned> planned;
  double end = 0;
  const SourceValue tracks = root.Get("tracks");
  for (size_t t = 0; t < tracks.Size(); ++t) {
    const SourceValue track = tracks.At(t);
    track.OnlyKeys({"instrument", "notes", "repeat", "start", "gain", "pan", "transpose"});
    const SourceValue named = track.Get("instrument");
    const auto instrument = instruments.find(named.Text());
    if (instrument == instruments.end()) named.Fail("no instrument \"" + named.Text() + "\" in this score");
    const std::vector<ScoreNote> notes = ParseNotes(track.Get("notes"));
    const int repeats = track.Int("repeat", 1, 1, 1000);
    const float start = static_cast<float>(track.Number("start", 0, 0, 10000));
    const float gain = static_cast<float>(track.Number("gain", 1, 0, 4));
    // Twelve semitones double the frequency: 12 gives a factor of 2, -12 gives 0.5. One factor
    // serves the whole track.
    const float transpose = std::exp2(static_cast<float>(track.Int("transpose", 0, -48, 48)) / 12);
    float left = 0, right = 0;
    PanGains(static_cast<float>(track.Number("pan", 0, -1, 1)), left, right);
    // Notes follow one another without gaps, so the end of the last is the length of the phrase in
    // beats. A closing rest counts, which lets a phrase fill its bar before it repeats.
    const float length = notes.empty() ? 0 : notes.back().beat + notes.back().beats;
    uint64_t noteSeed = seed + t * kTrackSeedStride;
    for (int r = 0; r < repeats; ++r) {
      for (const ScoreNote& score : notes) {
        // The track's start is in beats, like the notes. At 120 beats a minute, start 4, second
        // pass of an 8-beat phrase, note at beat 2: (4 + 8 + 2) * 0.5 = 7 s.
        const double at = (start + static_cast<float>(r) * length + score.beat) * secondsPerBeat;
        // A chord plans one entry per pitch, at the same moment but with different seeds. A rest
        // has no pitches, so it plans nothing and does not extend the piece.
        for (float frequency : score.frequencies) {
          const Note note{frequency * transpose, score.beats * secondsPerBeat, score.velocity, 0, 0};
          end = std::max(end, at + note.held + instrument->second.envelope.release);
          // Tested while planning, so a large "repeat" stops at the first note past the limit,
          // before anything is rendered.
          if (end > kLongestMusic) track.Fail("a piece of music lasts at most 600 seconds");
          planned.push_back({Frames(at, audio.sampleRate),
                             &instrument->second,
                             note,
                             {left * gain, right * gain},
                             noteSeed++});
        }
      }
    }
  }
  // Reached with no tracks as well as with tracks that hold nothing but rests.
  if (planned.empty()) tracks.Fail("a piece of music needs at least one note");
  Echo echo;
  if (const auto given = root.Find("echo")) echo = ReadEcho(*given, secondsPerBeat);
  const double tail = root.Number("tail", echo.seconds * kEchoTailRepeats, 0, 60);
  // Two samples per frame, left and right.
  audio.samples.assign(Frames(end + tail, audio.sampleRate) * 2, 0.0f);
  for (const Planned& note : planned)
    MixIn(audio.samples, 2, note.frame, RenderNote(*note.instrument, note.note, audio.sampleRate, note.seed),
          note.gains);
  ApplyEcho(audio.samples, 2, audio.sampleRate, echo);
  Normalise(audio.samples, static_cast<float>(root.Number("level", kDefaultPeak, -60, 0)));
  return audio;
}

class Sound : public Generator {
 public:
  using Render = AudioSamples (*)(const SourceValue&);
  Sound(std::string_view suffix, Format format, double compression, Render render)
      : suffix(suffix), format(format), compression(compression), render(render) {}

  std::string_view Suffix() const override { return suffix; }

  // The source has to be parsed just to learn the name, because its "format" member can change the
  // extension. Invalid JSON therefore already throws here.
  std::vector<std::string> AssetNames(const Source& source) const override {
    const SourceValue root = SourceValue::Parse(ReadText(source.file), source.display);
    return {ReadOutput(root, source, format, compression).name};
  }

  // Gives a single job that reads the file again when it runs. It holds its own copy of the source
  // but a bare pointer to this generator, which must outlive it; the static instances below do.
  std::vector<Job> Jobs(const Source& source, const GeneratorContext&) const override {
    return {[this, source] {
      const SourceValue root = SourceValue::Parse(ReadText(source.file), source.display);
      const Output output = ReadOutput(root, source, format, compression);
      return std::vector<Asset>{{output.name, Encode(render(root), output), output.format == Format::Mp3}};
    }};
  }

 private:
  // A view that owns nothing: the text passed in must outlive the generator, as a string literal
  // does.
  std::string_view suffix;
  Format format;
  double compression;
  Render render;
};

}  // namespace

// Built on the first call and kept until the program ends, so the reference and the jobs made from
// it stay valid.
const Generator& EffectSoundGenerator() {
  static const Sound generator(".sound.json", Format::Wav, kEffectCompression, RenderEffect);
  return generator;
}

// Differs from effects in defaulting to MP3; a score can still ask for "wav".
const Generator& MusicGenerator() {
  static const Sound generator(".music.json", Format::Mp3, kMusicCompression, RenderMusic);
  return generator;
}

}  // namespace nimbrel
