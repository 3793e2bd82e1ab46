/*
 * Checks how a Camera maps points between world, viewport and screen, builds rays and culls boxes,
 * and how Bounds grow when turned. The camera looks along +z with x to the right and y up; screen
 * points start at the lower left and carry the depth in z. Expected values are worked out by hand
 * from simple view angles, so a changed convention shows as a wrong number.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace nimbrel {
namespace {

// A positive angle turns the view from +z towards +x.
glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// A camera at the origin with a 90 degree view over a 200 x 100 screen: one unit of depth spans the half
// height, and two units the half width.
Camera WideCamera() {
  Camera camera;
  camera.fieldOfView = 90;
  camera.SetScreenSize(200, 100);
  return camera;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << label;
}

TEST(Camera, ProjectsWorldPointsToTheScreen) {
  // For (10, 5, 10), 5 / 10 is half of the 50 pixel half height, giving y 75, and 10 / 20 is half
  // of the 100 pixel half width, giving x 150. Behind the camera the division by a negative depth
  // mirrors both.
  const struct {
    const char* label;
    glm::quat rotation;
    Rect viewport;
    glm::vec3 world;
    glm::vec3 screen;
  } cases[] = {
      {"straight ahead", {1, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 10}, {100, 50, 10}},
      {"up and right", {1, 0, 0, 0}, {0, 0, 1, 1}, {10, 5, 10}, {150, 75, 10}},
      {"lower left corner", {1, 0, 0, 0}, {0, 0, 1, 1}, {-20, -10, 10}, {0, 0, 10}},
      {"behind, mirrored", {1, 0, 0, 0}, {0, 0, 1, 1}, {10, 5, -10}, {50, 25, -10}},
      {"turned right", Yaw(90), {0, 0, 1, 1}, {10, 0, -10}, {150, 50, 10}},
      {"right half of the screen", {1, 0, 0, 0}, {0.5f, 0, 0.5f, 1}, {5, 0, 10}, {175, 50, 10}},
  };
  for (const auto& c : cases) {
    Camera camera = WideCamera();
    camera.rotation = c.rotation;
    // The aspect ratio follows the viewport: half of a 200 x 100 screen is square, so x 5 at depth
    // 10 lands 25 pixels right of the centre at 150.
    camera.viewport = c.viewport;
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, c.label);
    // And back again, for every point in front of the camera.
    if (c.screen.z > 0) ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, c.label);
  }
}

TEST(Camera, ViewportPointsSpanTheCamerasOwnRectangle) {
  Camera camera = WideCamera();
  camera.viewport = {0.5f, 0, 0.5f, 1};
  ExpectNear(camera.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, "centre");
  // The right half starts at pixel 100 and is 100 wide and high, so (0, 1) becomes (100, 100). In
  // the next check (150 - 100) / 100 gives 0.5.
  ExpectNear(camera.ViewportToScreenPoint({0, 1, 3}), {100, 100, 3}, "upper left of the right half");
  ExpectNear(camera.ScreenToViewportPoint({150, 25, 2}), {0.5f, 0.25f, 2}, "screen to viewport");
}

TEST(Camera, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
  Camera camera = WideCamera();
  camera.position = {3, 1, -2};
  camera.rotation = Yaw(30);
  const glm::vec3 target{8, 4, 12};
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
  // The near plane is flat, so its distance is measured along the view direction; along a slanted
  // ray the start is farther from the camera.
  EXPECT_NEAR(glm::dot(ray.origin - camera.position, camera.Forward()), camera.nearClip, 1e-4f);
  // The projection gives the point on the ray closest to the target, which equals the target only
  // if the ray passes through it.
  const float along = glm::dot(target - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), target, "the ray meets the point");
}

TEST(Camera, FrustumKeepsWhatItCanSee) {
  Camera camera;
  camera.fieldOfView = 60;
  camera.nearClip = 0.3f;
  camera.farClip = 100;
  camera.SetScreenSize(160, 90);
  const FrustumPlanes planes = camera.CalculateFrustumPlanes();
  // Boxes are given as centre and half size. The one around the camera has all its corners outside
  // the view, so testing corners alone would lose it. The one at the left edge has its centre
  // outside, but its side at x -5 is within the half width of about 5.13 at depth 5.
  const struct {
    const char* label;
    Bounds box;
    bool visible;
  } cases[] = {
      {"ahead", {{0, 0, 10}, {0.5f, 0.5f, 0.5f}}, true},
      {"behind", {{0, 0, -10}, {0.5f, 0.5f, 0.5f}}, false},
      {"far to the left", {{-100, 0, 10}, {1, 1, 1}}, false},
      {"past the far plane", {{0, 0, 150}, {1, 1, 1}}, false},
      {"across the near plane", {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, true},
      {"around the camera", {{0, 0, 0}, {500, 500, 500}}, true},
      {"just inside the left edge", {{-5.5f, 0, 5}, {0.5f, 0.5f, 0.5f}}, true},
      {"above the view", {{0, 20, 10}, {1, 1, 1}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(TestPlanesAabb(planes, c.box), c.visible) << c.label;
}

TEST(Bounds, TurnedBoxesGrowToHoldTheirCorners) {
  const Bounds unit{{0, 0, 0}, {1, 0.5f, 0.5f}};
  const glm::mat4 turn = glm::mat4_cast(Yaw(90));
  // The matrices apply from right to left, so the box turns about the origin first and is then
  // moved.
  const Bounds turned = unit.Transformed(glm::translate(glm::mat4(1), glm::vec3(5, 0, 0)) * turn);
  ExpectNear(turned.center, {5, 0, 0}, "centre moves");
  // The turn sends x to negative z, but half sizes must stay positive, so the long side is
  // expected as +1.
  ExpectNear(turned.extents, {0.5f, 0.5f, 1}, "long side now along z");
}

}  // namespace
}  // namespace nimbrel
