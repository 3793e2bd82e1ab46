/*
 * Builds scenes and checks the FrameDescription that the collector makes of them: which meshes,
 * lights, particles, lines and interface quads get in, in what order and with which materials. The
 * window and the cube mesh are shared by the whole suite, while the scene, material and collector
 * are new for each test. Collect reads the scene as it stands, so some tests change it and collect
 * again. FinishFrame ends the frame for debug lines, and Step drives what changes over time, such
 * as the glare.
 */
#include "platform/components/frame_collector.h"

#include <memory>

#include "component_fixture.h"
#include "platform/components/camera_component.h"
#include "platform/components/colliders.h"
#include "platform/components/debug_lines.h"
#include "platform/components/lens_flare_layer.h"
#include "platform/components/light_component.h"
#include "platform/components/line_renderer.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/particle_system_component.h"
#include "platform/components/skybox.h"
#include "platform/render/mesh_data.h"
#include "platform/window/window.h"

namespace nimbrel {
namespace {

using testing::ComponentTest;

constexpr glm::ivec2 kPicture{320, 180};
constexpr int kHiddenLayer = 5;
// Bit 5, the value 32.
constexpr uint32_t kHiddenMask = 1u << kHiddenLayer;

/// Meshes live on the graphics card, so the collector is tried with a headless window's context.
class CollectorTest : public ComponentTest {
 protected:
  static void SetUpTestSuite() {
    // A machine without a usable graphics context is no failure: the reason is kept in missing,
    // and SetUp skips each test with it.
    try {
      window = std::make_unique<Window>(WindowOptions{"collector test", kPicture.x, kPicture.y, false, true});
      cube = Mesh::Create(Primitives::Cube());
    } catch (const std::exception& error) {
      missing = error.what();
    }
  }
  // The mesh lives in the window's context, so it has to be released before the window goes.
  static void TearDownTestSuite() {
    cube.reset();
    window.reset();
  }
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body does not run, so no material is made without
    // a context.
    if (!window) GTEST_SKIP() << "This machine cannot draw offscreen: " << missing;
    material = Material::Make(Shading::Lit);
  }

  // Boxes share one mesh and one material, so a test can tell by pointer whether the collector
  // passed the shared one on or made a copy.
  MeshRenderer& Box(const char* name, int layer = 0) {
    SceneObject& object = scene.CreateObject(name);
    object.SetLayer(layer);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = cube;
    renderer.material = material;
    return renderer;
  }
  CameraComponent& Camera(uint32_t mask = ~0u) {
    auto& camera = scene.CreateObject("MainCamera").AddComponent<CameraComponent>();
    camera.cullingMask = mask;
    return camera;
  }

  // Static because SetUpTestSuite runs once, before there is any fixture object to hold them.
  static inline std::unique_ptr<Window> window;
  static inline std::shared_ptr<Mesh> cube;
  static inline std::string missing;
  std::shared_ptr<Material> material;
  FrameCollector collector;
};

TEST_F(CollectorTest, LeavesOutInactiveObjectsAndLayersNoCameraDraws) {
  Camera(~kHiddenMask);
  MeshRenderer& shown = Box("Shown");
  Box("Hidden layer", kHiddenLayer);
  Box("Inactive").Object().SetActive(false);
  Box("Disabled").SetEnabled(false);
  SceneObject& parent = scene.CreateObject("Parent");
  // The box itself stays active and enabled; it is its parent's state that keeps it out.
  Box("Under an inactive parent").Object().SetParent(&parent);
  parent.SetActive(false);

  const FrameDescription& frame = collector.Collect(scene, kPicture);
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].mesh, cube);
  EXPECT_EQ(frame.meshes[0].transform, shown.Object().LocalToWorld());

  // A second camera that draws the hidden layer brings it in; the renderer masks per camera.
  Camera(kHiddenMask).depth = 1;
  const FrameDescription& both = collector.Collect(scene, kPicture);
  // The higher depth puts the second camera after the first.
  ASSERT_EQ(both.cameras.size(), 2u);
  // A mesh is gathered when at least one camera's mask includes its layer, so the frame now holds
  // the shown box and the one on the hidden layer.
  EXPECT_EQ(both.meshes.size(), 2u);
  EXPECT_EQ(both.cameras[1].ScreenWidth(), kPicture.x);

  parent.SetActive(true);
  // The box under the parent joins the two; the inactive and the disabled ones still stay out.
  EXPECT_EQ(collector.Collect(scene, kPicture).meshes.size(), 3u);
}

