// A player's visit to the hangar, played through the real game against the local server: the game's
// own wiring, scenes and bundles, loopback sockets, and the mouse as the only input.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client_wiring.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "hangar/hangar_cameras.h"
#include "manual_clock.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/storage/built_in_resources.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/ui_text.h"
#include "server/local_server.h"
#include "temp_folder.h"
#include "ui/recording/recording_button.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using server::ManualClock;

constexpr std::chrono::seconds kStartOfTime{1'800'000'000};
// Long enough for the bundles to come over HTTP on a loaded machine; a step that never comes fails.
constexpr auto kPatience = 60s;
// A button takes a click only some time after the last one.
constexpr int kFramesBetweenClicks = 40;

/// One player's device and the server it plays against. The game can be quit and started again on the
/// same data folders, as a player starts it anew.
class HangarJourney : public testing::Test {
 protected:
  HangarJourney()
      : folder(server::FreshFolder()),
        clock(std::make_shared<ManualClock>(kStartOfTime)),
        config(std::make_shared<GameConfigClass>()) {
    BuiltInResources::SetFolder(NIMBREL_RESOURCES_DIR);
    server::LocalServer::Options options;
    options.dataDirectory = folder / "server";
    options.gameConfig = config;
    options.clock = clock;
    options.contentDirectory = NIMBREL_CONTENT_DIR;
    // The game runs here many times faster than on a device, and sends its log lines as fast.
    options.limits.recordsPerSecond = 1e9;
    options.limits.recordBurst = 1e9;
    localServer = std::make_unique<server::LocalServer>(options);
    localServer->Start();
  }
  ~HangarJourney() override {
    engine.reset();
    localServer.reset();
    std::filesystem::remove_all(folder);
  }

  void StartGame() {
    engine.reset();
    EngineOptions options;
    options.dataDirectory = folder / "player";
    options.window.headless = true;
    options.steppedClock = std::make_shared<ManualTimeSource>();
    options.catchSignals = false;
    options.registerComponents = &ClientWiring::RegisterComponents;
    options.boot = [port = localServer->Port()](Engine& running) {
      Options game;
      game.headless = true;
      game.serverHost = "127.0.0.1";
      game.serverPort = port;
      ClientWiring::Install(running, game);
      ClientWiring::UseScenes(running.GetScene());
      running.GetScene().LoadScene(0);
    };
    engine = std::make_unique<Engine>(std::move(options));
    ASSERT_TRUE(engine->Start());
  }

  /// Runs frames until `done` holds; false when it does not come in time.
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine->Step();
    }
    return true;
  }
  void Frames(int count) { engine->RunFrames(count); }

  Scene& TheScene() { return engine->GetScene(); }
  SceneObject* Find(const std::string& name) { return TheScene().Find(name); }
  std::shared_ptr<UserConfigClass> User() {
    const GameInstance* session = Instance::Get();
    return session ? session->UserConfig() : nullptr;
  }
  /// The player's record once the server has pushed one that passes `test`.
  bool UserUntil(const std::function<bool(const UserConfigClass&)>& test) {
    return Until([&] {
      const auto user = User();
      return user && test(*user);
    });
  }

  /// Where a control of the interface lies on the screen; far off screen while its panel is hidden.
  static glm::vec2 CentreOf(const SceneObject& control) {
    const auto corners = control.GetComponent<RectTransform>()->WorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }
  static bool OnScreen(glm::vec2 at) { return at.x > 0 && at.y > 0 && at.x < 1280 && at.y < 720; }
  bool Showing(const std::string& name) {
    SceneObject* control = Find(name);
    return control && control->IsActiveInHierarchy() && OnScreen(CentreOf(*control));
  }

  /// A press and release of the left button over the named control, once it shows.
  void Click(const std::string& name) {
    ASSERT_TRUE(Until([&] { return Showing(name); })) << name << " never showed";
    const glm::vec2 at = CentreOf(*Find(name));
    engine->PlayEvents({MouseMoveEvent{at}, MouseButtonEvent{MouseButton::Left, true, at}});
    Frames(2);
    engine->PlayEvents({MouseButtonEvent{MouseButton::Left, false, at}});
    Frames(kFramesBetweenClicks);
  }
  std::string TextOf(const std::string& name) {
    SceneObject* object = Find(name);
    const UiText* text = object ? object->GetComponentInChildren<UiText>(true) : nullptr;
    return text ? text->Text() : "";
  }

  bool CameraHandsFree() {
    SceneObject* controller = Find("SphericalCameraController");
    const auto* hands = controller ? controller->GetComponent<SphericalCameraController>() : nullptr;
    return hands && hands->IsEnabled();
  }
  /// The hangar after the game has started, signed in and flown its camera in.
  void ReachHangar() {
    StartGame();
    ASSERT_TRUE(Until([&] { return User() && Find("SphericalCameraController") && !CameraHandsFree(); }));
    ASSERT_TRUE(
        Until([&] { return CameraHandsFree() && Showing("ToBattle") && Showing("CollectorsButton"); }));
  }

  std::filesystem::path folder;
  std::shared_ptr<ManualClock> clock;
  std::shared_ptr<GameConfigClass> config;
  std::unique_ptr<server::LocalServer> localServer;
  std::unique_ptr<Engine> engine;
};

TEST_F(HangarJourney, ANewPlayerIsPointedToBattleFliesTheLessonAndKeepsTheEnergySpentOnTheNextRun) {
  ReachHangar();
  const auto first = User();
  const auto& ship = *config->SpaceshipsContainer.at(static_cast<size_t>(first->SelectedSpaceshipIndex));

  // The hint's bubble, in the player's language, points at To Battle, whose button calls for a click.
  ASSERT_TRUE(Until([&] { return Showing("PopUpTutorialPanel"); }));
  EXPECT_EQ(TextOf("PopUpTutorialPanel/Message"), "Tap To Battle when your spaceship is ready");
  const auto* toBattle = Find("ToBattle")->GetComponent<RecordingButton>();
  ASSERT_TRUE(toBattle);
  EXPECT_TRUE(toBattle->IsHighlighted());

  // The first battle is the lesson, for the energy the selected ship uses.
  Click("ToBattle");
  ASSERT_TRUE(Until([&] { return TheScene().ActiveSceneName() == "BattleTutorial"; }));
  EXPECT_FALSE(Showing("PopUpTutorialPanel"));
  EXPECT_TRUE(UserUntil([&](const UserConfigClass& u) {
    return u.EnergyCubes == first->EnergyCubes - ship.EnergyConsumption;
  }));

  // A new run of the game, before the lesson is over, finds the energy spent and the lesson still ahead.
  ReachHangar();
  EXPECT_EQ(User()->EnergyCubes, first->EnergyCubes - ship.EnergyConsumption);
  EXPECT_EQ(User()->SelectedSpaceshipIndex, first->SelectedSpaceshipIndex);
  ASSERT_TRUE(Until([&] { return Showing("PopUpTutorialPanel"); }));
}

}  // namespace
}  // namespace nimbrel
