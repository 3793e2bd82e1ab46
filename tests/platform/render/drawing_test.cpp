/*
 * Renders small scenes into an offscreen window and checks single pixels or the renderer's
 * counters. One window and one renderer serve the whole suite, and SetUp puts the quality level
 * and picture size back before a test starts. A test fills a FrameDescription and hands it to
 * Render, which requests a picture, draws and takes it; At then reads a pixel. The request has to
 * come before the draw, because a headless frame that nobody asked for is not drawn. If the window
 * or the renderer cannot be made, the tests skip and give the reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/image_codec.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace nimbrel {
namespace {

// The pixel positions in the tests rest on this size: the centre is (80, 45), and literal
// positions such as (140, 45) must stay inside it.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

struct Rgb {
  int r, g, b;
};

/// Draws into a headless window, which uses the offscreen video driver and its GL through EGL.
class Drawing : public testing::Test {
 protected:
  // A failure is kept as text instead of thrown, so that the tests are skipped rather than failed.
  // The renderer is made last, so a null renderer stands for either failure, even when the window
  // itself was made.
  static void SetUpTestSuite() {
    try {
      window = std::make_unique<Window>(WindowOptions{"drawing test", kWidth, kHeight, false, true});
      renderer = std::make_unique<Renderer>(*window);
    } catch (const std::exception& e) {
      missing = e.what();
    }
  }
  static void TearDownTestSuite() {
    // The renderer was built on the window, so it has to go first.
    renderer.reset();
    window.reset();
  }
  void SetUp() override {
    // The skip returns from SetUp, so the lines below do not reach a null renderer, and the test
    // body does not run.
    if (!renderer) GTEST_SKIP() << "This machine cannot draw offscreen: " << missing;
    renderer->SetQualityLevel(0);
    // Drops a size that an earlier test set, such as 120 by 60, which would put the pixel
    // positions of the next test in the wrong place.
    window->SetPictureSize({0, 0});
  }

  // The counters from LastStats belong to this frame as long as no other frame is drawn before
  // they are read.
  static Image Render(const FrameDescription& frame) {
    renderer->RequestPicture();
    renderer->Draw(frame);
    return renderer->TakePicture();
  }
  /// The pixel at x, y counted from the lower left, as the game counts.
  static Rgb At(const Image& image, int x, int y) {
    // Row 0 is the top of the image, so y is turned over: in a picture 90 high, y = 0 reads row
    // 89. The caller keeps x and y inside the image, and the image needs at least three channels.
    const uint8_t* p = image.Row(image.height - 1 - y) + x * image.channels;
    return {p[0], p[1], p[2]};
  }
  // Position and rotation keep their defaults, from which the camera looks along +z. That is why
  // the scenes below put what should be seen at a positive z.
  static Camera Ahead(ClearMode clear = ClearMode::SolidColor, Color background = {0, 0, 0, 1}) {
    Camera camera;
    camera.clearMode = clear;
    camera.backgroundColor = background;
    camera.fieldOfView = 60;
    return camera;
  }
  static Image Solid(int size, uint8_t r, uint8_t g, uint8_t b) {
    Image image(size, size, 3);
    // Three bytes make one pixel, so the index moves on by three; the image is made with three
    // channels to match.
    for (size_t i = 0; i < image.pixels.size(); i += 3) {
      image.pixels[i] = r;
      image.pixels[i + 1] = g;
      image.pixels[i + 2] = b;
    }
    return image;
  }
  // Matrices apply from right to left: the mesh is scaled about its own origin and then moved, so
  // the scale does not stretch the position. A quad one unit wide at x = -5 with scale 10 reaches
  // from -10 to 0.
  static MeshDraw Place(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at,
                        float scale = 1, int layer = 0) {
    return {std::move(mesh), std::move(material),
            glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(scale)), layer};
  }

  // Static, because gtest makes a new fixture object for each test while these have to last for
  // the suite.
  static inline std::unique_ptr<Window> window;
  static inline std::unique_ptr<Renderer> renderer;
  static inline std::string missing;
};

// Pitch is applied first, then yaw about the upright axis. Starting from +z, a yaw of 90 turns the
// view to +x, and a pitch of 90 turns it to -y, which is down; hence "up" in the sky test has a
// pitch of -90.
glm::quat Turn(float pitch, float yaw) {
  return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

TEST_F(Drawing, SkyShowsTheFaceTheCameraLooksAt) {
  // The faces come in the order +x, -x, +y, -y, +z, -z, so red is to the right, cyan to the left,
  // green above, magenta below, blue ahead and yellow behind.
  std::array<Image, 6> faces = {Solid(8, 255, 0, 0),   Solid(8, 0, 255, 255), Solid(8, 0, 255, 0),
                                Solid(8, 255, 0, 255), Solid(8, 0, 0, 255),   Solid(8, 255, 255, 0)};
  // The forward face is brighter on its left half, so a mirrored sky shows.
  for (int y = 0; y < 8; ++y) {
    // Byte 2 of a pixel is its blue, which falls from 255 to 100 in columns 4 to 7.
    for (int x = 4; x < 8; ++x) faces[4].Row(y)[x * 3 + 2] = 100;
  }
  FrameDescription frame;
  frame.environment.sky = Material::Make(Shading::Sky);
  frame.environment.sky->cubeMap = CubeMap::Create(faces);
  // The forward view is left out of this table, since its centre lies on the seam between the
  // bright and the dark half. It is checked afterwards, ten pixels to either side of the seam.
  const struct {
    const char* label;
    float pitch, yaw;
    Rgb centre;
  } cases[] = {
      {"right", 0, 90, {255, 0, 0}},  {"left", 0, -90, {0, 255, 255}},   {"up", -90, 0, {0, 255, 0}},
      {"down", 90, 0, {255, 0, 255}}, {"behind", 0, 180, {255, 255, 0}},
  };
  for (const auto& c : cases) {
    Camera camera = Ahead(ClearMode::Sky);
    camera.rotation = Turn(c.pitch, c.yaw);
    frame.cameras = {camera};
    const Rgb centre = At(Render(frame), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.r, c.centre.r, 8) << c.label;
    EXPECT_NEAR(centre.g, c.centre.g, 8) << c.label;
    EXPECT_NEAR(centre.b, c.centre.b, 8) << c.label;
  }
  frame.cameras = {Ahead(ClearMode::Sky)};
  const Image ahead = Render(frame);
  EXPECT_GT(At(ahead, kWidth / 2 - 10, kHeight / 2).b, 240)
      << "the left of the forward face shows on the left";
  EXPECT_LT(At(ahead, kWidth / 2 + 10, kHeight / 2).b, 120);
}

TEST_F(Drawing, LitSurfacesShowTheKeyLightPaintAndGlow) {
  MeshData plain = Primitives::Cube();
  MeshData painted = plain;
  // The mask's first component brings in paintColor1 and its third brings in the emission. The
  // painted cube should therefore turn green and the glowing one red, though all the cubes share
  // one grey material.
  painted.paintMask.assign(painted.positions.size(), glm::vec4(1, 0, 0, 0));
  MeshData glowing = plain;
  glowing.paintMask.assign(glowing.positions.size(), glm::vec4(0, 0, 1, 0));
  auto material = Material::Make(Shading::Lit, {0.8f, 0.8f, 0.8f, 1});
  material->paintColor1 = {0, 0.9f, 0, 1};
  material->emission = {1, 0, 0, 1};
  Environment dark;
  // The weak ambient light and the black rim keep a face that the key light misses below 40, so
  // that the bright and dark limits lie far apart.
  dark.ambientSky = dark.ambientEquator = dark.ambientGround = {0.05f, 0.05f, 0.05f, 1};
  dark.rimColor = {0, 0, 0, 1};

  // The direction is the way the light travels: (0, 0, 1) runs from the camera into the scene and
  // strikes the near face, (0, 0, -1) strikes the far one. The material is shared, not copied, so
  // a change to it between calls shows in the next picture.
  const auto centre = [&](const MeshData& mesh, glm::vec3 lightDirection) {
    FrameDescription frame;
    frame.cameras = {Ahead()};
    frame.environment = dark;
    frame.lights = {Light{LightType::Directional, {}, lightDirection, {1, 1, 1, 1}, 1}};
    frame.meshes = {Place(Mesh::Create(mesh), material, {0, 0, 3})};
    return At(Render(frame), kWidth / 2, kHeight / 2);
  };
  const Rgb front = centre(plain, {0, 0, 1});
  const Rgb back = centre(plain, {0, 0, -1});
  EXPECT_GT(front.r, 180) << "the key light shines on the face toward the camera";
  EXPECT_LT(back.r, 40) << "lit from behind, the face gets only the dim sky";
  const Rgb paint = centre(painted, {0, 0, 1});
  EXPECT_GT(paint.g, 180);
  EXPECT_LT(paint.r, 40);
  // Lit from behind on purpose: the key light cannot reach this face, so a red above 240 has to
  // come from the emission.
  const Rgb glow = centre(glowing, {0, 0, -1});
  EXPECT_GT(glow.r, 240) << "glowing parts shine without light";
  EXPECT_LT(glow.g, 40);

  // Normals that point away from the viewer leave a face dark, unless the material lights each facet by its
  // own shape.
  MeshData misleading = plain;
  // Only the normals turn round; positions and indices stay, so the true shape of each facet still
  // faces the camera.
  for (glm::vec3& n : misleading.normals) n = -n;
  renderer->SetQualityLevel(2);  // facets are lit per pixel
  EXPECT_LT(centre(misleading, {0, 0, 1}).r, 40);
  material->faceted = true;
  EXPECT_GT(centre(misleading, {0, 0, 1}).r, 180);
}

TEST_F(Drawing, SurfacesTakeTheirCornersColoursAndTheirTexture) {
  MeshData white = Primitives::Quad();
  MeshData blue = white;
  blue.colors.assign(blue.positions.size(), Color{0, 0, 1, 1});
  auto red = Texture::Create(Solid(4, 255, 0, 0), {.mipmaps = false});
  // Corner colour and texture multiply channel by channel. Blue (0, 0, 1) over red (1, 0, 0) gives
  // (0, 0, 0), which is why that row expects black, and a mesh without corner colours counts as
  // white.
  const struct {
    const char* what;
    Shading shading;
    bool colored, textured;
    Rgb expected;
  } cases[] = {
      {"plain", Shading::Unlit, false, false, {255, 255, 255}},
      {"blue corners", Shading::Unlit, true, false, {0, 0, 255}},
      {"red texture", Shading::Unlit, false, true, {255, 0, 0}},
      {"blue corners over a red texture", Shading::Unlit, true, true, {0, 0, 0}},
      {"additive blue corners", Shading::Additive, true, false, {0, 0, 255}},
      {"lit red texture", Shading::Lit, false, true, {255, 0, 0}},
      {"lit blue corners", Shading::Lit, true, false, {0, 0, 255}},
  };
  auto whiteMesh = Mesh::Create(white);
  auto blueMesh = Mesh::Create(blue);
  // These two levels draw differently, as the glow test below shows, so each row has to hold at
  // both.
  for (int level : {0, 5}) {
    renderer->SetQualityLevel(level);
    for (const auto& c : cases) {
      auto material = Material::Make(c.shading);
      if (c.textured) material->texture = red;
      material->smoothness = 0;
      FrameDescription frame;
      frame.cameras = {Ahead()};
      // Light from the camera's side, with no sky or rim, so that a lit surface shows its own colour.
      frame.environment.ambientSky = frame.environment.ambientEquator =
          frame.environment.ambientGround = {0, 0, 0, 1};
      frame.environment.rimColor = {0, 0, 0, 1};
      frame.lights = {Light{LightType::Directional, {}, {0, 0, 1}, {1, 1, 1, 1}, 1}};
      frame.meshes = {Place(c.colored ? blueMesh : whiteMesh, material, {0, 0, 2})};
      const Rgb centre = At(Render(frame), kWidth / 2, kHeight / 2);
      // Wide enough for the key light's highlight, far from a colour or a texture left out.
      EXPECT_NEAR(centre.r, c.expected.r, 90) << c.what << " at level " << level;
      // The expected channels are 0 or 255, so a tolerance of 90 accepts 0 to 90 or 165 to 255.
      // The two bands do not meet, and a wrong colour cannot pass for the right one.
      EXPECT_NEAR(centre.g, c.expected.g, 90) << c.what << " at level " << level;
      EXPECT_NEAR(centre.b, c.expected.b, 90) << c.what << " at level " << level;
    }
  }
}

TEST_F(Drawing, AdditiveSurfacesBrightenWhatLiesBehind) {
  FrameDescription frame;
  frame.cameras = {Ahead(ClearMode::SolidColor, {0.2f, 0.2f, 0.2f, 1})};
  frame.meshes = {Place(Mesh::Create(Primitives::Quad()),
                        Material::Make(Shading::Additive, {0.3f, 0.1f, 0, 1}), {0, 0, 2})};
  // The surface colour is added to the background: red 0.2 + 0.3 = 0.5 gives 128, green 0.2 + 0.1
  // = 0.3 gives 77, and blue 0.2 + 0 stays at 51.
  const Rgb centre = At(Render(frame), kWidth / 2, kHeight / 2);
  EXPECT_NEAR(centre.r, 128, 3);
  EXPECT_NEAR(centre.g, 77, 3);
  EXPECT_NEAR(centre.b, 51, 3);
}

TEST_F(Drawing, CamerasCullByLayerAndFrustum) {
  auto cube = Mesh::Create(Primitives::Cube());
  auto white = Material::Make(Shading::Unlit);
  FrameDescription frame;
  Camera camera = Ahead();
  // Sets the bits of all layers but layer 3.
  camera.cullingMask = ~(1u << 3);
  frame.cameras = {camera};
  // One cube in view, one behind the camera, and one in view but on the hidden layer.
  frame.meshes = {Place(cube, white, {-1, 0, 4}), Place(cube, white, {0, 0, -4}),
                  Place(cube, white, {1, 0, 4}, 1, 3)};
  const Image picture = Render(frame);
  EXPECT_EQ(renderer->LastStats().meshesDrawn, 1);
  // The cube on layer 3 counts neither as drawn nor as culled, so the two counters add up to 2 for
  // three meshes. Culled means outside the view here.
  EXPECT_EQ(renderer->LastStats().meshesCulled, 1);
  const Camera& shown = frame.cameras[0];
  // WorldToScreenPoint needs a screen size, which the frame's camera was not given, so a copy gets
  // it. Its result counts from the lower left, as At does.
  Camera sized = shown;
  sized.SetScreenSize(kWidth, kHeight);
  const glm::vec3 left = sized.WorldToScreenPoint({-1, 0, 4});
  const glm::vec3 right = sized.WorldToScreenPoint({1, 0, 4});
  EXPECT_EQ(At(picture, static_cast<int>(left.x), static_cast<int>(left.y)).g, 255);
  EXPECT_EQ(At(picture, static_cast<int>(right.x), static_cast<int>(right.y)).g, 0) << "layer 3 is not shown";
}

TEST_F(Drawing, CamerasDrawIntoTheirOwnRectanglesByDepth) {
  FrameDescription frame;
  Camera red = Ahead(ClearMode::SolidColor, {1, 0, 0, 1});
  Camera blue = Ahead(ClearMode::SolidColor, {0, 0, 1, 1});
  // The rectangle is in fractions of the picture: x from 0.5 for a width of 0.5 covers pixels 80
  // to 159. So x = 20 shows the red camera alone and x = 140 the blue one.
  blue.viewport = {0.5f, 0, 0.5f, 1};
  blue.depth = 1;
  frame.cameras = {blue, red};  // the red one has the lower depth and so draws first, under the blue
  const Image picture = Render(frame);
  EXPECT_EQ(At(picture, 20, 45).r, 255);
  EXPECT_EQ(At(picture, 140, 45).b, 255);
  // No red is left here, so the later camera's clear replaces what lay in its rectangle.
  EXPECT_EQ(At(picture, 140, 45).r, 0);
}

TEST_F(Drawing, OneMeshAndMaterialDrawAsOneInstancedCall) {
  auto cube = Mesh::Create(Primitives::Cube());
  auto material = Material::Make(Shading::Lit);
  FrameDescription frame;
  frame.cameras = {Ahead()};
  // Twenty columns, x from -10 to 9, and ten rows, y from -5 to 4. At z = 30 they all lie within
  // the view, which the count of 200 drawn needs. The cubes share one mesh and one material, and
  // at 12 triangles each they make 2400 in one call.
  for (int i = 0; i < 200; ++i)
    frame.meshes.push_back(Place(cube, material, {i % 20 - 10, i / 20 - 5, 30}, 0.5f));
  Render(frame);
  EXPECT_EQ(renderer->LastStats().meshesDrawn, 200);
  EXPECT_EQ(renderer->LastStats().drawCalls, 1);
  EXPECT_EQ(renderer->LastStats().triangles, 200 * 12);
}

TEST_F(Drawing, InterfaceQuadsDrawOverTheSceneInPixels) {
  // A single-channel atlas of two texels: the left one is fully covered, the right one empty.
  Image atlas(2, 1, 1);
  atlas.pixels = {255, 0};
  auto glyphs = Texture::Create(atlas, {.mipmaps = false});
  FrameDescription frame;
  frame.cameras = {Ahead(ClearMode::SolidColor, {0, 0, 1, 1})};
  // The rectangle is x, y, width, height, so this quad covers 10 to 30 both ways and the probe at
  // x = 35 falls beside it.
  frame.interface.push_back(UiQuad::FromRect({10, 10, 20, 20}, {1, 0, 0, 1}));
  // The quad runs from x = 60 to 100, so the covered texel fills 60 to 80 and the empty one 80 to
  // 100. The probes at 65 and 95 keep away from the middle, where filtering could mix the two.
  UiQuad text = UiQuad::FromRect({60, 10, 40, 20}, {0, 1, 0, 1}, glyphs);
  text.kind = QuadKind::Text;
  frame.interface.push_back(text);
  UiQuad clipped = UiQuad::FromRect({110, 10, 40, 20}, {1, 1, 1, 1});
  // Cuts the quad, which reaches from 110 to 150, down to 110 to 130: 115 still shows it and 140
  // shows the background.
  clipped.clip = {110, 10, 20, 20};
  frame.interface.push_back(clipped);
  const Image picture = Render(frame);
  const struct {
    const char* label;
    int x, y;
    Rgb expected;
  } cases[] = {
      {"inside the quad", 20, 20, {255, 0, 0}},      {"beside it", 35, 20, {0, 0, 255}},
      {"a covered texel", 65, 20, {0, 255, 0}},      {"an empty texel", 95, 20, {0, 0, 255}},
      {"inside the clip", 115, 20, {255, 255, 255}}, {"clipped away", 140, 20, {0, 0, 255}},
  };
  for (const auto& c : cases) {
    const Rgb p = At(picture, c.x, c.y);
    EXPECT_EQ(p.r, c.expected.r) << c.label;
    EXPECT_EQ(p.g, c.expected.g) << c.label;
    EXPECT_EQ(p.b, c.expected.b) << c.label;
  }
}

TEST_F(Drawing, CapturedPictureEncodesAtThePictureSize) {
  // Differs from the window's 160 by 90, so a picture of the window's size would fail.
  window->SetPictureSize({120, 60});
  FrameDescription frame;
  frame.cameras = {Ahead(ClearMode::Sky)};
  const Image picture = Render(frame);
  ASSERT_EQ(picture.width, 120);
  ASSERT_EQ(picture.height, 60);
  // JPEG does not keep exact pixel values, so the sizes are compared and the pixels are not.
  const Image decoded = ImageCodec::Decode(ImageCodec::EncodeJpeg(picture, 60));
  EXPECT_EQ(decoded.width, 120);
  EXPECT_EQ(decoded.height, 60);
}

TEST_F(Drawing, HeadlessDrawsOnlyFramesWhosePictureIsAsked) {
  FrameDescription red;
  red.cameras = {Ahead(ClearMode::SolidColor, {1, 0, 0, 1})};
  FrameDescription green;
  green.cameras = {Ahead(ClearMode::SolidColor, {0, 1, 0, 1})};
  Render(red);
  // Draw without RequestPicture. TakePicture still returns the red frame, although Render has
  // already taken it once: taking a picture does not empty it.
  renderer->Draw(green);
  EXPECT_EQ(At(renderer->TakePicture(), 5, 5).r, 255) << "the unasked frame was not drawn";
  EXPECT_EQ(At(Render(green), 5, 5).g, 255);
  // A second renderer on the same window has no picture of its own yet, whatever the shared one
  // has drawn.
  Renderer fresh(*window);
  EXPECT_TRUE(fresh.TakePicture().Empty());
}

TEST_F(Drawing, QualityLevelsDifferInGlow) {
  FrameDescription frame;
  frame.cameras = {Ahead()};
  frame.meshes = {
      Place(Mesh::Create(Primitives::Quad()), Material::Make(Shading::Additive), {0, 0, 4}, 0.3f)};
  // The centre has to be full white at either level, which proves that the quad was drawn; a probe
  // eight pixels to the right lies past the quad's edge and sees black unless light spreads there.
  const auto glowBeside = [&](int level) {
    renderer->SetQualityLevel(level);
    const Image picture = Render(frame);
    EXPECT_EQ(At(picture, kWidth / 2, kHeight / 2).g, 255) << level;
    return At(picture, kWidth / 2 + 8, kHeight / 2).g;
  };
  EXPECT_EQ(glowBeside(0), 0);
  EXPECT_GT(glowBeside(5), 5) << "bloom spreads the glow beyond the quad";
}

TEST_F(Drawing, BlurSoftensTheCamerasPicture) {
  FrameDescription frame;
  Camera camera = Ahead();
  camera.SetScreenSize(kWidth, kHeight);
  frame.cameras = {camera};
  // The left half of the view is white; its edge runs down the middle.
  frame.meshes = {Place(Mesh::Create(Primitives::Quad()), Material::Make(Shading::Unlit), {-5, 0, 4}, 10)};
  // The world point x = 0 lies in the middle of the view, so the edge falls at about pixel 80,
  // with white to its left and black to its right.
  const int edge = static_cast<int>(camera.WorldToScreenPoint({0, 0, 4}).x);
  EXPECT_EQ(At(Render(frame), edge - 3, 45).g, 255);
  frame.cameras[0].blur = true;
  const Image blurred = Render(frame);
  // Three pixels to either side of the edge, white has lost light and black has gained some, so
  // the blur reaches across in both directions.
  EXPECT_LT(At(blurred, edge - 3, 45).g, 250);
  EXPECT_GT(At(blurred, edge + 3, 45).g, 5);
}

TEST_F(Drawing, ParticlesLinesAndDebugLinesDraw) {
  ParticleSettings settings;
  // Without speed the particle stays at the emitter, and no time is simulated, so it is still in
  // front of the camera when the frame is drawn.
  settings.startSpeed = {0, 0};
  settings.startSize = {1, 1};
  settings.startLifetime = {10, 10};
  ParticleSystem sparks(settings);
  // Set before Emit, since a particle in world space stays where it was emitted.
  sparks.SetTransform(glm::translate(glm::mat4(1), glm::vec3(0, 0, 3)));
  sparks.Emit(1);

  Image stripes(2, 1, 3);
  // A black texel, then a white one. Added to the picture, black changes nothing, so the left half
  // of the beam stays dark.
  stripes.pixels = {0, 0, 0, 255, 255, 255};
  auto scrolling = Material::Make(Shading::Additive);
  scrolling->texture = Texture::Create(stripes, {.mipmaps = false, .repeat = true});
  LineDraw beam;
  beam.points = {{-4, -1, 4}, {4, -1, 4}};
  beam.startWidth = beam.endWidth = 0.5f;
  beam.material = scrolling;
  DebugDrawing debug;
  debug.Line({-4, 1, 4}, {4, 1, 4}, {0, 1, 0, 1});

  FrameDescription frame;
  frame.cameras = {Ahead()};
  // The frame holds plain pointers to the particle system and the debug lines, so both must live
  // until Render returns.
  frame.particles = {{&sparks, Material::Make(Shading::Additive, {1, 0, 0, 1})}};
  // The beam is copied into the frame but its material is shared, so the offset set further down
  // reaches the second picture without building the frame again.
  frame.lines = {beam};
  frame.debug = &debug;
  Camera sized = frame.cameras[0];
  sized.SetScreenSize(kWidth, kHeight);
  // The beam runs from x = -4 to 4, so x = -2 and x = 2 lie at a quarter and three quarters of its
  // length, the centres of the two texels.
  const glm::vec3 beamLeft = sized.WorldToScreenPoint({-2, -1, 4});
  const glm::vec3 beamRight = sized.WorldToScreenPoint({2, -1, 4});
  const glm::vec3 debugLine = sized.WorldToScreenPoint({0, 1, 4});

  const Image picture = Render(frame);
  EXPECT_GT(At(picture, kWidth / 2, kHeight / 2).r, 200) << "the particle";
  EXPECT_EQ(renderer->LastStats().particles, 1);
  EXPECT_LT(At(picture, static_cast<int>(beamLeft.x), static_cast<int>(beamLeft.y)).b, 30);
  EXPECT_GT(At(picture, static_cast<int>(beamRight.x), static_cast<int>(beamRight.y)).b, 220);
  EXPECT_EQ(At(picture, kWidth / 2, static_cast<int>(debugLine.y)).g, 255) << "the debug line";

  // Scrolling the texture by half its width swaps the stripes.
  scrolling->textureOffset = {0.5f, 0};
  // The left probe now reads 0.25 + 0.5 = 0.75, the white texel. The right one reads 0.75 + 0.5 =
  // 1.25, which the repeating texture wraps to 0.25, the black one.
  const Image scrolled = Render(frame);
  EXPECT_GT(At(scrolled, static_cast<int>(beamLeft.x), static_cast<int>(beamLeft.y)).b, 220);
  EXPECT_LT(At(scrolled, static_cast<int>(beamRight.x), static_cast<int>(beamRight.y)).b, 30);
}

}  // namespace
}  // namespace nimbrel
