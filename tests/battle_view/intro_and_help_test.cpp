/*
 * Runs the battle's opening camera sequence and the help overlay inside a scene, frame by frame,
 * and checks what the player would see. The intro tests start Animate with a configuration and a
 * completion callback, then run frames until the callback has been counted. The overlay tests
 * build small panel trees by hand, toggle them through ShowInfo and inspect which children are
 * active and where they sit. Input method and language come from configuration objects that the
 * fixture does not own, so the tests that change them write the old value back at the end.
 */
#include <gtest/gtest.h>

#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/tutorial_panel.h"
#include "battle_view/input/input_controller.h"
#include "battle_view/intro/battle_intro_camera.h"
#include "battle_view_fixture.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/core/random.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel::testing {
namespace {

class IntroAndHelpTest : public BattleViewTest {
 protected:
  // With both durations at 1 a cut takes one second whatever is drawn, so the tests can reason in
  // clock seconds.
  IntroAndHelpTest() : config(std::make_shared<GameConfigClass>()) {
    config->BattleIntro->MinCutDuration = 1;
    config->BattleIntro->MixCutDuration = 1;
  }
  std::shared_ptr<GameConfigClass> config;
};

TEST_F(IntroAndHelpTest, TheIntroShowsTwoCutsAndHandsOverWhenTheSecondEnds) {
  SceneObject& object = scene.CreateObject("MainCamera");
  auto& camera = object.AddComponent<CameraComponent>();
  auto& intro = object.AddComponent<BattleIntroCamera>();
  // Captured by reference in the callbacks, so it has to live until the intro has reported back.
  int done = 0;
  intro.Animate(config, [&] { ++done; });
  EXPECT_EQ(camera.cullingMask, 0u) << "the first frame draws nothing";
  Frame();
  EXPECT_NE(camera.cullingMask, 0u);
  ASSERT_TRUE(RunUntil([&] { return done == 1; }));
  // Without a local ship the ship's cut has nothing to follow and ends at once.
  EXPECT_NEAR(scene.GetClock().Time(), 1.0f, 0.1f) << "one cut of a second over the arena";
  EXPECT_EQ(camera.rect.y, 0.0f) << "without the letterbox the viewport is never changed";
  EXPECT_EQ(camera.rect.height, 1.0f);
  EXPECT_TRUE(Logged("Local player not found in the registry"));
}

TEST_F(IntroAndHelpTest, AnIntroStartedAgainWithANewConfigurationLetsTheRunningCutFinish) {
  SceneObject& object = scene.CreateObject("MainCamera");
  object.AddComponent<CameraComponent>();
  auto& intro = object.AddComponent<BattleIntroCamera>();
  // Each seed draws its own pair of cuts; between them they start with both kinds.
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Random::Shared().Seed(seed);
    // Local to one pass of the loop while the callbacks refer to it, so a pass may only end once
    // both intros have reported; the wait for 2 below ensures that.
    int done = 0;
    intro.Animate(config, [&] { ++done; });
    Frame();
    // The server's new configuration replaces the one the first intro's cut is reading.
    config = std::make_shared<GameConfigClass>();
    config->BattleIntro->MinCutDuration = 1;
    config->BattleIntro->MixCutDuration = 1;
    // Both callbacks raise the same counter, so reaching 2 means that the interrupted intro was
    // completed as well as the new one.
    intro.Animate(config, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 2; })) << "seed " << seed;
  }
}

