#include "platform/core/random.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace nimbrel {

Random& Random::Shared() {
  static Random shared;
  return shared;
}

double Random::Unit() {
  // 53 random bits make every double in [0, 1) a multiple of 2^-53.
  return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

float Random::Value() {
  // 2^24 + 1 steps so that both ends are reached.
  constexpr uint64_t kSteps = (uint64_t{1} << 24) + 1;
  return static_cast<float>(static_cast<double>(engine() % kSteps) / static_cast<double>(kSteps - 1));
}

float Random::Range(float a, float b) {
  const float t = Value();
  return a + (b - a) * t;
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  const uint64_t span = a < b ? static_cast<uint64_t>(int64_t{b} - a) : static_cast<uint64_t>(int64_t{a} - b);
  const auto offset = static_cast<int64_t>(std::uniform_int_distribution<uint64_t>(0, span - 1)(engine));
  return static_cast<int>(a < b ? a + offset : a - offset);
}

double Random::Normal(double mean, double standardDeviation) {
  // Box and Muller: two uniform draws make one normal one; 1 - Unit() is never 0.
  const double radius = std::sqrt(-2.0 * std::log(1.0 - Unit()));
  const double angle = 2.0 * std::numbers::pi * Unit();
  return mean + standardDeviation * radius * std::cos(angle);
}

float Random::NormalWithin(float min, float max, double confidenceLevel) {
  if (!(max >= min)) throw std::invalid_argument("a normal draw needs min <= max");
  if (min == max) return min;
  const double mean = (static_cast<double>(min) + max) / 2.0;
  const double deviation = (static_cast<double>(max) - min) / 2.0 / TwoSidedNormalBound(confidenceLevel);
  for (;;) {
    const auto value = static_cast<float>(Normal(mean, deviation));
    if (value >= min && value <= max) return value;
  }
}

double TwoSidedNormalBound(double confidenceLevel) {
  if (!(confidenceLevel > 0 && confidenceLevel < 1))
    throw std::invalid_argument("a confidence level lies strictly between 0 and 1");
  // The share of a normal distribution within z deviations is erf(z / sqrt 2); it only grows with z.
  double low = 0, high = 40;
  for (int step = 0; step < 100; ++step) {
    const double middle = (low + high) / 2;
    (std::erf(middle / std::numbers::sqrt2) < confidenceLevel ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace nimbrel
