/*
 * Renders single notes to mono samples, and adds echo, peak scaling and pan gains for finished
 * buffers. For each sample, RenderNote bends the pitch, sums the detuned oscillators, mixes in
 * noise, reads the envelope, filters, and applies the level last. The envelope is read before the
 * filter because it also moves the cutoff. Phases run from 0 to 1 cycle, and steps are cycles per
 * sample.
 */
#include "content_builder/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content_builder/noise.h"

namespace nimbrel {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kHighestCutoffShare = 0.45f;  // of the sample rate: the filter stays stable below it
constexpr float kLowestCutoff = 20;

/// The correction that removes most of the aliasing at a jump of a saw or square wave.
float PolyBlep(float phase, float step) {
  // Just after the jump, t runs from 0 to 1 and the result from -1 to 0: phase 0.01 with step 0.02
  // gives -0.25.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

float Oscillate(Wave wave, float phase, float step, float width) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Saw:
      return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Square:
    case Wave::Pulse: {
      const float w = wave == Wave::Square ? 0.5f : width;
      float value = phase < w ? 1.0f : -1.0f;
      value += PolyBlep(phase, step);
      // Shifts the phase so that the fall at w lands on 0, where the correction expects a jump; it
      // is subtracted because this jump goes down.
      value -= PolyBlep(std::fmod(phase + 1 - w, 1.0f), step);
      return value;
    }
    case Wave::Noise:
      return 0;
  }
  return 0;
}

/// The envelope's level at `t` seconds, with the key released at `held`.
float EnvelopeAt(const Envelope& e, float t, float held) {
  const auto sustained = [&](float time) {
    // For times from 0 on, the strict comparisons keep a zero attack or decay from reaching its
    // division.
    if (time < e.attack) return time / e.attack;
    if (time < e.attack + e.decay) return 1 - (1 - e.sustain) * (time - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < held) return sustained(t);
  const float released = t - held;
  if (released >= e.release) return 0;
  // The fade starts from the level reached at release, so a key let go halfway up the attack fades
  // from 0.5 without a jump.
  return sustained(held) * (1 - released / e.release);
}

/// A state-variable filter in its trapezoidal form, stable while the cutoff moves.
class StateVariableFilter {
 public:
  float Step(float input, FilterType type, float cutoff, float q, int sampleRate) {
    const float g = std::tan(std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
    const float k = 1 / q;
    const float a1 = 1 / (1 + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both states carry over to the next sample, so one filter must see one signal's samples in
    // order.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case FilterType::LowPass:
        return v2;
      case FilterType::HighPass:
        return input - k * v1 - v2;
      case FilterType::BandPass:
        return v1;
      case FilterType::None:
        break;
    }
    return input;
  }

 private:
  float ic1 = 0, ic2 = 0;
};

}  // namespace

std::vector<float> RenderNote(const Instrument& instrument, const Note& note, int sampleRate, uint64_t seed) {
  const Envelope& envelope = instrument.envelope;
  const float seconds = note.held + envelope.release;
  const auto count = static_cast<size_t>(std::ceil(seconds * static_cast<float>(sampleRate)));
  std::vector<float> out(count);
  const int voices = std::max(instrument.unison, 1);
  std::vector<float> phases(static_cast<size_t>(voices));
  uint64_t random = seed;
  for (float& phase : phases)
    phase = static_cast<float>(SplitMix(random) >> 40) / static_cast<float>(1u << 24);
  StateVariableFilter filter;
  const float rate = static_cast<float>(sampleRate);
  const float oscillatorShare = 1 - instrument.noise;

  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    float frequency = note.frequency;
    // A power of the ratio glides evenly in musical pitch: from 440 to 880 Hz, halfway gives about
    // 622. The cap then holds the target.
    if (note.glideTo > 0 && note.glideTime > 0)
      frequency *= std::pow(note.glideTo / note.frequency, std::min(t / note.glideTime, 1.0f));
    if (instrument.pitchDrop != 0)
      frequency *= std::exp2(instrument.pitchDrop / 12 * std::exp(-t / instrument.pitchDropTime));
    if (instrument.vibratoCents != 0)
      frequency *= std::exp2(instrument.vibratoCents / 1200 * std::sin(kTwoPi * instrument.vibratoRate * t));

    float sample = 0;
    if (instrument.wave != Wave::Noise && oscillatorShare > 0) {
      for (int v = 0; v < voices; ++v) {
        // Voices spread evenly from -spreadCents to +spreadCents, so three at 10 cents get -10, 0
        // and 10; a lone voice would divide by zero.
        const float detune =
            voices == 1
                ? 0
                : instrument.spreadCents * (2 * static_cast<float>(v) / static_cast<float>(voices - 1) - 1);
        // With the step capped at half a cycle, the single subtraction below is enough to bring
        // the phase back under 1.
        const float step = std::min(frequency * std::exp2(detune / 1200) / rate, 0.5f);
        float& phase = phases[static_cast<size_t>(v)];
        sample += Oscillate(instrument.wave, phase, step, instrument.pulseWidth);
        phase += step;
        if (phase >= 1) phase -= 1;
      }
      // Voices at unrelated phases add in power, so the square root keeps the loudness about
      // level: the sum of four voices is halved.
      sample *= oscillatorShare / std::sqrt(static_cast<float>(voices));
    }
    const float noiseShare = instrument.wave == Wave::Noise ? 1 : instrument.noise;
    if (noiseShare > 0)
      sample += noiseShare * (static_cast<float>(SplitMix(random) >> 40) / static_cast<float>(1u << 23) - 1);

    const float level = EnvelopeAt(envelope, t, note.held);
    if (instrument.filter.type != FilterType::None) {
      // The envelope shifts the cutoff in octaves: 1000 Hz with 2 octaves at level 0.5 gives 2000
      // Hz.
      const float cutoff =
          std::clamp(instrument.filter.cutoff * std::exp2(instrument.filter.envelope * level), kLowestCutoff,
                     rate * kHighestCutoffShare);
      sample = filter.Step(sample, instrument.filter.type, cutoff, instrument.filter.resonance, sampleRate);
    }
    out[i] = sample * level * note.velocity * instrument.gain;
  }
  return out;
}

void ApplyEcho(std::vector<float>& samples, int channels, int sampleRate, const Echo& echo) {
  if (echo.seconds <= 0 || echo.mix <= 0) return;
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  for (int channel = 0; channel < channels; ++channel) {
    // The right channel's echo comes a little later, which widens it.
    const float seconds = echo.seconds * (channel == 1 ? 1.07f : 1.0f);
    // At least one slot, since the index below wraps by modulo.
    const auto length = std::max<size_t>(1, static_cast<size_t>(seconds * static_cast<float>(sampleRate)));
    std::vector<float> line(length, 0.0f);
    size_t at = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
      float& sample = samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
      const float delayed = line[at];
      // Stored before the echo is mixed into the sample, so mix stays out of the loop; with the
      // defaults, successive echoes come at 0.25, 0.075 and 0.0225.
      line[at] = sample + delayed * echo.feedback;
      sample += delayed * echo.mix;
      at = (at + 1) % length;
    }
  }
}

void Normalise(std::vector<float>& samples, float peakDecibels) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  if (peak <= 0) return;
  const float scale = std::pow(10.0f, peakDecibels / 20) / peak;
  for (float& sample : samples) sample *= scale;
}

void PanGains(float pan, float& left, float& right) {
  // Maps the pan to an angle from 0 to a quarter turn, where the squared gains add up to 1; the
  // centre gives about 0.707 each.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  left = std::cos(angle);
  right = std::sin(angle);
}

}  // namespace nimbrel
