#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/color.h"

namespace nimbrel {

/// Lines drawn over the scene while developing: paths, rays and the outlines of boxes and spheres. Each
/// shows for a number of seconds; a line of no duration shows for one frame, and one of infinite duration
/// until cleared.
class DebugDrawing {
 public:
  static constexpr float kForever = std::numeric_limits<float>::infinity();

  struct Segment {
    glm::vec3 from;
    glm::vec3 to;
    Color color;
    float remaining;
    bool depthTest;
  };

  void Line(const glm::vec3& from, const glm::vec3& to, const Color& color, float seconds = 0,
            bool depthTest = true);
  void Ray(const glm::vec3& from, const glm::vec3& direction, const Color& color, float seconds = 0);
  void WireBox(const glm::vec3& center, const glm::vec3& size, const Color& color, float seconds = 0);
  void WireSphere(const glm::vec3& center, float radius, const Color& color, float seconds = 0);

  /// Called once a frame after drawing: lines whose time is up go.
  void Advance(float deltaSeconds);
  void Clear() { segments.clear(); }
  std::span<const Segment> Segments() const { return segments; }

 private:
  std::vector<Segment> segments;
};

}  // namespace nimbrel
