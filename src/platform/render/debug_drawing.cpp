/*
 * Keeps a list of coloured segments with the seconds each has left, which the renderer reads
 * through Segments(). Boxes and spheres are broken into calls to Line, the one place that adds to
 * the list.
 */
#include "platform/render/debug_drawing.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace nimbrel {
namespace {

constexpr int kCircleSegments = 24;

}  // namespace

void DebugDrawing::Line(const glm::vec3& from, const glm::vec3& to, const Color& color, float seconds,
                        bool depthTest) {
  segments.push_back({from, to, color, std::max(seconds, 0.0f), depthTest});
}

void DebugDrawing::Ray(const glm::vec3& from, const glm::vec3& direction, const Color& color, float seconds) {
  // The direction is not normalised: its length is the length drawn.
  Line(from, from + direction, color, seconds);
}

void DebugDrawing::WireBox(const glm::vec3& center, const glm::vec3& size, const Color& color,
                           float seconds) {
  const glm::vec3 h = size * 0.5f;
  glm::vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 pick the side in x, y and z: corner 5 is +x, -y, +z.
    corners[i] = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  }
  // Two corners share an edge when their numbers differ in exactly one bit.
  for (int a = 0; a < 8; ++a) {
    for (int bit = 1; bit < 8; bit <<= 1) {
      // Drawing only from the corner whose bit is clear gives each of the 12 edges once.
      if (!(a & bit)) Line(corners[a], corners[a | bit], color, seconds);
    }
  }
}

void DebugDrawing::WireSphere(const glm::vec3& center, float radius, const Color& color, float seconds) {
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 previous{};
    // One step past the last segment returns to the start and closes the circle.
    for (int i = 0; i <= kCircleSegments; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / kCircleSegments;
      const float c = std::cos(angle) * radius, s = std::sin(angle) * radius;
      const glm::vec3 point = center + (axis == 0   ? glm::vec3(0, c, s)
                                        : axis == 1 ? glm::vec3(c, 0, s)
                                                    : glm::vec3(c, s, 0));
      if (i > 0) Line(previous, point, color, seconds);
      previous = point;
    }
  }
}

void DebugDrawing::Advance(float deltaSeconds) {
  // Removal comes before ageing, so a line that runs out here is still drawn once more. Infinity
  // minus a frame stays infinity.
  std::erase_if(segments, [](const Segment& s) { return s.remaining <= 0; });
  for (Segment& s : segments) s.remaining -= deltaSeconds;
}

}  // namespace nimbrel