TEST_F(IntroAndHelpTest, TheLetterboxOpensToTheFullScreenAfterTheCuts) {
  config->BattleIntro->CutStripOutEnabled = true;
  config->BattleIntro->CutStripOutDuration = 1;
  // With a local ship in the registry the ship's cut has something to follow and runs its full
  // second, which the timing below relies on.
  AddShip("local", 0, Vector3(0, 0, 100));
  SceneObject& object = scene.CreateObject("MainCamera");
  auto& camera = object.AddComponent<CameraComponent>();
  auto& intro = object.AddComponent<BattleIntroCamera>();
  int done = 0;
  intro.Animate(config, [&] { ++done; });
  Frame();
  // A height of 0.6 starting at 0.2 leaves a strip of 0.2 of the screen at the top and at the
  // bottom.
  EXPECT_FLOAT_EQ(camera.rect.y, 0.2f);
  EXPECT_FLOAT_EQ(camera.rect.height, 0.6f);
  // Two cuts of one second end at about 2 s and the strips take one more second to open, so at 2.5
  // s the height lies between 0.6 and 1. The hand-over waits until the opening is complete.
  ASSERT_TRUE(RunUntil([&] { return scene.GetClock().Time() > 2.5f; }));
  EXPECT_GT(camera.rect.height, 0.6f);
  EXPECT_LT(camera.rect.height, 1.0f);
  EXPECT_EQ(done, 0);
  ASSERT_TRUE(RunUntil([&] { return done == 1; }));
  EXPECT_EQ(camera.rect.height, 1.0f);
  EXPECT_FALSE(Logged("Local player not found in the registry"));
}

TEST_F(IntroAndHelpTest, TheHelpOverlayShowsTheControlsOfTheMethodInUseAndClosesAgain) {
  SettingsClass& settings = *ConfigProvider::GetGameConfig()->Settings;
  // Kept so that the last line of the test can restore it.
  const InputMethodEnum method = settings.InputMethod;
  settings.InputMethod = InputMethodEnum::KEYBOARD;
  SceneObject& overlay = scene.CreateObject("Help");
  overlay.AddComponent<RectTransform>();
  // Builds one panel under the overlay at its parked offset. Opening slides a panel from there to
  // the anchored position zero, which is how the checks tell an open panel from a parked one.
  auto panel = [&](const char* name, glm::vec2 parked) {
    SceneObject& object = scene.CreateObject(name, &overlay);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(parked);
    return Ref<RectTransform>(&rect);
  };
  auto& help = overlay.AddComponent<TutorialPanel>();
  help.ScorePanel = panel("Score", TutorialPanel::HideYPos);
  help.BeaconPanel = panel("Beacon", TutorialPanel::HideYPos);
  // The control and shoot panels are parked at opposite offsets, so they slide in from opposite
  // sides.
  help.ControlPanel = panel("Control", -TutorialPanel::HideXPos);
  help.ShootPanel = panel("Shoot", TutorialPanel::HideXPos);
  // This name hides the saved input method inside the loop only; the restore at the end still uses
  // the saved one.
  for (const char* method : {"Keyboard", "TouchPad", "TouchFire", "Accelerometer"}) {
    scene.CreateObject(method, &help.ControlPanel->Object());
  }
  help.ShowInfoWithoutScore();
  EXPECT_TRUE(help.isShown);
  // No local ship exists yet, so the configured method, the keyboard, decides which child is
  // shown.
  EXPECT_TRUE(help.ControlPanel->Object().FindChild("Keyboard")->IsActiveSelf());
  EXPECT_FALSE(help.ControlPanel->Object().FindChild("TouchFire")->IsActiveSelf());
  // The slide's easing stops a hair short of its end.
  ASSERT_TRUE(RunUntil([&] { return glm::length(help.ControlPanel->AnchoredPosition()) < 1.0f; }));
  EXPECT_EQ(help.ScorePanel->AnchoredPosition(), TutorialPanel::HideYPos)
      << "the tutorial opens without the score";

  // ShowInfo is a toggle: on an open overlay it starts the closing. The flag isShown drops at
  // once, while the overlay object is deactivated only later, when the closing has run its course.
  help.ShowInfo();
  EXPECT_FALSE(help.isShown);
  // Opened again before the closing has hidden it, it stays open.
  help.ShowInfo();
  // Gives a closing that was not called off enough frames to hide the overlay, so that the check
  // below would catch it.
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_TRUE(help.isShown);
  EXPECT_TRUE(overlay.IsActiveSelf()) << "the earlier closing does not hide the open overlay";
  help.ShowInfo();
  EXPECT_FALSE(help.isShown);
  ASSERT_TRUE(RunUntil([&] { return !overlay.IsActiveSelf(); }));

  // The ship was built for the pad, and the server's configuration since names the keyboard: the
  // overlay explains the controls the ship answers to.
  AddShip("local", 0, Vector3(0));
  Registry::LocalPlayer()->Object().AddComponent<InputController>().Init(InputMethodEnum::TOUCH_PAD);
  help.ShowInfo();
  EXPECT_TRUE(help.ControlPanel->Object().FindChild("TouchPad")->IsActiveSelf());
  EXPECT_FALSE(help.ControlPanel->Object().FindChild("Keyboard")->IsActiveSelf());
  settings.InputMethod = method;
}

