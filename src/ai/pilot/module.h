#pragma once

#include <memory>

#include "ai/pilot/memory.h"
#include "foundation/log/logger.h"

namespace nimbrel {

/// One behaviour of an AI pilot. The pilot runs its six modules in a fixed order every frame; they
/// talk only through the blackboard they share. Every module's thresholds that depend on the pilot's
/// level are fixed when it is built.
class Module : public std::enable_shared_from_this<Module> {
 public:
  virtual ~Module() = default;
  virtual bool HasDirectionControl() const { return false; }
  virtual void Update(float time) { (void)time; }

  /// A normal draw whose two-sided 80 % interval is [min, max]; draws outside it are drawn again. The
  /// two ends may come in either order.
  static float RandNormal(float min, float max);
  /// The value for a level between the two ends: level 0 gives `a`, level 1 gives `b`, and levels
  /// outside carry on along the same line.
  static float ByLevel(float level, float a, float b) { return level * (b - a) + a; }

 protected:
  /// `name` is the module's class name, which its log lines carry.
  Module(Memory& memory, const char* name);

  Logger Log;
  Memory& memory;
};

}  // namespace nimbrel
