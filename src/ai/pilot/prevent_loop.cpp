/*
 * Spreads one detection cycle over many frames, with the sample count choosing the phase: fill the
 * first window, pause, fill the second, then compare and hold. FillPath and End share the running
 * sum and the counters, so the phases depend on each other's resets.
 */
#include "ai/pilot/prevent_loop.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace nimbrel {

namespace {

bool IsZero(glm::vec2 v) {
  return glm::dot(v, v) < 1e-10f;
}

}  // namespace

PreventLoop::PreventLoop(Memory& memory)
    : Module(memory, "PreventLoop"), config(memory.AIConfig()->PreventLoop) {
  if (!config) return;
  const size_t length =
      config->PointsSampledLength > 0 ? static_cast<size_t>(config->PointsSampledLength) : 0;
  path1.assign(length, glm::vec2(0));
  path2.assign(length, glm::vec2(0));
  margin = {config->Margin, config->Margin};
}

void PreventLoop::Update(float now) {
  // An empty window would never fill and would make the averages divide by zero.
  if (!config || path1.empty()) return;
  time = now;
  const int length1 = static_cast<int>(path1.size());
  const int length2 = static_cast<int>(path2.size());
  if (count < length1) {
    if (FillPath(path1, config->NextPointWait)) {
      path1Sum = sum;
      sum = glm::vec2(0);
    }
  } else if (count < length1 + length2) {
    if (isWait) {
      realWait = time + config->NextSapmleWait;
      isWait = false;
    }
    if (time > realWait && FillPath(path2, config->NextPointWait)) path2Sum = sum;
  } else {
    // The sums do not change while End waits, so each frame of the hold reaches the same verdict.
    if (IsInLoop(path1, path2)) {
      if (memory.IsAttackingEnemy())
        memory.IsLoopingWithEnemy = true;
      else
        memory.IsLoopingWithPoint = true;
    } else {
      memory.IsLoopingWithEnemy = false;
      memory.IsLoopingWithPoint = false;
    }
    End(config->EndWait);
  }
}

bool PreventLoop::FillPath(std::vector<glm::vec2>& window, float wait) {
  if (!(nextFill < time)) return false;
  window[static_cast<size_t>(iterator)] = memory.Direction;
  sum += memory.Direction;
  nextFill = time + wait;
  ++iterator;
  ++count;
  if (iterator >= static_cast<int>(window.size())) {
    iterator = 0;
    return true;
  }
  return false;
}

bool PreventLoop::IsInLoop(const std::vector<glm::vec2>& window1,
                           const std::vector<glm::vec2>& window2) const {
  // With a margin of 0.1, averages of (0.50, 0.10) and (0.45, 0.12) differ by 0.05 and 0.02 and
  // count as a loop.
  const glm::vec2 m1 = path1Sum / static_cast<float>(window1.size());
  const glm::vec2 m2 = path2Sum / static_cast<float>(window2.size());
  return std::fabs(m1.x - m2.x) <= margin.x && std::fabs(m1.y - m2.y) <= margin.y && !IsZero(m1) &&
         !IsZero(m2);
}

bool PreventLoop::End(float wait) {
  // Only the first call of a hold sets the deadline; later calls just test it.
  if (isEnd) {
    realWait = time + wait;
    isEnd = false;
  }
  if (time > realWait) {
    sum = glm::vec2(0);
    count = 0;
    isWait = true;
    isEnd = true;
    return true;
  }
  return false;
}

}  // namespace nimbrel
