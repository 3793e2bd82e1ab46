// The pilots' debug window in a battle of the whole game against its local server: the server's
// configuration draws it and shows the camera buttons; a click of the camera's next button opens it on
// an AI ship, and its button pressed with the mouse writes the pilot to the log. (What its other button
// marks, a pilot's way round an obstacle, comes too seldom in a battle for a test to wait for; the
// window's own tests press it on a pilot given a path.)

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ai/pilot/ai_debug.h"
#include "battle/player.h"
#include "battle_view/hud/player_control_board_view.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/window/window.h"
#include "server/local_server.h"
#include "temp_folder.h"
#include "whole_game.h"

namespace nimbrel {
namespace {

namespace fs = std::filesystem;
constexpr int kPatience = 5 * 60 * Engine::kFramesPerSecond;
// The window's layout on a 1920 x 1080 screen, from the lower left: the buttons' middles.
constexpr float kAddLogsX = 10 + 200 + 6 * 20 + 100, kButtonsY = 25 + 20;

class AIDebugInBattle : public ::testing::Test {
 protected:
  AIDebugInBattle() : folder(temporary.path) {
    StoreVeteranPilot(folder);

    auto rules = std::make_shared<GameConfigClass>();
    rules->PerfCollector->GuiEnabled = true;
    rules->BattleCamera->AlwaysShowChangeButtons = true;
    server::LocalServer::Options serverOptions;
    serverOptions.dataDirectory = folder / "server";
    serverOptions.contentDirectory = fs::path(NIMBREL_CONTENT);
    serverOptions.gameConfig = rules;
    localServer = std::make_unique<server::LocalServer>(std::move(serverOptions));
    localServer->Start();

    engine = std::make_unique<Engine>(testing::WholeGameOptions(folder / "player", localServer->Port()));
  }
  ~AIDebugInBattle() override {
    engine.reset();
    localServer.reset();
  }

  /// Frames until `done` holds; the bundles and the server's answers get a moment between frames.
  bool Until(const std::function<bool()>& done, int frames = kPatience) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      engine->Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }
  void ClickAt(glm::vec2 at) {
    Window& window = engine->GetWindow();
    window.Supply(MouseMoveEvent{at});
    window.Supply(MouseButtonEvent{MouseButton::Left, true, at});
    engine->Step();
    window.Supply(MouseButtonEvent{MouseButton::Left, false, at});
    engine->Step();
  }
  SceneObject* Showing(const std::string& name) {
    SceneObject* control = engine->GetScene().Find(name);
    if (!control || !control->IsActiveInHierarchy()) return nullptr;
    const auto corners = control->GetComponent<RectTransform>()->WorldCorners();
    const glm::vec2 middle = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const glm::ivec2 screen = engine->GetWindow().PictureSize();
    return middle.x > 0 && middle.y > 0 && middle.x < screen.x && middle.y < screen.y ? control : nullptr;
  }
  void Click(const std::string& name) {
    ASSERT_TRUE(Until([&] { return Showing(name) != nullptr; })) << name;
    const auto corners = Showing(name)->GetComponent<RectTransform>()->WorldCorners();
    ClickAt((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
  }
  /// A press of one of the window's buttons, placed as the window scales itself to the screen.
  void Press(float x) {
    const glm::ivec2 screen = Canvases::ScreenSize();
    ClickAt({x * static_cast<float>(screen.x) / 1920, kButtonsY * static_cast<float>(screen.y) / 1080});
  }
  std::string Log() const {
    std::ifstream in(folder / "player" / "state" / "engine.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  AIDebug* DebugWindow() const {
    SceneObject* object = AIDebug::DebugObject().Get();
    return object ? object->GetComponent<AIDebug>() : nullptr;
  }

  TempFolder temporary;
  fs::path folder;
  std::unique_ptr<server::LocalServer> localServer;
  std::unique_ptr<Engine> engine;
};

TEST_F(AIDebugInBattle, TheCameraButtonOpensItOnAnAIShipAndItsLogButtonWritesThePilot) {
  ASSERT_TRUE(engine->Start());
  Click("ToBattle");
  // The camera moves on through the ships until it watches an AI pilot.
  ASSERT_TRUE(Until([&] { return Showing("CameraNext") != nullptr; }));
  for (int tries = 0; tries < 10 && !DebugWindow(); ++tries) Click("CameraNext");
  ASSERT_NE(DebugWindow(), nullptr) << "the window opens on an AI ship";
  engine->Step();
  const glm::ivec2 screen = Canvases::ScreenSize();
  const float h = static_cast<float>(screen.y) / 1080;
  EXPECT_FLOAT_EQ(DebugWindow()->DebugWindowRect().height, 400 * h) << "drawn, in the lower left corner";
  EXPECT_FLOAT_EQ(DebugWindow()->DebugWindowRect().y, static_cast<float>(screen.y) - 400 * h);

  Press(kAddLogsX);
  EXPECT_TRUE(Until([&] { return Log().find("Target Type: ") != std::string::npos; }, 10));
  const auto* board = dynamic_cast<PlayerControlBoardView*>(Registry::playerControlBoardView().Get());
  ASSERT_NE(board, nullptr);
  EXPECT_NE(Log().find("AIDebug [" + board->ShownPlayer()->Name() + "]"), std::string::npos)
      << "the line names the watched pilot";
}

}  // namespace
}  // namespace nimbrel
