#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/render/geometry.h"

namespace nimbrel {

/// What a camera does to its part of the picture before it draws.
enum class ClearMode : uint8_t {
  Sky,         // the environment's sky behind everything
  SolidColor,  // the camera's background colour
  DepthOnly,   // keeps the colour of the cameras before it, draws on top
  Nothing,
};

/// A view into the left-handed, y-up, z-forward world, and the maths between the world, the screen (picture
/// pixels from the lower left) and the viewport (0 to 1 across the camera's own rectangle).
///
/// Screen and viewport points carry a depth: the distance in world units in front of the camera, measured
/// along its forward axis. A point behind the camera projects through the camera onto the far side of the
/// screen, with a negative depth, which is how the trackers tell that a ship is behind the viewer.
class Camera {
 public:
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, in degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Rect viewport{0, 0, 1, 1};   // normalised, within the screen
  uint32_t cullingMask = ~0u;  // one bit per layer
  ClearMode clearMode = ClearMode::Sky;
  Color backgroundColor{0.02f, 0.03f, 0.05f, 1};
  float depth = 0;    // cameras draw in order of depth, lowest first
  bool blur = false;  // the screen blur under a dialog

  /// The size of the screen in pixels; the renderer sets it to the picture's size.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth; }
  int ScreenHeight() const { return screenHeight; }
  /// The camera's rectangle on the screen, in pixels.
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }

  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

  /// From the near plane through the given point, away from the camera.
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  FrustumPlanes CalculateFrustumPlanes() const { return PlanesFromMatrix(ViewProjectionMatrix()); }

 private:
  int screenWidth = 1280;
  int screenHeight = 720;
};

}  // namespace nimbrel
