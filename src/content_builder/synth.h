#pragma once

#include <cstdint>
#include <vector>

namespace nimbrel {

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise };

struct Envelope {
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;  // seconds, and a level for sustain
};

enum class FilterType { None, LowPass, HighPass, BandPass };

struct Filter {
  FilterType type = FilterType::None;
  float cutoff = 20000;    // Hz
  float resonance = 0.7f;  // the filter's Q
  float envelope = 0;      // octaves the cutoff rises at the envelope's peak
};

/// One voice of the synthesiser: what a note of a score or a layer of an effect sounds like.
struct Instrument {
  Wave wave = Wave::Saw;
  float pulseWidth = 0.5f;
  int unison = 1;  // oscillators per note, spread in pitch
  float spreadCents = 0;
  float noise = 0;  // noise mixed into the wave, 0 to 1
  Envelope envelope;
  Filter filter;
  float pitchDrop = 0;          // semitones above the note that the pitch starts at and falls from
  float pitchDropTime = 0.05f;  // seconds for that fall to shrink to about a third
  float vibratoRate = 0;        // Hz
  float vibratoCents = 0;
  float gain = 1;
};

/// A note to play: its pitch, how long the key is held, and an optional glide to another pitch.
struct Note {
  float frequency = 440;
  float held = 0.25f;  // seconds before the release begins
  float velocity = 1;
  float glideTo = 0;    // Hz; 0 for none
  float glideTime = 0;  // seconds to reach it
};

/// Renders one note, its release included, as mono samples. Oscillators band-limit their corners
/// (polyBLEP) so that high notes do not alias; the filter is a state-variable filter whose cutoff can
/// follow the envelope. Noise comes from `seed`, so the same note always sounds the same.
std::vector<float> RenderNote(const Instrument& instrument, const Note& note, int sampleRate, uint64_t seed);

/// An echo: each channel fed back through its own delay line, the second a little longer so that the
/// echoes spread across a stereo field. `samples` are interleaved; the tail must already be there.
struct Echo {
  float seconds = 0;
  float feedback = 0.3f;
  float mix = 0.25f;
};
void ApplyEcho(std::vector<float>& samples, int channels, int sampleRate, const Echo& echo);

/// Scales so that the loudest sample reaches `peakDecibels` (below full scale); silence stays silent.
void Normalise(std::vector<float>& samples, float peakDecibels);

/// Equal-power gains of the left and right channels for a pan from -1 (left) to 1 (right).
void PanGains(float pan, float& left, float& right);

}  // namespace nimbrel
