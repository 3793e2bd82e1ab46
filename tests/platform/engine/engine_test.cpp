/*
 * Runs the whole engine without a visible window, on a clock that the test hands in, and checks
 * frames, pictures, sound and shutdown. The fixture prepares the options, and their boot function
 * puts a Watcher into the scene that counts updates and sets off events at chosen frames. A test
 * changes options or scenery before it starts the engine. Most cases call Start and then step
 * frames themselves, while the shutdown cases leave everything to Run and look at its exit code.
 */
#include "platform/engine/engine.h"

#include <signal.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "../wav_tone.h"
#include "platform/audio/audio_system.h"
#include "platform/components/audio_source_component.h"
#include "platform/components/camera_component.h"
#include "platform/components/light_component.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/skybox.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/gui/gui.h"

namespace nimbrel {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr int kSkyFace = 8;
constexpr uint8_t kSkyBlue = 200;
// The box fills the top left corner, so the test can look at (5, 5) inside it and at (30, 30)
// outside.
constexpr float kBoxSide = 20;

/// Counts the frames it sees, and asks for the end when told to.
class Watcher : public Component {
 public:
  Engine* engine = nullptr;
  int updates = 0;
  // The frame numbers start at -1, which the update count never reaches, so nothing happens unless
  // a test sets one.
  int quitAt = -1;
  int signalAt = -1;
  int boxAt = -1;
  bool quitHeard = false;

  void OnUpdate() override {
    // Counting comes first, so quitAt = 10 means the tenth update.
    ++updates;
    if (updates == quitAt) engine->RequestQuit();
    // The handler has run by the time raise returns, but the engine learns of the quit through its
    // window, perhaps a frame later.
    if (updates == signalAt) ::raise(SIGTERM);
  }
  void OnGui() override {
    if (updates != boxAt) return;
    GuiStyle red;
    red.background = {1, 0, 0, 1};
    Gui::Box({0, 0, kBoxSide, kBoxSide}, "", red);
  }
  void OnApplicationQuit() override { quitHeard = true; }

  NIMBREL_COMPONENT(Watcher, Component)
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    // No test talks to the machine's sound server; OpenAL reads this before its first use.
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    options.dataDirectory = folder.path;
    options.window = WindowOptions{"engine test", kWidth, kHeight, false, true};
    // The fixture keeps a share in the clock so that a test can read how far the engine has moved
    // it.
    options.steppedClock = clock;
    // The function holds on to the fixture, so the engine must not outlive it. The engines here
    // are locals of the test body and go first.
    options.boot = [this](Engine& engine) {
      watcher = &engine.GetScene().CreateObject("Watcher").AddComponent<Watcher>();
      watcher->engine = &engine;
      // Looked up only when the engine boots, so a test may set it any time before Start.
      if (scenery) scenery(engine);
    };
  }

  TempFolder folder;
  std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
  EngineOptions options;
  std::function<void(Engine&)> scenery;
  Watcher* watcher = nullptr;
};

struct Rgb {
  int r, g, b;
};

// Reads the first three channels. The step between pixels follows the image's own channel count,
// so a fourth channel does no harm.
Rgb At(const Image& image, int x, int y) {
  const uint8_t* p = image.Row(y) + x * image.channels;
  return {p[0], p[1], p[2]};
}

TEST_F(EngineTest, RunsFramesOnTheClockItIsGiven) {
  Engine engine(options);
  ASSERT_TRUE(engine.Start());
  engine.RunFrames(60);
  EXPECT_EQ(watcher->updates, 60);
  const Clock& time = engine.GetScene().GetClock();
  EXPECT_EQ(time.FrameCount(), 60);
  EXPECT_NEAR(time.Time(), 59.0 / Engine::kFramesPerSecond, 1e-4) << "the first frame starts the clock";
  // The source has moved sixty steps, one full second, while game time is one step behind.
  EXPECT_NEAR(clock->Now(), 1.0, 1e-9);
  EXPECT_TRUE(std::filesystem::exists(folder.path / "state" / "engine.log"));
  EXPECT_EQ(engine.Audio().Output(), AudioOutput::GameClock) << "headless, the sound is mixed on the clock";
}

