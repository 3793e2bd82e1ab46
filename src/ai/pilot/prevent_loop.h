#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "ai/pilot/module.h"
#include "foundation/config/ai_config.h"

namespace nimbrel {

/// Notices a pilot going round in circles. It samples the steering controls in two windows a short
/// pause apart; when both windows hold the same average control, and it is not "straight ahead",
/// the ship has been turning the same way all along. It then raises one of two flags for a while:
/// circling an enemy (the target choice ignores that enemy for a few seconds) or circling a point
/// (the steering stops turning for a moment). Then the next cycle begins.
class PreventLoop : public Module {
 public:
  explicit PreventLoop(Memory& memory);
  void Update(float time) override;

 private:
  bool FillPath(std::vector<glm::vec2>& window, float wait);
  bool IsInLoop(const std::vector<glm::vec2>& window1, const std::vector<glm::vec2>& window2) const;
  bool End(float wait);

  bool isWait = true;
  bool isEnd = true;
  glm::vec2 path1Sum{0};
  glm::vec2 path2Sum{0};
  std::shared_ptr<PreventLoopClass> config;
  std::vector<glm::vec2> path1;
  std::vector<glm::vec2> path2;
  glm::vec2 margin{0};
  float nextFill = 0;
  float realWait = 0;
  float time = 0;
  int count = 0;
  int iterator = 0;
  glm::vec2 sum{0};
};

}  // namespace nimbrel
