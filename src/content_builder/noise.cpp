/*
 * Supplies the seeded random numbers and gradient noise that skies are painted from. SplitMix
 * advances a caller's state, GridRandom hashes a grid point through one SplitMix step, and Noise3
 * shuffles its permutation with it once, in the constructor. At then only reads that table, and
 * Fractal and Ridged sum At over octaves.
 */
#include "content_builder/noise.h"

#include <cmath>
#include <numeric>

namespace nimbrel {
namespace {

constexpr float kLacunarity = 2.0f;
constexpr float kGain = 0.5f;
constexpr int kPermutationSize = 256;

// The twelve edge directions of a cube, the usual gradient set.
constexpr float kGradients[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                     {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                     {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float GridRandom(int x, int y, int z, uint32_t seed) {
  // Going through uint32_t keeps a negative coordinate from sign-extending over the upper half,
  // where the seed is mixed in.
  uint64_t state = (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x8DA6B343u) ^
                   (static_cast<uint64_t>(static_cast<uint32_t>(y)) * 0xD8163841u << 1) ^
                   (static_cast<uint64_t>(static_cast<uint32_t>(z)) * 0xCB1AB31Fu << 2) ^
                   (static_cast<uint64_t>(seed) << 32);
  // The 24 bits left fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(SplitMix(state) >> 40) / static_cast<float>(1u << 24);
}

Noise3::Noise3(uint64_t seed) {
  std::array<uint8_t, kPermutationSize> order;
  std::iota(order.begin(), order.end(), 0);
  uint64_t state = seed;
  // A Fisher-Yates shuffle: entries are only swapped, so each value from 0 to 255 remains exactly
  // once.
  for (int i = kPermutationSize - 1; i > 0; --i) {
    const auto j = static_cast<int>(SplitMix(state) % static_cast<uint64_t>(i + 1));
    std::swap(order[i], order[j]);
  }
  // The table is doubled so that At needs no wrapping between lookups: its largest index is 255 +
  // 255 + 1 = 511.
  for (int i = 0; i < 2 * kPermutationSize; ++i) permutation[i] = order[i % kPermutationSize];
}

float Noise3::At(glm::vec3 point) const {
  const float fx = std::floor(point.x), fy = std::floor(point.y), fz = std::floor(point.z);
  // The mask wraps negative cells too: -0.25 has floor -1, so cell 255 and offset 0.75. The noise
  // therefore repeats every 256 units.
  const int x = static_cast<int>(fx) & 255, y = static_cast<int>(fy) & 255, z = static_cast<int>(fz) & 255;
  const float dx = point.x - fx, dy = point.y - fy, dz = point.z - fz;
  const auto corner = [&](int i, int j, int k) {
    const int hash = permutation[permutation[permutation[x + i] + y + j] + z + k] % 12;
    const float* g = kGradients[hash];
    return g[0] * (dx - static_cast<float>(i)) + g[1] * (dy - static_cast<float>(j)) +
           g[2] * (dz - static_cast<float>(k));
  };
  const float u = Fade(dx), v = Fade(dy), w = Fade(dz);
  return Lerp(Lerp(Lerp(corner(0, 0, 0), corner(1, 0, 0), u), Lerp(corner(0, 1, 0), corner(1, 1, 0), u), v),
              Lerp(Lerp(corner(0, 0, 1), corner(1, 0, 1), u), Lerp(corner(0, 1, 1), corner(1, 1, 1), u), v),
              w);
}

float Noise3::Fractal(glm::vec3 point, int octaves) const {
  float sum = 0, amplitude = 1, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += amplitude * At(point);
    total += amplitude;
    amplitude *= kGain;
    point *= kLacunarity;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75, which is divided out; zero octaves give 0.
  return total > 0 ? sum / total : 0;
}

float Noise3::Ridged(glm::vec3 point, int octaves) const {
  float sum = 0, amplitude = 1, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Peaks where the noise crosses zero: 0 gives 1, while 0.5 or -0.5 gives only 0.25 once
    // squared.
    const float ridge = 1 - std::fabs(At(point));
    sum += amplitude * ridge * ridge;
    total += amplitude;
    amplitude *= kGain;
    point *= kLacunarity;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace nimbrel
