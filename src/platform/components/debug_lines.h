#pragma once

#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/render/debug_drawing.h"

namespace nimbrel {

class Scene;

/// Lines drawn over the current scene while developing: a path, a ray, a link between navigation
/// nodes. Each shows for `seconds` of game time; no seconds is one frame, DebugDrawing::kForever until
/// the scene goes.
namespace DebugLines {

DebugDrawing& Of(Scene& scene);
void Line(const glm::vec3& from, const glm::vec3& to, const Color& color, float seconds = 0,
          bool depthTest = true);
void Ray(const glm::vec3& from, const glm::vec3& direction, const Color& color, float seconds = 0);

}  // namespace DebugLines
}  // namespace nimbrel