TEST_F(CollectorTest, GathersLightsSkyParticlesLinesAndTheInterface) {
  Camera();
  SceneObject& sun = scene.CreateObject("Sun");
  sun.SetEulerAngles({90, 0, 0});  // shining straight down
  // The type is left at its default, which the check on lights[0] shows to be directional.
  sun.AddComponent<LightComponent>().intensity = 1.2f;
  auto& glow = scene.CreateObject("Glow").AddComponent<LightComponent>();
  glow.type = LightType::Point;
  glow.Object().SetPosition({1, 2, 3});

  auto& sky = Skybox::ForScene(scene);
  sky.material = Material::Make(Shading::Sky);
  sky.rimPower = 5;
  EXPECT_EQ(&Skybox::ForScene(scene), &sky) << "one sky per scene";

  auto& sparks = scene.CreateObject("Sparks").AddComponent<ParticleSystemComponent>();
  sparks.material = Material::Make(Shading::Additive);
  sparks.Emit(3);
  scene.CreateObject("Unseen sparks").AddComponent<ParticleSystemComponent>().Emit(3);  // no material

  auto& beam = scene.CreateObject("Beam").AddComponent<LineRenderer>();
  beam.material = Material::Make(Shading::Additive);
  beam.SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 50}});
  beam.textureOffset = {0.25f, 0};
  // It has a material but no points, so it adds no line to the frame.
  scene.CreateObject("Empty beam").AddComponent<LineRenderer>().material = beam.material;

  DebugLines::Line({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  // The hook gets the picture's size, so the quad spans its full width and its right-hand corner
  // lands at x 320.
  collector.SetInterfaceHook([](Scene&, std::vector<UiQuad>& quads, glm::ivec2 size) {
    quads.push_back(UiQuad::FromRect({0, 0, static_cast<float>(size.x), 20}, {0, 0, 0, 0.5f}));
  });

  const FrameDescription& frame = collector.Collect(scene, kPicture);
  ASSERT_EQ(frame.lights.size(), 2u);
  EXPECT_EQ(frame.lights[0].type, LightType::Directional) << "the key light is the first enabled";
  // Pitching by 90 degrees turns the light's forward axis to -y.
  EXPECT_NEAR(frame.lights[0].direction.y, -1, 1e-5f);
  EXPECT_EQ(frame.lights[1].position, glm::vec3(1, 2, 3));
  EXPECT_EQ(frame.environment.sky, sky.material);
  EXPECT_EQ(frame.environment.rimPower, 5);
  // Two systems emitted, but the one without a material is left out.
  ASSERT_EQ(frame.particles.size(), 1u);
  EXPECT_EQ(frame.particles[0].system->ParticleCount(), 3);
  ASSERT_EQ(frame.lines.size(), 1u);
  EXPECT_EQ(frame.lines[0].points.size(), 2u);
  // Scrolling is set per line, so writing it to the shared material would shift every line that
  // uses it; the shared offset below stays at zero.
  ASSERT_NE(frame.lines[0].material, beam.material) << "a line scrolls a copy of its own";
  EXPECT_EQ(frame.lines[0].material->textureOffset, glm::vec2(0.25f, 0));
  EXPECT_EQ(beam.material->textureOffset, glm::vec2(0, 0));
  ASSERT_NE(frame.debug, nullptr);
  EXPECT_EQ(frame.debug->Segments().size(), 1u);
  ASSERT_EQ(frame.interface.size(), 1u);
  EXPECT_EQ(frame.interface[0].corners[1].x, kPicture.x);

  // A line of no duration shows for one frame.
  collector.FinishFrame(scene, 1.0f / 60);
  // The debug pointer is null once no segment is left, so a reader must test it before use.
  EXPECT_EQ(collector.Collect(scene, kPicture).debug, nullptr);
}

TEST_F(CollectorTest, TheSunGlaresOnTheLensUnderTheInterfaceAndFadesWhenHidden) {
  CameraComponent& camera = Camera();
  auto& glare = camera.Object().AddComponent<LensFlareLayer>();
  SceneObject& sun = scene.CreateObject("Sun");
  // Shining back at the camera from a little right of and above the middle of the picture.
  const glm::vec3 towardSun = glm::normalize(glm::vec3(0.12f, 0.06f, 1));
  // A light shines along its object's forward axis, so the sun looks away from the direction in
  // which it is seen.
  sun.LookAt(-towardSun);
  sun.AddComponent<LightComponent>();
  collector.SetInterfaceHook([](Scene&, std::vector<UiQuad>& quads, glm::ivec2) {
    quads.push_back(UiQuad::FromRect({0, 0, 10, 10}, {1, 1, 1, 1}));  // the interface's own
  });
  // Corners 0 and 2 lie opposite each other, so their mean is the middle of the quad.
  const auto centreOf = [](const UiQuad& quad) { return (quad.corners[0] + quad.corners[2]) / 2.0f; };

  EXPECT_EQ(collector.Collect(scene, kPicture).interface.size(), 1u) << "no glare before it has faded in";
  // Thirty frames are half a second, enough for the glare to fade fully in or out.
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_EQ(glare.Visibility(), 1);
  const FrameDescription& lit = collector.Collect(scene, kPicture);
  ASSERT_GT(lit.interface.size(), 3u);
  EXPECT_EQ(lit.interface.back().corners[2], glm::vec2(10, 10)) << "the interface is drawn over the glare";
  // The camera is at the origin, so any point along this direction projects to the same pixel; 500
  // merely places it far off.
  const glm::vec3 sunOnScreen = camera.WorldToScreenPoint(towardSun * 500.0f);
  const glm::vec2 middle(kPicture.x / 2.0f, kPicture.y / 2.0f);
  EXPECT_NEAR(centreOf(lit.interface[0]).x, sunOnScreen.x, 0.5f) << "the glow sits on the sun";
  EXPECT_NEAR(centreOf(lit.interface[0]).y, sunOnScreen.y, 0.5f);
  EXPECT_GT(sunOnScreen.x, middle.x);
  // The interface's own quad is last, so the one before it is the final ghost. It has to lie on
  // the other side of the middle from the sun on both axes.
  const glm::vec2 last = centreOf(lit.interface[lit.interface.size() - 2]);
  EXPECT_LT(last.x, middle.x) << "the ghosts run through the middle to the far side";
  EXPECT_LT(last.y, middle.y);

  // A ship between the camera and the sun dims the glare over a few frames, not at once.
  SceneObject& ship = scene.CreateObject("Ship");
  ship.SetPosition(towardSun * 20.0f);
  // The ship has no mesh, so it is the collider across the line of sight that hides the sun.
  ship.AddComponent<BoxCollider>().SetSize({4, 4, 4});
  Step();
  EXPECT_GT(glare.Visibility(), 0);
  EXPECT_LT(glare.Visibility(), 1);
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_EQ(glare.Visibility(), 0);
  EXPECT_EQ(collector.Collect(scene, kPicture).interface.size(), 1u);

  // With the way clear again, but the sun behind the camera, there is no glare either.
  ship.SetActive(false);
  // Half a turn puts the sun behind the camera, with nothing left in the way to explain the
  // missing glare.
  camera.Object().SetEulerAngles({0, 180, 0});
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_EQ(glare.Visibility(), 0);
  camera.Object().SetEulerAngles({0, 0, 0});
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_EQ(glare.Visibility(), 1);
}

TEST_F(CollectorTest, ARendererPaintsItsOwnColours) {
  Camera();
  MeshRenderer& plain = Box("Plain");
  MeshRenderer& team = Box("Team");
  team.SetPaintColors({1, 0, 0, 1}, {0, 0, 1, 1});
  // Set after the paint colours, so the painted copy has to pick up the shared material's values
  // when the frame is collected, not when the colours were chosen.
  material->emission = {2, 2, 2, 1};
  const FrameDescription& frame = collector.Collect(scene, kPicture);
  ASSERT_EQ(frame.meshes.size(), 2u);
  EXPECT_EQ(frame.meshes[0].material, material) << "the shared material, batched with others";
  const Material& painted = *frame.meshes[1].material;
  EXPECT_EQ(painted.paintColor1, Color(1, 0, 0, 1));
  EXPECT_EQ(painted.paintColor2, Color(0, 0, 1, 1));
  EXPECT_EQ(painted.emission, Color(2, 2, 2, 1)) << "the rest follows the shared material";
  // Painting one renderer must leave the shared material at its default colour, or the plain box
  // would change with it.
  EXPECT_EQ(material->paintColor1, Material().paintColor1);
  team.ResetColors();
  // Without colours of its own the renderer goes back to the shared material itself, not to an
  // equal copy.
  EXPECT_EQ(collector.Collect(scene, kPicture).meshes[1].material, material);
  (void)plain;
}

}  // namespace
}  // namespace nimbrel
