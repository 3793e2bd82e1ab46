#pragma once

#include "ai/pilot/module.h"
#include "foundation/config/ai_config.h"

namespace nimbrel {

/// Gives up an enemy that has stayed out of sight: once no clear line has run from the ship to its
/// enemy target for longer than the configured wait, it raises the flag on which the target choice
/// drops the target. Only a frame with a clear line starts the wait again.
class UnfollowTarget : public Module {
 public:
  explicit UnfollowTarget(Memory& memory);
  void Update(float time) override;

 private:
  std::shared_ptr<UnfollowTargetClass> config;
  bool isWait = true;
  float loseTargetTime = 0;
  float time = 0;
};

}  // namespace nimbrel
