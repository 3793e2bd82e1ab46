/*
 * Converts points between the world, the viewport and the screen for one camera, and builds the
 * matrices that drawing and culling use. Conversions to and from the screen go through the
 * viewport, so the camera's pixel rectangle enters in only two places. Results are worked out from
 * the current fields on each call and nothing is cached, so a moved camera or a resized screen
 * shows in the next call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace nimbrel {
namespace {

// A point exactly in the camera's plane has no place on the screen; it is nudged this far in front.
constexpr float kSmallestDepth = 1e-6f;

float SafeDepth(float depth) {
  // The sign is kept, so a point just behind the camera still projects as one behind it; exactly
  // zero counts as in front.
  if (std::abs(depth) >= kSmallestDepth) return depth;
  return depth < 0 ? -kSmallestDepth : kSmallestDepth;
}

}  // namespace

void Camera::SetScreenSize(int width, int height) {
  screenWidth = std::max(width, 1);
  screenHeight = std::max(height, 1);
}

// Clamps the edges and not the size, so a viewport that hangs off the screen is cut: x -0.25 and
// width 0.5 on 1280 pixels give 0 to 320.
Rect Camera::PixelRect() const {
  const auto width = static_cast<float>(screenWidth);
  const auto height = static_cast<float>(screenHeight);
  const float x0 = std::clamp(viewport.x, 0.0f, 1.0f) * width;
  const float y0 = std::clamp(viewport.y, 0.0f, 1.0f) * height;
  const float x1 = std::clamp(viewport.XMax(), 0.0f, 1.0f) * width;
  const float y1 = std::clamp(viewport.YMax(), 0.0f, 1.0f) * height;
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

int Camera::PixelWidth() const {
  return static_cast<int>(PixelRect().width);
}

int Camera::PixelHeight() const {
  return static_cast<int>(PixelRect().height);
}

float Camera::Aspect() const {
  const Rect rect = PixelRect();
  // An empty rectangle counts as square, which keeps the projection free of a division by zero.
  return rect.height > 0 ? rect.width / rect.height : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
  return glm::affineInverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
  // The planes must stay apart and in front of the eye: near 0.3 with far 0.1 gives a far plane of
  // 0.6.
  const float nearPlane = std::max(nearClip, kSmallestDepth);
  const float farPlane = std::max(farClip, nearPlane * 2);
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), Aspect(), nearPlane,
                               farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  // For this projection clip.w is the depth along the forward axis. It is returned as it is, sign
  // included; only the division uses the nudged value.
  const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1);
  const float depth = SafeDepth(clip.w);
  return {(clip.x / depth + 1) * 0.5f, (clip.y / depth + 1) * 0.5f, clip.w};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  // Half the view's height at depth 1. At 60 degrees and depth 10, the top edge lies 5.77 above
  // the axis.
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec3 local{(viewport.x * 2 - 1) * halfHeight * Aspect() * viewport.z,
                        (viewport.y * 2 - 1) * halfHeight * viewport.z, viewport.z};
  return position + rotation * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const Rect rect = PixelRect();
  const float width = rect.width > 0 ? rect.width : 1.0f;
  const float height = rect.height > 0 ? rect.height : 1.0f;
  return {(screen.x - rect.x) / width, (screen.y - rect.y) / height, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const Rect rect = PixelRect();
  return {rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  // The direction runs from the camera to this point, so nearClip has to be above zero.
  const glm::vec3 onNearPlane = ViewportToWorldPoint({viewport, nearClip});
  return {onNearPlane, glm::normalize(onNearPlane - position)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec3 viewport = ScreenToViewportPoint({screen, 0});
  return ViewportPointToRay({viewport.x, viewport.y});
}

}  // namespace nimbrel
