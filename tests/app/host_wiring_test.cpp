// The game's own wiring of what the host, the registry and the server's commands reach above them: the
// main camera taken back to the scene at a restart, the hangar's pop-ups found open and closed by the
// escape key, and the buttons the server enables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/client_wiring.h"
#include "client/session/game_instance.h"
#include "foundation/scene/gameobject_utils.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "temp_folder.h"
#include "ui/recording/recording_button.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

constexpr float kHidden = 2147483648.0f;

/// The game's wiring installed in a headless engine, with a session that has not connected.
class HostWiring : public ::testing::Test {
 protected:
  HostWiring() {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    EngineOptions options;
    options.dataDirectory = folder.path / "game";
    options.window.headless = true;
    options.steppedClock = std::make_shared<ManualTimeSource>();
    options.catchSignals = false;
    options.registerComponents = &ClientWiring::RegisterComponents;
    options.boot = [](Engine& running) {
      Options game;
      game.headless = true;
      ClientWiring::Install(running, game);
    };
    engine = std::make_unique<Engine>(std::move(options));
    EXPECT_TRUE(engine->Start());
    Registry::Clear();
    session = std::make_shared<GameInstance>(std::make_shared<GameConfigClass>(),
                                             std::make_shared<UserConfigClass>());
  }
  ~HostWiring() override {
    session.reset();
    Registry::Clear();
    engine.reset();
  }

  Scene& TheScene() { return engine->GetScene(); }
  /// An interface root as the hangar's creation command files it, with its panel first, placed at `at`.
  RectTransform& Panel(const std::string& root, const std::string& panel, glm::vec3 at) {
    SceneObject& object = TheScene().CreateObject(root);
    auto& rect = TheScene().CreateObject(panel, &object).AddComponent<RectTransform>();
    rect.SetAnchoredPosition3D(at);
    Registry::Add(object);
    return rect;
  }

  TempFolder folder;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<GameInstance> session;
};

TEST_F(HostWiring, TheEscapeKeyClosesTheOpenPopUpsInsteadOfLeavingTheGame) {
  RectTransform& message = Panel("PopUpMessage", "PopUpMessagePanel", glm::vec3(kHidden));
  RectTransform& confirmation = Panel("ConfirmationMessage", "ConfirmationMessagePanel", glm::vec3(0.0f));
  EXPECT_TRUE(Registry::CheckAllPopupClosed(*session)) << "an open confirmation does not count";
  UIUtils::SetUIPositionElement("PopUpMessagePanel", Vector3(0.0f));
  EXPECT_FALSE(Registry::CheckAllPopupClosed(*session));

  session->DesignEvent("ConfirmCloseGame", 0);
  EXPECT_EQ(message.AnchoredPosition3D(), glm::vec3(kHidden));
  EXPECT_EQ(confirmation.AnchoredPosition3D(), glm::vec3(kHidden));
  EXPECT_TRUE(Registry::CheckAllPopupClosed(*session));
}

TEST_F(HostWiring, ARestartTakesTheMainCameraBackToTheSceneZoomedOut) {
  const Ref<SceneObject> camera = Registry::MainCamera();
  ASSERT_TRUE(camera);
  SceneObject& ship = TheScene().CreateObject("Spaceship0");
  camera->SetParent(&ship, true);
  auto* lens = camera->GetComponent<CameraComponent>();
  ASSERT_TRUE(lens);
  lens->fieldOfView = 70.0f;

  const auto hooks = ClientHooks::Current();
  ASSERT_TRUE(hooks->cameraToScene);
  hooks->cameraToScene();
  EXPECT_EQ(camera->Parent(), nullptr);
  EXPECT_FLOAT_EQ(lens->fieldOfView, ConfigProvider::GetGameConfig()->CameraZoomConfig->ZoomOutFeildOfView);
}

TEST_F(HostWiring, TheServerEnablesAndDisablesButtonsAndNothingElse) {
  SceneObject& toBattle = TheScene().CreateObject("ToBattle");
  auto& button = toBattle.AddComponent<RecordingButton>();
  SceneObject& volume = TheScene().CreateObject("MusicVolume");
  auto& slider = volume.AddComponent<Slider>();

  GameobjectUtils::Enable("ToBattle", false);
  GameobjectUtils::Enable("MusicVolume", false);
  EXPECT_FALSE(button.Interactable());
  EXPECT_TRUE(slider.Interactable());
  GameobjectUtils::Enable("ToBattle", true);
  EXPECT_TRUE(button.Interactable());
}

}  // namespace
}  // namespace nimbrel
