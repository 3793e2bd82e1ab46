#pragma once

#include "foundation/config/presentation_config.h"
#include "foundation/log/logger.h"
#include "foundation/math/vector.h"

namespace nimbrel {

/// A small wobble of a rotation, handed out one increment per call: an idle wobble that never stops,
/// and a stronger one, scaled by the number of recent hits, whenever that number rises. Each wobble
/// pushes by one increment per call until its reverse mark and pulls back by the same amount after
/// it, so the caller, who adds the increment to its Euler angles every frame, ends up close to where
/// it began. The local ship's own rotation takes the idle wobble while the follow camera is off; the
/// follow camera takes both. Main thread only.
class JitterEffect {
 public:
  /// The increment for this call at game time `time`.
  Vector3 ApplyJitter(float time, const JitterClass& config, int countHits);

 private:
  static Logger& Log();
  static Vector3 InsideUnitSphere();

  float jitterEnds = -1;
  float jitterStarts = 0;
  float jitterReverse = 0;
  Vector3 jitterDirection{0};
  int lastCountHits = 0;
};

}  // namespace nimbrel
