#include <filesystem>

#include "content_builder/audio_file.h"
#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/generators.h"
#include "content_builder/source_value.h"
#include "content_builder/synth.h"
#include "content_builder/tool_runner.h"

namespace nimbrel {
namespace {

constexpr std::string_view kFemaleVoice = "en+f3";
constexpr std::string_view kMaleVoice = "en+m3";
constexpr int kDefaultSpeed = 165;         // words a minute
constexpr int kDefaultPitch = 45;          // espeak-ng's 0 to 99
constexpr double kVoiceCompression = 0.6;  // 64 kbit/s for espeak-ng's 22.05 kHz mono
constexpr float kVoicePeak = -1;
constexpr size_t kLongestLine = 500;  // characters

/// The clip's name says who speaks it: "FirstBloodMale1", "BeaconLostFemale2".
std::string_view VoiceFor(const Source& source) {
  const std::string name = std::filesystem::path(source.stem).filename().string();
  if (name.find("Female") != std::string::npos) return kFemaleVoice;
  if (name.find("Male") != std::string::npos) return kMaleVoice;
  throw ContentError(source.display + ": a voice line's name says who speaks it, with Male or Female");
}

/// A voice line: its words, spoken by espeak-ng in a male or female voice as the clip's name says,
/// levelled and written as MP3. The words go to espeak-ng in a file of their own, so that no line of
/// dialogue can read as an option.
class VoiceLine final : public Generator {
 public:
  std::string_view Suffix() const override { return ".voice.json"; }

  std::vector<std::string> AssetNames(const Source& source) const override {
    VoiceFor(source);
    return {source.stem + ".mp3"};
  }

  std::vector<Job> Jobs(const Source& source, const GeneratorContext& context) const override {
    return {[source, scratchParent = context.scratch] {
      const SourceValue root = SourceValue::Parse(ReadText(source.file), source.display);
      root.OnlyKeys({"words", "speed", "pitch"});
      const std::string words = root.Get("words").Text();
      if (words.empty() || words.size() > kLongestLine) root.Get("words").Fail("from 1 to 500 characters");
      const int speed = root.Int("speed", kDefaultSpeed, 80, 450);
      const int pitch = root.Int("pitch", kDefaultPitch, 0, 99);

      const ScratchFolder scratch(scratchParent);
      const std::filesystem::path text = scratch.Path() / "words.txt";
      const std::filesystem::path spoken = scratch.Path() / "spoken.wav";
      WriteFileAtomically(text, words);
      try {
        RunTool({"espeak-ng", "-v", std::string(VoiceFor(source)), "-s", std::to_string(speed), "-p",
                 std::to_string(pitch), "-w", spoken.string(), "-f", text.string()},
                scratch.Path() / "espeak.log");
      } catch (const ContentError& error) {
        throw ContentError(source.display + ": " + error.what());
      }
      AudioSamples audio = DecodeAudio(ReadFile(spoken));
      if (audio.samples.empty()) throw ContentError(source.display + ": espeak-ng said nothing");
      Normalise(audio.samples, kVoicePeak);
      return std::vector<Asset>{{source.stem + ".mp3", EncodeMp3(audio, kVoiceCompression), true}};
    }};
  }
};

}  // namespace

const Generator& VoiceLineGenerator() {
  static const VoiceLine generator;
  return generator;
}

}  // namespace nimbrel
