/*
 * Forwards debug lines to the DebugDrawing kept among a scene's live components. Line and Ray draw
 * in the current scene; Of reaches the drawing of a given one.
 */
#include "platform/components/debug_lines.h"

#include "platform/components/live_components.h"
#include "platform/scene/scene.h"

namespace nimbrel::DebugLines {

DebugDrawing& Of(Scene& scene) {
  return scene.Service<LiveComponents>().debug;
}

void Line(const glm::vec3& from, const glm::vec3& to, const Color& color, float seconds, bool depthTest) {
  Of(Scene::Current()).Line(from, to, color, seconds, depthTest);
}

void Ray(const glm::vec3& from, const glm::vec3& direction, const Color& color, float seconds) {
  Of(Scene::Current()).Ray(from, direction, color, seconds);
}

}  // namespace nimbrel::DebugLines
