#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace nimbrel {

class AudioSystem;

struct AudioDecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A sound ready to play: a shot, a voice-over line, a music track. Decoded at once from the bytes of a
/// WAV, MP3 or Ogg file taken out of a bundle. A mono clip can be placed in the world; a stereo clip
/// plays as it was mixed, wherever its source is.
class AudioClip {
 public:
  /// Throws AudioDecodeError for bytes that are not a sound file of one or two channels, or that hold
  /// more than kLongestClipSeconds.
  static std::shared_ptr<AudioClip> Decode(AudioSystem& system, std::span<const uint8_t> bytes,
                                           std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  static constexpr double kLongestClipSeconds = 30 * 60;

  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  int SampleRate() const { return sampleRate; }
  int64_t Frames() const { return frames; }
  /// In seconds.
  float Length() const { return static_cast<float>(static_cast<double>(frames) / sampleRate); }

  unsigned BufferId() const { return buffer; }

 private:
  AudioClip() = default;

  std::shared_ptr<void> output;  // keeps the sound context alive while the buffer exists
  std::string name;
  int channels = 0;
  int sampleRate = 0;
  int64_t frames = 0;
  unsigned buffer = 0;
};

}  // namespace nimbrel
