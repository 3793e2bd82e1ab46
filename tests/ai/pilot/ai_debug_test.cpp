// The pilots' debug window: where it draws, what it shows, and its two buttons.
#include "ai/pilot/ai_debug.h"

#include <gtest/gtest.h>

#include "ai/pilot/follow_target.h"
#include "foundation/config/game_config.h"
#include "pilot_fixture.h"
#include "platform/input/input.h"
#include "platform/text/font.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/graphics/ui_resources.h"

namespace nimbrel::testing {
namespace {

// Opens the pilots' debug window over a scene without a real window and reads back the quads it
// draws and the lines it logs. The fixture switches on the configuration flag that lets the window
// draw, catches log lines and feeds mouse events through the shared input state. Since the
// configuration, the log sink, the input and the debug window all outlive a test, the destructor
// puts them back. The tests open the window on a pilot, run frames, and check its place on the
// screen and its two buttons.
class AIDebugWindow : public PilotTest {
 protected:
  AIDebugWindow() {
    // Quads are collected and never painted here, so images need no texture behind them.
    UiResources::SetTextureMaker([](const Image&, std::shared_ptr<Texture>) { return nullptr; });
    UiResources::SetDefaultFont(std::make_shared<Font>(
        std::vector{FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/Play-Regular.ttf")}));
    Input::Current().Reset();
    perf = ConfigProvider::GetGameConfig()->PerfCollector;
    perf->GuiEnabled = true;
    Logger::Disabled = false;
    Logger::SetEngineSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~AIDebugWindow() override {
    AIDebug::DestoryAIDebuging();
    // The sink writes to this fixture's list of lines, so it must be gone before the list is.
    Logger::SetEngineSink({});
    perf->GuiEnabled = false;
    Input::Current().Reset();
  }

  std::vector<UiQuad> Frame() {
    Step();
    return Canvases::Collect(scene, screen);
  }
  // Press and release go in separate updates with a frame after each, so that the window sees the
  // button down and then up.
  void Click(glm::vec2 at) {
    Input::Current().Update({MouseButtonEvent{MouseButton::Left, true, at}}, static_cast<float>(kFrame));
    Frame();
    Input::Current().Update({MouseButtonEvent{MouseButton::Left, false, at}}, static_cast<float>(kFrame));
    Frame();
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  glm::ivec2 screen{1920, 1080};
  std::shared_ptr<PerfCollectorClass> perf;
  std::vector<std::string> lines;
};

TEST_F(AIDebugWindow, DrawsInTheLowerLeftCornerAtEverySize) {
  AIPlayerView& pilot = AddPilot(0, 1, Vector3(0));
  pilot.AIControl()->memory().Explore(Vector3(0, 0, 40));
  for (const glm::ivec2 size : {glm::ivec2(1920, 1080), glm::ivec2(1280, 720)}) {
    screen = size;
    Canvases::SetScreenSize(size);
    // Closes the window of the previous size, so each pass checks one opened at its own size.
    AIDebug::DestoryAIDebuging();
    AIDebug::AIDebuging(pilot);
    const std::vector<UiQuad> quads = Frame();
    ASSERT_FALSE(quads.empty()) << size.x;
    // The height alone sets the scale. At 1280 x 720 it is 2/3, which gives a window of about 467
    // x 267.
    const float scale = static_cast<float>(size.y) / 1080;
    const Rect rect = AIDebug::DebugObject()->GetComponent<AIDebug>()->DebugWindowRect();
    EXPECT_FLOAT_EQ(rect.width, 700 * scale);
    EXPECT_FLOAT_EQ(rect.height, 400 * scale);
    // This rectangle is counted from the top of the screen, unlike the quads: at full size its y
    // is 1080 - 400 = 680.
    EXPECT_FLOAT_EQ(rect.y, static_cast<float>(size.y) - 400 * scale);
    // The window's own quad lies in the lower left corner, counted from the bottom.
    EXPECT_EQ(quads.front().corners[0], glm::vec2(0, 0));
    EXPECT_NEAR(quads.front().corners[2].x, 700 * scale, 0.01);
    EXPECT_NEAR(quads.front().corners[2].y, 400 * scale, 0.01);
  }
  // The window is still open, so the flag has to be looked at on each frame and not just on
  // opening.
  perf->GuiEnabled = false;
  EXPECT_TRUE(Frame().empty()) << "nothing is drawn with the interface switched off";
}

TEST_F(AIDebugWindow, ShowPathMarksTheWaypointsAndAddLogsWritesThePilot) {
  AddBox(Vector3(0, 0, 20), Vector3(30, 30, 2));
  Step();
  NavArena arena;
  const CollisionWorld& world = scene.Service<SceneColliders>().World();
  // Shares no ownership: the scene owns the world, and this pointer neither keeps it alive nor
  // deletes it.
  arena.world = std::shared_ptr<const CollisionWorld>(std::shared_ptr<void>(), &world);
  // Must describe the box added above: centre (0, 0, 20) and size (30, 30, 2) give 15 to each side
  // and z from 19 to 21.
  arena.obstacles.push_back({"Rock", ColliderBounds{{-15, -15, 19}, {15, 15, 21}}});
  NavBuilder builder(arena, 10);
  // Set before the pilot first thinks, so that its request goes to the mesh that is waited on
  // below.
  NavBuilder::SetDefault(builder.GetNavMesh());
  AIPlayerView& pilot = AddPilot(0, 1, Vector3(0));
  pilot.AIControl()->memory().Explore(Vector3(0, 0, 40));
  pilot.UpdateTime(Now());
  const auto* follow = pilot.AIControl()->GetModule<FollowTarget>();
  ASSERT_TRUE(WaitForAnswers(*builder.GetNavMesh(), [&] { return follow->Waypoints().has_value(); }));
  const size_t waypoints = follow->Waypoints()->size();

  // At 1920 x 1080 the scale is 1, so the click positions are the layout's own numbers.
  Canvases::SetScreenSize(screen);
  AIDebug::AIDebuging(pilot);
  Frame();
  EXPECT_TRUE(scene.FindAllNamed("Sphere", true).empty());
  Click({220, 50});  // "Show Path", 120 to 320 across and 20 to 70 up from the bottom
  EXPECT_EQ(scene.FindAllNamed("Sphere", true).size(), waypoints);

  Click({430, 50});  // "Add Logs"
  EXPECT_TRUE(
      Logged("Target Type: Point, Target Location: (0.0, 0.0, 40.0), State: EXPLORING, Explored Points "
             "Count: 0, Current Waypoint: "));
  EXPECT_TRUE(Logged("Waypoints list:"));
  // Waypoints are numbered from 0, so finding the last index shows that the list was written to
  // its end.
  EXPECT_TRUE(Logged("waypoint[ " + std::to_string(waypoints - 1) + " ]: "));
}

}  // namespace
}  // namespace nimbrel::testing
