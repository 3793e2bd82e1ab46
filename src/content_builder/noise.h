#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace nimbrel {

/// The next number of a SplitMix64 sequence: every seeded choice the content build makes comes from
/// one, so that the same seed gives the same sky, rock or noise on every machine.
uint64_t SplitMix(uint64_t& state);

/// A number from 0 to 1 for a point of an integer grid, the same for the same point and seed.
float GridRandom(int x, int y, int z, uint32_t seed);

/// Smooth gradient noise in three dimensions over a seeded permutation, about -1 to 1, and sums of
/// its octaves. Both skies and rocks are sampled by direction or position in space, so nothing
/// shows a seam.
class Noise3 {
 public:
  explicit Noise3(uint64_t seed);

  float At(glm::vec3 point) const;
  /// Octaves each twice as fine and half as strong, divided back to about -1 to 1.
  float Fractal(glm::vec3 point, int octaves) const;
  /// 1 - |noise|, sharpened and summed: thin bright filaments, from 0 to about 1.
  float Ridged(glm::vec3 point, int octaves) const;

 private:
  std::array<uint8_t, 512> permutation;
};

}  // namespace nimbrel