TEST_F(IntroAndHelpTest, InArabicTheHelpPanelsReadFromTheRightWithTheKeysAtTheRightEdge) {
  UserConfigClass& user = *ConfigProvider::GetUserConfig();
  const SystemLanguage language = user.SettingLanguage;
  struct Column {
    const char* name;
    // Anchors are fractions of the parent's width and height. The key column spans 0 to 0.28 and
    // the text column 0.3 to 1, leaving a gap between them.
    glm::vec2 anchorMin, anchorMax, pivot;
  };
  const Column columns[] = {{"Key", {0, 0}, {0.28f, 1}, {0, 0.5f}}, {"Text", {0.3f, 0}, {1, 1}, {0, 0.5f}}};
  // Builds a separate overlay for each language, because opening one in Arabic rearranges its
  // columns for good. Only the beacon panel is set here, so ShowInfo has to cope with the other
  // panel references being empty.
  auto makeOverlay = [&](const char* name) -> TutorialPanel& {
    SceneObject& overlay = scene.CreateObject(name);
    overlay.AddComponent<RectTransform>();
    SceneObject& panel = scene.CreateObject("Beacon", &overlay);
    auto& help = overlay.AddComponent<TutorialPanel>();
    help.BeaconPanel = Ref<RectTransform>(&panel.AddComponent<RectTransform>());
    SceneObject& line = scene.CreateObject("Line2", &panel);
    line.AddComponent<RectTransform>();
    for (const Column& column : columns) {
      SceneObject& object = scene.CreateObject(column.name, &line);
      auto& rect = object.AddComponent<RectTransform>();
      rect.SetAnchors(column.anchorMin, column.anchorMax);
      rect.SetPivot(column.pivot);
      object.AddComponent<UiText>().SetAlignment(TextAnchor::MiddleLeft);
    }
    return help;
  };
  auto column = [](TutorialPanel& help, const char* name) {
    return help.BeaconPanel->Object().FindChild(std::string("Line2/") + name);
  };

  user.SettingLanguage = SystemLanguage::English;
  TutorialPanel& english = makeOverlay("HelpEnglish");
  english.ShowInfo();
  EXPECT_EQ(column(english, "Key")->GetComponent<RectTransform>()->AnchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(column(english, "Key")->GetComponent<UiText>()->Alignment(), TextAnchor::MiddleLeft);

  user.SettingLanguage = SystemLanguage::Arabic;
  TutorialPanel& arabic = makeOverlay("HelpArabic");
  // Opened, closed and opened again: the columns are turned once, not back and forth.
  for (int opening = 0; opening < 2; ++opening) {
    arabic.ShowInfo();
    for (const Column& expected : columns) {
      const SceneObject* object = column(arabic, expected.name);
      const RectTransform& rect = *object->GetComponent<RectTransform>();
      // Mirroring swaps the two edges: the new left edge is 1 minus the old right edge. The key
      // column moves from 0 to 0.28 over to 0.72 to 1, and the text column from 0.3 to 1 over to 0
      // to 0.7. Were the columns turned again on the second opening, the key would be back at 0
      // and this check would fail.
      EXPECT_EQ(rect.AnchorMin(), glm::vec2(1 - expected.anchorMax.x, expected.anchorMin.y)) << expected.name;
      EXPECT_EQ(rect.AnchorMax(), glm::vec2(1 - expected.anchorMin.x, expected.anchorMax.y)) << expected.name;
      EXPECT_EQ(rect.Pivot(), glm::vec2(1 - expected.pivot.x, expected.pivot.y)) << expected.name;
      EXPECT_EQ(object->GetComponent<UiText>()->Alignment(), TextAnchor::MiddleRight) << expected.name;
    }
    // Closes the overlay again. No frame runs before the next opening, so the second pass also
    // covers reopening during the closing.
    arabic.ShowInfo();
  }
  user.SettingLanguage = language;
}

}  // namespace
}  // namespace nimbrel::testing
