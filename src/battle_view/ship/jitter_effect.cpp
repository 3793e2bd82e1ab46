/*
 * Computes a rotation increment per call from a small state machine. A rise in the hit count
 * starts a strong wobble at once, even in the middle of another, while an idle one starts when the
 * last has ended. Between starts, the time relative to the reverse mark decides the sign.
 */
#include "battle_view/ship/jitter_effect.h"

#include <glm/geometric.hpp>

#include "platform/core/random.h"

namespace nimbrel {

Logger& JitterEffect::Log() {
  static Logger log = Logger::Get("JitterEffect");
  return log;
}

// Draws points in the enclosing cube until one falls inside the sphere, which spreads them evenly;
// about half of the draws are accepted.
Vector3 JitterEffect::InsideUnitSphere() {
  Random& random = Random::Shared();
  for (;;) {
    const Vector3 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

Vector3 JitterEffect::ApplyJitter(float time, const JitterClass& config, int countHits) {
  if (!config.Enabled) return Vector3(0.0f);
  Vector3 result(0.0f);
  Random& random = Random::Shared();
  if (countHits > lastCountHits) {
    Log().d("countHits increased to ", countHits);
    jitterStarts = time;
    jitterEnds = time + random.Range(config.ShotMinDuration, config.ShotMaxDuration);
    // A wobble from 10 to 11 with a ReversePercentage of 0.3 turns round at 10.7.
    jitterReverse = jitterStarts + (jitterEnds - jitterStarts) * (1.0f - config.ReversePercentage);
    jitterDirection = InsideUnitSphere() * config.Intensity * static_cast<float>(countHits) *
                      static_cast<float>(config.ShotIntensityFactor);
    result = jitterDirection;
  } else if (time > jitterEnds) {
    jitterStarts = time;
    jitterEnds = time + random.Range(config.MinDuration, config.MaxDuration);
    jitterReverse = (jitterStarts + jitterEnds) * 0.5f;
    jitterDirection = InsideUnitSphere() * config.Intensity;
    result = jitterDirection;
  } else if (jitterStarts < time && time < jitterReverse) {
    result = jitterDirection;
  } else if (jitterReverse < time && time < jitterEnds) {
    result = -jitterDirection;
  }
  lastCountHits = countHits;
  return result;
}

}  // namespace nimbrel
