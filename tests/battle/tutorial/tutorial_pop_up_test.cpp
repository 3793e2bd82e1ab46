/*
 * Follows the tutorial's pop-up from the record or death that opens it, through the loading of its
 * icon, to the click that closes it. The fixture builds the dialog by hand and its hooks collect
 * click callbacks, so a test waits for the expected number of buttons and then calls them itself.
 * While a pop-up is open the tests look at what it changes elsewhere, such as sorting orders,
 * swiping and the time scale, and after the click they check that these are put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/player.h"
#include "battle/tutorial/battle_tutorial.h"
#include "battle/tutorial/tutorial_dialog.h"
#include "battle/tutorial/tutorial_handler.h"
#include "battle/tutorial/tutorial_hooks.h"
#include "battle/tutorial/tutorial_layer.h"
#include "battle_fixture.h"
#include "bundle_fixture.h"
#include "client/host/client_hooks.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "platform/core/image.h"
#include "platform/render/image_codec.h"
#include "platform/scene/game_time.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/window/window.h"

namespace nimbrel::testing {
namespace {

/// The lesson's last pop-up, with its icon from a real bundle; pictures go to the graphics card, so
/// this runs under a headless window.
class TutorialPopUpTest : public BundleTest {
 protected:
  void SetUp() override {
    // Without offscreen drawing the skip returns from SetUp, and the test body does not run.
    // TearDown still does, so it must cope with a fixture that was only partly built.
    try {
      window = std::make_unique<Window>(WindowOptions{"tutorial test", 64, 64, false, true});
    } catch (const std::exception& problem) {
      GTEST_SKIP() << "This machine cannot draw offscreen: " << problem.what();
    }
    const auto png = ImageCodec::EncodePng(Image(2, 2, 3));
    // A real 2 by 2 PNG, since the icon is decoded on its way to the dialog; the path in the
    // bundle has to be the one the pop-up asks for.
    const std::string hangar = MakeBundle(
        {{"Assets/Prefabs/Interface002Hangar/Support/HangarSprites/Trophy.png", {png.begin(), png.end()}}});
    Serve("interface002hangar", hangar);
    server.Start();
    Publish({Entry("interface002hangar", "interface002hangar", hangar)});
    // The bubble's template: its panel, an arrow and the anchor of the middle of the screen.
    SceneObject& popUp = scene.CreateObject(TutorialDialog::kName);
    // The arrow is a child of the panel, so the tests read world positions, which also hold when
    // the panel moves to its anchor.
    SceneObject& panel = scene.CreateObject(TutorialDialog::kPanel, &popUp);
    SceneObject& arrow = scene.CreateObject("Arrow", &panel);
    scene.CreateObject("MiddleCenter", &popUp).SetPosition(Vector3(100, 100, 0));
    // The dialog works through these references, which are bound here by hand because no prefab is
    // loaded for it.
    dialog = &popUp.AddComponent<TutorialDialog>();
    dialog->TutorialPanel = Ref<RectTransform>(&panel.AddComponent<RectTransform>());
    dialog->Arrow = Ref<RectTransform>(&arrow.AddComponent<RectTransform>());
    TutorialHooks hooks;
    // Every pop-up open adds its own button to the dialog, and a click reaches them all.
    hooks.clickOnce = [this](SceneObject&, TutorialHooks::Clicked clicked) { buttons.push_back(clicked); };
    hooks.hasRecordingButton = [](SceneObject&) { return true; };
    // Answers that the button was highlighted and keeps the callback in the same list as
    // clickOnce, so the size of buttons counts the clicks being waited for, whichever way they
    // were bound.
    hooks.highlightButton = [this](SceneObject&, TutorialHooks::Clicked clicked) {
      buttons.push_back(clicked);
      return true;
    };
    hooks.enableSwipe = [this](bool enabled) { swiping = enabled; };
    TutorialHooks::Set(hooks);
  }
  // The hooks capture this fixture, so they are removed before it is destroyed. The time scale is
  // global too, and a test that stops early could leave it slowed for the next one.
  void TearDown() override {
    TutorialHooks::Set({});
    session.reset();
    ClientHooks::Set({});
    GameTime::SetScale(1);
  }

  std::unique_ptr<Window> window;
  std::shared_ptr<GameConfigClass> config = std::make_shared<GameConfigClass>();
  std::shared_ptr<GameInstance> session =
      std::make_shared<GameInstance>(config, std::make_shared<UserConfigClass>());
  TutorialDialog* dialog = nullptr;
  std::vector<TutorialHooks::Clicked> buttons;
  // Starts as true, so that a false seen later must have come from the tutorial.
  bool swiping = true;
};

// The target sits inside another dialog, so lifting the button alone is not enough: it gets a
// canvas and raycaster of its own, and the dialog's canvas is raised as well.
TEST_F(TutorialPopUpTest, AHintOnAButtonOfTheConfirmationDialogLiftsBothUntilTheButtonIsClicked) {
  SceneObject& confirmation = scene.CreateObject(TutorialLayer::kConfirmationDialog);
  Canvas& dialogLayer = confirmation.AddComponent<Canvas>();
  dialogLayer.sortingOrder = 5;
  SceneObject& button = scene.CreateObject("ConfirmationOk", &confirmation);
  button.AddComponent<RectTransform>();
  // Away from the bubble's anchor at (100, 100), so the arrow has a direction: the way is √(300² +
  // 200²), about 360.6, and the slide may use up to 60.1 of it.
  button.SetPosition(Vector3(400, 300, 0));
  auto hint = std::make_shared<ResTutorialStart>();
  hint->name = "ConfirmationOk";
  hint->iconAssetBundle = BattleTutorial::kPopUpIconBundle;
  hint->iconAssetPath = BattleTutorial::kPopUpIcon;
  hint->translatableMessage = "Tap OK";
  hint->alignment = UITutorialAlignments::MiddleCenter;
  TutorialHandler handler(config);
  MessageResponse res(*session, hint);
  handler.Handle(res);
  EXPECT_FALSE(res.Handled()) << "a hint goes on to the later handlers";
  // The icon arrives from its bundle over several frames, and the dialog is looked at only once
  // its click is bound.
  ASSERT_TRUE(RunUntil([&] { return buttons.size() == 1; }));

  EXPECT_TRUE(session->UserInTutorial);
  EXPECT_FALSE(swiping);
  // The button was made without a canvas, so the one found here was added by the hint.
  const Canvas* layer = button.GetComponent<Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->overrideSorting);
  EXPECT_EQ(layer->sortingOrder, TutorialLayer::kSortingOrder);
  EXPECT_NE(button.GetComponent<GraphicRaycaster>(), nullptr);
  EXPECT_EQ(dialogLayer.sortingOrder, TutorialLayer::kDialogSortingOrder);
  EXPECT_EQ(dialog->TutorialPanel->Object().Position(), Vector3(100, 100, 0)) << "the bubble at its anchor";
  // The arrow points at the button from the bubble, sliding back toward the bubble by at most a sixth
  // of the way, and follows the button when it moves.
  const auto pointsAtButton = [&](const char* when) {
    const Vector3 bubble(100, 100, 0);
    const Vector3 tip = dialog->Arrow->Object().Position();
    const float way = glm::distance(bubble, button.Position());
    EXPECT_LE(glm::distance(tip, button.Position()), way / 6 + 0.01f) << when;
    // The two parts add up to the whole way only if the tip lies on the straight line between
    // bubble and button, so this checks the direction and the line above checks the distance.
    EXPECT_NEAR(glm::distance(bubble, tip) + glm::distance(tip, button.Position()), way, 0.01f) << when;
  };
  pointsAtButton("shown");
  button.SetPosition(Vector3(-200, 400, 0));
  // Twenty frames sample the slide at different moments; after the move the way is about 424.3,
  // and the allowed slide grows to 70.7 with it.
  for (int frame = 0; frame < 20; ++frame) {
    Frame();
    pointsAtButton("moved");
  }

  // The added canvas and raycaster go, and the dialog's order is expected from the config, not
  // from the 5 set above.
  buttons.front()();
  EXPECT_EQ(button.GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(button.GetComponent<GraphicRaycaster>(), nullptr);
  EXPECT_EQ(dialogLayer.sortingOrder, config->EscapeButtonConfig->sortingOrder);
  EXPECT_TRUE(swiping);
  EXPECT_FALSE(dialog->animate);
}

TEST_F(TutorialPopUpTest, ADeathAfterTheLastGoalOpensThePopUpAgainButOneClickEndsTheLessonOnce) {
  // One kill is the goal, so the first death already reaches it and the second comes while the
  // lesson is ending.
  config->TutorialConfig->BattleTutorialEnemiesToKill = 1;
  auto script = std::make_shared<BattleTutorial>(config->TutorialConfig);
  const auto ship = MakeShip("pilot", 0, Vector3(0));
  script->PlayerBindings(session, ship);
  int ends = 0;
  script->OnBattleTutorialEnd.Add([&ends] { ++ends; });

  ship->PlayerDied("enemy", "pilot");
  ship->PlayerDied("enemy", "pilot");
  // Each death opens the pop-up and binds a click, hence two buttons on the one dialog.
  ASSERT_TRUE(RunUntil([&] { return buttons.size() == 2; }));
  EXPECT_TRUE(session->IsBattleEnded());
  EXPECT_EQ(GameTime::Scale(), BattleTutorial::kPopUpTimeScale);
  // Both callbacks run, as one real click would make them, but the end is raised once and the game
  // is back at full speed.
  for (const auto& click : buttons) click();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(GameTime::Scale(), 1.0f);
}

TEST_F(TutorialPopUpTest, ABattleJoinedWhileTheLastPopUpIsOpenIsAnOrdinaryOneAtFullSpeed) {
  config->TutorialConfig->BattleTutorialEnemiesToKill = 1;
  TutorialHandler handler(config);
  // Sends a record through the tutorial handler alone and tells whether it kept it; false means
  // that the later handlers get it.
  const auto route = [&](std::shared_ptr<MessageBase> record) {
    MessageResponse res(*session, std::move(record));
    handler.Handle(res);
    return res.Handled();
  };
  route(std::make_shared<ResTutorialBattleStart>());
  // The first join after the lesson's start belongs to the lesson and leaves it running; a further
  // join is what abandons it.
  EXPECT_FALSE(route(std::make_shared<ResBattleJoinStart>())) << "the lesson's own join";
  ASSERT_TRUE(handler.BattleTutorialStarted);
  // An own share of the script, so that it outlives the handler's and the late click below still
  // has something to reach.
  const auto script = handler.BattleTutorial;
  const auto ship = MakeShip("pilot", 0, Vector3(0));
  script->PlayerBindings(session, ship);
  int ends = 0;
  script->OnBattleTutorialEnd.Add([&ends] { ++ends; });
  ship->PlayerDied("enemy", "pilot");
  ASSERT_TRUE(RunUntil([&] { return buttons.size() == 1; }));
  // Checked before the second join, so that the full speed and the swiping seen after it are known
  // to be a change.
  ASSERT_EQ(GameTime::Scale(), BattleTutorial::kPopUpTimeScale);
  ASSERT_FALSE(swiping);

  // The server goes on to another battle without the pop-up's click.
  EXPECT_FALSE(route(std::make_shared<ResBattleJoinStart>()));
  EXPECT_FALSE(handler.BattleTutorialStarted);
  EXPECT_EQ(GameTime::Scale(), 1.0f);
  EXPECT_TRUE(swiping);
  // While a lesson runs the handler takes battle records for itself; passing these on shows that
  // it has let go.
  EXPECT_FALSE(route(std::make_shared<ResBattleStart>())) << "the battle handler starts this battle";
  EXPECT_FALSE(route(std::make_shared<ResBattleAddPlayer>()));
  EXPECT_FALSE(route(std::make_shared<ResVoiceOverQueue>()));
  // A click that still reaches the pop-up ends no lesson.
  buttons.front()();
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace nimbrel::testing
