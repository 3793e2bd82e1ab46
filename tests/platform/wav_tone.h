#pragma once
// A sound file made in memory, as a bundle would hold one.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace nimbrel::testing {

/// A mono 16-bit WAV file of a 440 Hz tone at half volume.
inline std::vector<uint8_t> WavTone(float seconds, int rate = 48000) {
  constexpr double kToneHz = 440;
  constexpr uint32_t kHeaderBytes = 44;
  const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  std::vector<uint8_t> bytes(kHeaderBytes + frames * 2);
  size_t at = 0;
  const auto put = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at++] = static_cast<uint8_t>(value >> (8 * i));
  };
  const auto tag = [&](const char* text) {
    for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<uint8_t>(text[i]);
  };
  tag("RIFF");
  put(kHeaderBytes - 8 + frames * 2, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const double value = 0.5 * std::sin(2 * std::numbers::pi * kToneHz * i / rate);
    put(static_cast<uint16_t>(static_cast<int16_t>(value * 32767)), 2);
  }
  return bytes;
}

}  // namespace nimbrel::testing
