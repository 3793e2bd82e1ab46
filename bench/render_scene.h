#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/frame.h"

namespace nimbrel::bench {

/// A battle as the drawing sees it: a nebula sky, painted ships with glowing engines, a field of rocks,
/// beams, engine exhaust and sparks, and a heads-up display. The benchmark draws it and the sample picture
/// shows it.
struct BattleScene {
  FrameDescription frame;
  std::vector<std::unique_ptr<ParticleSystem>> systems;

  /// Moves the particles on; the rest stands still.
  void Step(float deltaSeconds);
  int Triangles() const;
  int Particles() const;
};

/// Needs a current window context. `rockTriangles` sets how many lit triangles the rock field adds.
BattleScene BuildBattleScene(glm::ivec2 pictureSize, int rockTriangles);

}  // namespace nimbrel::bench