TEST_F(EngineTest, DrawsALitMeshAgainstTheSkyWhenAPictureIsAskedFor) {
  scenery = [](Engine& engine) {
    Scene& scene = engine.GetScene();
    SceneObject& camera = scene.CreateObject("MainCamera");
    camera.SetTag("MainCamera");
    // The hull gets no position of its own, so it appears in the middle of the picture with sky
    // around it.
    camera.SetPosition({0, 0, -4});
    camera.AddComponent<CameraComponent>().fieldOfView = 40;

    SceneObject& sun = scene.CreateObject("Sun");
    sun.SetEulerAngles({30, 20, 0});
    sun.AddComponent<LightComponent>();

    SceneObject& hull = scene.CreateObject("Hull");
    hull.SetEulerAngles({25, 40, 0});
    auto& renderer = hull.AddComponent<MeshRenderer>();
    MeshData cube = Primitives::Cube();
    // One weight is needed for each vertex. Full weight in the first channel covers the hull with
    // paint.
    cube.paintMask.assign(cube.VertexCount(), glm::vec4(1, 0, 0, 0));  // painted all over
    renderer.mesh = Mesh::Create(cube);
    renderer.material = Material::Make(Shading::Lit);
    renderer.SetPaintColors({0.9f, 0.5f, 0.2f, 1}, {0.9f, 0.5f, 0.2f, 1});

    std::array<Image, 6> faces;
    for (Image& face : faces) {
      face = Image(kSkyFace, kSkyFace, 3);
      // Sets only the third byte of each pixel, so the sky is pure blue and easy to tell from the
      // orange hull.
      for (size_t i = 0; i < face.pixels.size(); i += 3) face.pixels[i + 2] = kSkyBlue;
    }
    auto sky = Material::Make(Shading::Sky);
    sky->cubeMap = CubeMap::Create(faces);
    Skybox::ForScene(scene).material = sky;
  };
  Engine engine(options);
  ASSERT_TRUE(engine.Start()) << "this machine cannot draw offscreen";
  engine.RunFrames(3);
  EXPECT_TRUE(engine.Frames().Frame().cameras.empty()) << "headless, nothing is drawn unasked";
  Image picture;
  int pictures = 0;
  // The request is answered during the next Step, and the picture is copied because it is used
  // after the callback.
  engine.CapturePicture([&](const Image& taken) {
    picture = taken;
    ++pictures;
  });
  engine.Step();
  EXPECT_EQ(pictures, 1);
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);
  EXPECT_EQ(engine.Frames().Frame().cameras.size(), 1u);
  EXPECT_GE(engine.GetRenderer().LastStats().meshesDrawn, 1);

  // Two pixels from the corner the hull is out of the way, so only sky can show.
  const Rgb corner = At(picture, 2, 2);
  EXPECT_GT(corner.b, 150) << "the sky behind";
  EXPECT_LT(corner.r + corner.g, 40);
  const Rgb middle = At(picture, kWidth / 2, kHeight / 2);
  // Light and shade change the brightness of the hull, so the test compares red with blue instead
  // of expecting an exact colour.
  EXPECT_GT(middle.r, middle.b + 30) << "the orange hull in front, lit";
  EXPECT_GT(middle.r, 60);

  // What OnGui draws is in the picture of its own frame, over the scene.
  watcher->boxAt = watcher->updates + 1;
  engine.CapturePicture([&](const Image& taken) { picture = taken; });
  engine.Step();
  const Rgb box = At(picture, 5, 5);
  EXPECT_GT(box.r, 200);
  EXPECT_LT(box.b, 50) << "the box, not the sky";
  EXPECT_GT(At(picture, 30, 30).b, 150) << "beside it, the sky";

  // A picture is taken only when asked for.
  engine.Step();
  // The second request had its own callback, so the count still being 1 shows that the first was
  // answered once and then dropped.
  EXPECT_EQ(pictures, 1);
}

TEST_F(EngineTest, SoundMovesOnWithTheFrames) {
  Engine engine(options);
  ASSERT_TRUE(engine.Start());
  // The tone lasts 0.5 s. Twenty frames come to 0.33 s and forty to 0.67 s, one on each side of
  // its end.
  auto clip = AudioClip::Decode(engine.Audio(), testing::WavTone(0.5f), "Click.wav");
  auto& source = engine.GetScene().CreateObject("Button").AddComponent<AudioSourceComponent>();
  source.SetClip(clip);
  source.Play();
  engine.RunFrames(20);
  EXPECT_TRUE(source.IsPlaying()) << "a third of a second into half a second";
  engine.RunFrames(20);
  EXPECT_FALSE(source.IsPlaying()) << "the clip has ended on the game's clock";
}

TEST_F(EngineTest, QuitsCleanlyWhenAsked) {
  // The capture copies the old boot function before the new one replaces it; calling options.boot
  // from inside would call itself without end. The watcher exists only once the old function has
  // run.
  options.boot = [this, boot = options.boot](Engine& engine) {
    boot(engine);
    watcher->quitAt = 10;
  };
  Engine engine(options);
  // Run starts the engine itself, so there is no call to Start.
  EXPECT_EQ(engine.Run(), Engine::kCleanExit);
  EXPECT_EQ(watcher->updates, 10) << "the frame that asked is the last";
  EXPECT_TRUE(watcher->quitHeard);
}

TEST_F(EngineTest, QuitsCleanlyOnATerminationSignal) {
  options.boot = [this, boot = options.boot](Engine& engine) {
    boot(engine);
    watcher->signalAt = 5;
  };
  Engine engine(options);
  EXPECT_EQ(engine.Run(), Engine::kCleanExit);
  // The signal comes in the fifth update, which leaves two more frames for the quit to arrive.
  EXPECT_LE(watcher->updates, 7) << "the window reports the quit within a frame or two";
  EXPECT_TRUE(watcher->quitHeard);
}

TEST_F(EngineTest, WithoutADisplayItSaysWhatToDoInOneLine) {
  // With these unset and headless turned off, no display can be found and the start has to fail.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
  options.window.headless = false;
  Engine engine(options);
  ::testing::internal::CaptureStderr();
  const int status = engine.Run();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, Engine::kCannotStart);
  // Exactly one line end means one line of advice, with no further errors around it.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("headless"), std::string::npos) << said;
  // Boot would have set the pointer, so null shows that the start failed before the game was
  // built.
  EXPECT_EQ(watcher, nullptr) << "the game is not booted";
}

}  // namespace
}  // namespace nimbrel
