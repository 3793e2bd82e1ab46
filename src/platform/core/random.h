#pragma once

#include <cstdint>
#include <random>

namespace nimbrel {

/// Seeded randomness with the draws the game makes: floats between two bounds (both included, in
/// either order), integers from a bound included to a bound excluded, and the normal draw that the AI
/// pilots use to vary their reactions within a confidence interval. The same seed gives the same
/// draws on every run, so a recorded battle can be played again.
class Random {
 public:
  explicit Random(uint64_t seed = kDefaultSeed) : engine(seed) {}

  /// The generator the game shares on the main thread; tests seed it.
  static Random& Shared();
  void Seed(uint64_t seed) { engine.seed(seed); }

  /// From 0 to 1, both included.
  float Value();
  /// Between `a` and `b`, both included, whichever is larger.
  float Range(float a, float b);
  /// From `a` included towards `b` excluded; `a` when they are equal.
  int Range(int a, int b);
  /// A draw from the normal distribution.
  double Normal(double mean, double standardDeviation);
  /// A normal draw for which [min, max] is the two-sided interval of the given confidence level (0.8
  /// puts 80 % of draws inside); draws outside the interval are thrown away and drawn again.
  float NormalWithin(float min, float max, double confidenceLevel);

  static constexpr uint64_t kDefaultSeed = 20240611;

 private:
  double Unit();  // [0, 1)

  std::mt19937_64 engine;
};

/// How many standard deviations from the mean, on each side, hold the given share of a normal
/// distribution: 1.2816 for 0.8, 1.96 for 0.95.
double TwoSidedNormalBound(double confidenceLevel);

}  // namespace nimbrel
