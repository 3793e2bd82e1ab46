#pragma once

#include <cstdint>
#include <vector>

namespace nimbrel {

/// Samples from -1 to 1, channels interleaved.
struct AudioSamples {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;
};

/// A 16-bit PCM WAV file.
std::vector<uint8_t> EncodeWav(const AudioSamples& audio);

/// An MPEG layer III file at a constant bit rate. `compression` runs from 0 (the highest bit rate)
/// to 1 (the lowest), as the encoder maps it: at 44.1 kHz stereo 0.65 gives 128 kbit/s, at 22.05 kHz
/// mono 0.6 gives 64 kbit/s. The encoder is deterministic: the same samples give the same bytes.
std::vector<uint8_t> EncodeMp3(const AudioSamples& audio, double compression);

/// Reads any file that libsndfile reads (WAV, MP3). Throws std::runtime_error for what it cannot.
AudioSamples DecodeAudio(const std::vector<uint8_t>& bytes);

}  // namespace nimbrel
