/*
 * Boots the client, builds a small HUD of two score panels and a help panel, and checks when a
 * score animator slides the panels out and back. Each test creates its animator through Make,
 * moves the clock with Pass or RunUntil, and then reads the shown flag and the panel positions.
 * The panels rest 620 units either side of the centre and slide out by 400, to 1020.
 */
#include <gtest/gtest.h>

#include "battle_view/hud/battle_score_animator.h"
#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/tutorial_panel.h"
#include "client/host/instance.h"
#include "platform/ui/canvas/rect_transform.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

// The score panels slide on the game's host, so they run in the whole client on its own clock.
class ScorePanels : public SessionTest {
 protected:
  void SetUp() override {
    Boot();
    ASSERT_NE(Instance::GetInstance(), nullptr);
    SceneObject& hud = scene->CreateObject("Hud");
    hud.AddComponent<RectTransform>();
    board = &hud.AddComponent<PlayerControlBoard>();
    right = &scene->CreateObject("RightScore", &hud);
    right->SetLocalPosition({620, -40, 0});
    left = &scene->CreateObject("LeftScore", &hud);
    left->SetLocalPosition({-620, -40, 0});
    SceneObject& help = scene->CreateObject("Help", &hud);
    help.AddComponent<RectTransform>();
    // The help object is switched off only after its panel is attached, so each test starts with
    // the help closed and the first ShowInfo opens it.
    board->Tutorial = Ref<TutorialPanel>(&help.AddComponent<TutorialPanel>());
    help.SetActive(false);
  }

  std::shared_ptr<BattleScoreAnimator> Make() {
    return std::make_shared<BattleScoreAnimator>(Ref<SceneObject>(right), Ref<SceneObject>(left),
                                                 Ref<PlayerControlBoard>(board));
  }
  /// Runs the clock on by `seconds` in tenths.
  void Pass(double seconds) {
    // Adding a half before the cast rounds to the nearest tenth: 5.8 gives 58.5, cut to 58 frames,
    // even if 5.8 * 10 falls just below 58.
    for (int tenth = 0; tenth < static_cast<int>(seconds * 10 + 0.5); ++tenth) Frame(0.1);
  }
  // Takes the right panel's place only; the left one is expected at the same height with x
  // negated, each within one unit.
  void ExpectAt(glm::vec2 rightAt, const char* what) {
    EXPECT_NEAR(right->LocalPosition().x, rightAt.x, 1.0f) << what;
    EXPECT_NEAR(right->LocalPosition().y, rightAt.y, 1.0f) << what;
    EXPECT_NEAR(left->LocalPosition().x, -rightAt.x, 1.0f) << what << ": the left panel mirrors the right";
    EXPECT_NEAR(left->LocalPosition().y, rightAt.y, 1.0f) << what;
  }

  PlayerControlBoard* board = nullptr;
  SceneObject* right = nullptr;
  SceneObject* left = nullptr;
};

TEST_F(ScorePanels, SlideOutAfterTheWaitAndBackInOnRequest) {
  const auto panels = Make();
  EXPECT_TRUE(panels->isShown());
  Pass(5.8);
  EXPECT_TRUE(panels->isShown());
  ExpectAt({620, -40}, "in for the first six seconds");
  // The flag may drop only when the slide is over, because the end position is checked straight
  // after it.
  ASSERT_TRUE(RunUntil([&] { return !panels->isShown(); }));
  ExpectAt({1020, -40}, "out by the panel's width");

  panels->Show();
  EXPECT_TRUE(panels->isShown());
  // Show sets the flag at once, so the end of the slide in has to be read from the position
  // instead.
  ASSERT_TRUE(RunUntil([&] { return glm::distance(right->LocalPosition(), glm::vec3(620, -40, 0)) < 1; }));
  ExpectAt({620, -40}, "back in after one slide");
  Pass(4.5);
  EXPECT_TRUE(panels->isShown()) << "the wait starts again once they are in";
  ASSERT_TRUE(RunUntil([&] { return !panels->isShown(); }));
  ExpectAt({1020, -40}, "out again");
}

TEST_F(ScorePanels, StayInWhileTheHelpIsOpenAndGoWhenItCloses) {
  const auto panels = Make();
  board->scoreAnim = panels;
  board->Tutorial->ShowInfo();
  ASSERT_TRUE(board->Tutorial->isShown);
  // Eight seconds outlast the six-second wait, so the hide falls due while the help is open and is
  // noted in ShouldHideScore.
  Pass(8);
  EXPECT_TRUE(panels->isShown());
  EXPECT_TRUE(board->ShouldHideScore) << "the hide is held back for the help";
  ExpectAt({620, -40}, "in while the help is open");

  // The second ShowInfo closes the help, which clears the noted hide and starts a new wait rather
  // than sliding at once.
  board->Tutorial->ShowInfo();
  EXPECT_FALSE(board->Tutorial->isShown);
  EXPECT_FALSE(board->ShouldHideScore);
  Pass(5.5);
  EXPECT_TRUE(panels->isShown()) << "a whole wait again after the help closed";
  ASSERT_TRUE(RunUntil([&] { return !panels->isShown(); }));
  ExpectAt({1020, -40}, "out after the held-back hide");
}

TEST_F(ScorePanels, DisabledPanelsAreHiddenAndTheButtonStartsNothing) {
  const auto panels = Make();
  panels->Disable();
  EXPECT_FALSE(right->IsActiveSelf());
  EXPECT_FALSE(left->IsActiveSelf());
  // The wait already running still slides the hidden panels out.
  ASSERT_TRUE(RunUntil([&] { return !panels->isShown(); }));
  panels->Show();
  EXPECT_FALSE(panels->isShown());
  // Two seconds give a wrongly started slide time to show up in the positions.
  Pass(2);
  ExpectAt({1020, -40}, "left where they went");
  panels->Enable();
  EXPECT_TRUE(right->IsActiveSelf());
  // Show works again only after Enable; the same call was ignored above.
  panels->Show();
  EXPECT_TRUE(panels->isShown());
}

}  // namespace
}  // namespace nimbrel::test
