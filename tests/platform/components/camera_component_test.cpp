/*
 * Checks the camera's conversions between world, viewport and screen space, its picking rays, the
 * choice of main camera and the fields a template sets. Each test that projects sets the Screen
 * size first, because pixel results depend on it. Screen points carry the distance along the view
 * in z, which is what lets them be turned back into world points.
 */
#include "platform/components/camera_component.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "component_fixture.h"
#include "platform/core/rotation.h"

namespace nimbrel {
namespace {

using testing::ComponentTest;

// Tolerance for comparing results; it has nothing to do with the near clip plane.
constexpr float kNear = 1e-3f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraComponentTest : public ComponentTest {
 protected:
  // The object gets no tag, so a camera made here is not a candidate for Main() until the test
  // tags it.
  CameraComponent& MakeCamera(glm::vec3 position, glm::vec3 euler) {
    SceneObject& object = scene.CreateObject("Camera");
    object.SetPosition(position);
    object.SetEulerAngles(euler);
    return object.AddComponent<CameraComponent>();
  }
};

TEST_F(CameraComponentTest, ProjectsBothWaysFromWhereItsObjectStands) {
  Screen::SetSize({800, 600});
  CameraComponent& camera = MakeCamera({10, 2, -5}, {0, 90, 0});  // looking along +x
  camera.fieldOfView = 40;

  // The camera is at x 10 and the point at x 30 on its axis, so the depth is 30 - 10 = 20 and the
  // pixel is half of 800 by 600.
  const glm::vec3 ahead = camera.WorldToScreenPoint({30, 2, -5});
  ExpectNear(ahead, {400, 300, 20}, kNear, "straight ahead is the screen's centre at its distance");

  // Depths along +x are 4, 40 and 1, each off the axis, so the round trips cover near and far
  // points.
  const struct { glm::vec3 world; } cases[] = {{{14, 3, -4}}, {{50, -7, 12}}, {{11, 2.5f, -5.2f}}};
  for (const auto& c : cases) {
    const glm::vec3 screen = camera.WorldToScreenPoint(c.world);
    ExpectNear(camera.ScreenToWorldPoint(screen), c.world, 1e-2f, "screen and back");
    const glm::vec3 viewport = camera.WorldToViewportPoint(c.world);
    ExpectNear(camera.ViewportToWorldPoint(viewport), c.world, 1e-2f, "viewport and back");
    ExpectNear(camera.ViewportToScreenPoint(viewport), screen, 1e-2f, "viewport to screen");
  }
  // A point to the right of the view (toward -z when looking along +x) lands right of centre.
  EXPECT_GT(camera.WorldToScreenPoint({20, 2, -8}).x, 400);
  // Behind the camera the depth is negative.
  EXPECT_LT(camera.WorldToScreenPoint({0, 2, -5}).z, 0);

  // Moving the object moves the view.
  camera.Object().SetPosition({10, 12, -5});
  // The camera rose by 10 and the point did not, so it now appears lower; screen y grows upward.
  EXPECT_LT(camera.WorldToScreenPoint({30, 2, -5}).y, 300);
}

TEST_F(CameraComponentTest, RaysLeaveThroughTheScreenPoint) {
  Screen::SetSize({640, 480});
  CameraComponent& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  const Ray centre = camera.ScreenPointToRay({320, 240});
  ExpectNear(centre.direction, {0, 0, 1}, kNear, "through the centre");
  // The ray starts on the near plane, not at the camera's position.
  ExpectNear(centre.origin, {0, 0, camera.nearClipPlane}, kNear, "from the near plane");

  const glm::vec3 target{3, -2, 25};
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
  const glm::vec3 toTarget = glm::normalize(target - ray.origin);
  // A dot product of 0.99999 allows about a quarter of a degree between the two directions.
  EXPECT_GT(glm::dot(ray.direction, toTarget), 0.99999f);
}

TEST_F(CameraComponentTest, ItsViewportIsPartOfTheScreen) {
  Screen::SetSize({1000, 500});
  CameraComponent& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The band starts at 0.2 * 500 = 100 pixels and is 0.6 * 500 = 300 high, so its centre is at 100
  // + 150 = 250 on the whole screen.
  camera.rect = {0, 0.2f, 1, 0.6f};
  EXPECT_EQ(camera.PixelWidth(), 1000);
  EXPECT_EQ(camera.PixelHeight(), 300);
  ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {500, 250, 10}, kNear, "the band's centre");
  ExpectNear(camera.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10}, kNear, "its own centre");
}

TEST_F(CameraComponentTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
  CameraComponent& untagged = MakeCamera({0, 0, 0}, {0, 0, 0});
  // An enabled camera without the tag does not serve as a fallback.
  EXPECT_EQ(CameraComponent::Main(), nullptr);
  CameraComponent& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  first.Object().SetTag("MainCamera");
  CameraComponent& second = MakeCamera({0, 0, 0}, {0, 0, 0});
  second.Object().SetTag("MainCamera");
  EXPECT_EQ(CameraComponent::Main(), &first);
  // Disabling the component and deactivating its object both take a camera out of the choice.
  first.SetEnabled(false);
  EXPECT_EQ(CameraComponent::Main(), &second);
  second.Object().SetActive(false);
  EXPECT_EQ(CameraComponent::Main(), nullptr);
  (void)untagged;
}

TEST_F(CameraComponentTest, TemplatesSetItsFields) {
  // The mask 4294966783 is 4294967295 - 512, every bit set but bit 9.
  const Template made = Template::Parse(R"({"name": "MainCamera", "tag": "MainCamera", "components": [
      {"type": "CameraComponent", "fields": {"fieldOfView": 40, "cullingMask": 4294966783,
       "clearMode": 1, "backgroundColor": "#000000", "rect": [0, 0.2, 1, 0.6]}},
      {"type": "ScreenBlur", "enabled": false}]})");
  SceneObject& object = made.Instantiate(scene);
  const CameraComponent* camera = CameraComponent::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(&camera->Object(), &object);
  const Camera view = camera->View();
  EXPECT_EQ(view.fieldOfView, 40);
  EXPECT_EQ(view.cullingMask, ~(1u << 9));
  EXPECT_EQ(view.clearMode, ClearMode::SolidColor);
  EXPECT_EQ(view.backgroundColor, Color(0, 0, 0, 1));
  EXPECT_EQ(view.viewport, (Rect{0, 0.2f, 1, 0.6f}));
  EXPECT_FALSE(view.blur);
  object.GetComponent<ScreenBlur>()->SetEnabled(true);
  // View() reads the blur component's state at the time of the call, so a fresh view shows the
  // change while the earlier copy does not.
  EXPECT_TRUE(camera->View().blur);
}

}  // namespace
}  // namespace nimbrel
