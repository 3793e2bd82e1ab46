/*
 * Checks the board's clock text, health colour, team lists, hit overlay and timed texts. The
 * static functions are tested without a scene, while the other tests build a board with MakeBoard
 * and move time on with Wait. A text counts as shown or hidden by its anchored position, which is
 * why the tests read positions through At. The waits are chosen to end just before or just after
 * the moment a text or overlay should change.
 */
#include <gtest/gtest.h>

#include "battle_view/hud/player_control_board.h"
#include "battle_view_fixture.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "ui/i18n/i18n_text_mesh.h"

namespace nimbrel::testing {
namespace {

// The values under "fields" name the children below, so a child must be renamed in both places.
// The list test also finds Name and Score by these names.
constexpr const char* kRow = R"({"name": "Row", "components": [{"type": "RectTransform"},
    {"type": "PlayerControlBoardPlayerHealthEntry",
     "fields": {"PlayerName": "Name", "PlayerHealth": "Health", "Score": "Score"}}],
  "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
               {"name": "Health", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
               {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]})";

TEST(HudBoard, ShowsMinutesAndSecondsAndBlendsTheHealthColour) {
  const struct {
    int seconds;
    // Minutes wrap at the hour: 3725 seconds are 62 minutes and 5 seconds, shown as 02:05.
    const char* shown;
  } clocks[] = {{180, "03:00"}, {179, "02:59"}, {0, "00:00"}, {3725, "02:05"}, {59, "00:59"}};
  for (const auto& c : clocks) EXPECT_EQ(PlayerControlBoard::ClockText(c.seconds), c.shown) << c.seconds;

  const struct {
    float health;
    // Red falls as health rises while green and blue grow. At 0.25, red is 0.75, green is a
    // quarter of 157/255 (0x9D), about 0.154, and blue is 0.25.
    Color expected;
  } colours[] = {
      {0, {1, 0, 0}}, {0.25f, {0.75f, 0.154f, 0.25f}}, {0.5f, {0.5f, 0.308f, 0.5f}}, {1, {0, 0.616f, 1}}};
  for (const auto& c : colours) {
    const Color shown = PlayerControlBoard::ChangeHealthColor("#FF0000FF", "#009DFFFF", c.health);
    EXPECT_NEAR(shown.r, c.expected.r, 0.002f) << c.health;
    EXPECT_NEAR(shown.g, c.expected.g, 0.002f) << c.health;
    EXPECT_NEAR(shown.b, c.expected.b, 0.002f) << c.health;
    EXPECT_EQ(shown.a, 1.0f);
  }
  // A straight blend would end at the second colour's red, 0. The expected value is instead the
  // first colour's 0x80, which is 128/255 or about 0.502.
  EXPECT_NEAR(PlayerControlBoard::ChangeHealthColor("#800000FF", "#000000FF", 1).r, 0.5f, 0.01f)
      << "a full bar keeps the low colour's red when it is neither 0 nor 1";
}

class HudBoardTest : public BattleViewTest {
 protected:
  HudBoardTest() {
    // Both sides share one row layout, so a test can look up a row's children the same way in
    // either list.
    PublishBundles({{"PlayerControlBoard.prefab",
                     {{"LeftPlayerControlBoardPlayerHealthEntry.prefab", kRow},
                      {"RightPlayerControlBoardPlayerHealthEntry.prefab", kRow}}},
                    {"HitEffects.prefab", {{"Unused.prefab", Plain("Unused")}}}});
  }

  /// A board with its two lists and its four texts, each under its own background.
  PlayerControlBoard& MakeBoard() {
    SceneObject& root = scene.CreateObject("PlayerControlBoard");
    // Kept inactive until the texts and both team lists are attached, so that nothing tied to
    // activation meets a half-built board.
    root.SetActive(false);
    root.AddComponent<RectTransform>();
    for (const char* text : {"PopupPointsText", "RespawnText", "PopupText", "TutorialText"}) {
      // The tests spell out paths such as "RespawnTextBackground/RespawnText", which depend on
      // this naming.
      SceneObject& background = scene.CreateObject(std::string(text) + "Background", &root);
      background.AddComponent<RectTransform>();
      SceneObject& label = scene.CreateObject(text, &background);
      label.AddComponent<RectTransform>();
      label.AddComponent<I18nTextMesh>();
    }
    auto& board = root.AddComponent<PlayerControlBoard>();
    board.team1 = Ref<SceneObject>(&scene.CreateObject("Team1", &root));
    board.team2 = Ref<SceneObject>(&scene.CreateObject("Team2", &root));
    root.SetActive(true);
    return board;
  }
  // The path is relative to root and must lead to an object with a RectTransform.
  static glm::vec2 At(SceneObject& root, const char* path) {
    return root.FindChild(path)->GetComponent<RectTransform>()->AnchoredPosition();
  }
  // Runs frames until the scene's own clock has advanced far enough, so it can overshoot by part
  // of a frame. A failed ASSERT here ends only this helper; the calling test goes on.
  void Wait(float seconds) {
    const float until = scene.GetClock().Time() + seconds;
    ASSERT_TRUE(RunUntil([&] { return scene.GetClock().Time() >= until; }));
  }
};

TEST_F(HudBoardTest, ListsEachTeamByPointsAndSkipsUsersWithoutARowOrShip) {
  PlayerControlBoard& board = MakeBoard();
  // Each list is filled to the full team size however many users the battle has, and the rows
  // arrive over later frames.
  const int rows = 2 * ConfigProvider::GetGameConfig()->Team->PlayersPerTeam;
  ASSERT_TRUE(
      RunUntil([&] { return board.team1->ChildCount() + board.team2->ChildCount() == size_t(rows); }));
  EXPECT_EQ(board.team1->Child(0).LocalScale(), glm::vec3(-1, 1, 1)) << "the left list is mirrored";

  auto battle = std::make_shared<BattleConfig>();
  // "low" and "same" tie at 40 points to test the order of equals, "ghost" gets no ship, and "odd"
  // is in team 7, which has no list.
  const struct {
    const char* id;
    int team;
    int points;
  } users[] = {{"low", 0, 40}, {"high", 0, 70},  {"same", 0, 40},
               {"away", 1, 5}, {"ghost", 1, 90}, {"odd", 7, 1}};
  for (const auto& u : users) {
    auto user = std::make_shared<BattleUser>();
    user->_id = u.id;
    user->teamId = u.team;
    user->BattlePoints = u.points;
    battle->battleUsers.push_back(user);
    // Skipped after the push, so the board meets this user in the battle but finds no ship for it.
    if (std::string(u.id) == "ghost") continue;  // no ship
    AddShip(u.id, u.team, Vector3(0));
    // The ship just added is the last entry in Players(); its view is filed under the user's id.
    Registry::IdPlayerViews().Set(u.id, std::prev(Registry::Players().end())->second);
  }
  board.UpdatePlayers(battle);
  Frame();
  auto name = [&](SceneObject& list, size_t row) {
    return list.Child(row).FindChild("Name")->GetComponent<UiText>()->Text();
  };
  EXPECT_EQ(name(*board.team1, 0), "high pilot");
  EXPECT_EQ(name(*board.team1, 1), "low pilot") << "equal points keep the battle's order";
  EXPECT_EQ(name(*board.team1, 2), "same pilot");
  EXPECT_EQ(board.team1->Child(0).FindChild("Score")->GetComponent<UiText>()->Text(), "70");
  // With 90 points "ghost" ranks above "away" with 5, so the blank row is the first one and the
  // others do not move up.
  EXPECT_EQ(name(*board.team2, 0), "") << "the user without a ship keeps its place empty";
  EXPECT_EQ(name(*board.team2, 1), "away pilot");
}

TEST_F(HudBoardTest, TheHitOverlayRisesToItsLimitAndFades) {
  PlayerControlBoard& board = MakeBoard();
  // The three hits come without a frame between them, so no fading disturbs the sums: 0.3, then
  // 0.6, then no change.
  board.OnPlayerHit();
  EXPECT_FLOAT_EQ(board.maskAlpha, 0.3f);
  board.OnPlayerHit();
  EXPECT_FLOAT_EQ(board.maskAlpha, 0.6f);
  board.OnPlayerHit();
  EXPECT_FLOAT_EQ(board.maskAlpha, 0.6f) << "a hit at or above the limit adds nothing";
  Wait(2.9f);
  EXPECT_GT(board.maskAlpha, 0.0f);
  Wait(0.2f);
  EXPECT_LE(board.maskAlpha, 0.0f) << "gone about three seconds after the last hit";
}

TEST_F(HudBoardTest, TheRespawnCountdownRestartsAndCallsOnlyTheLastDone) {
  PlayerControlBoard& board = MakeBoard();
  SceneObject& root = board.Object();
  EXPECT_EQ(At(root, "RespawnTextBackground"), PlayerControlBoard::textHidePosition);
  int first = 0;
  int second = 0;
  board.StartRespawnTimer(75, [&] { ++first; });
  // Only the seconds within the minute are shown: 75 is one minute and 15 seconds.
  EXPECT_EQ(root.FindChild("RespawnTextBackground/RespawnText")->GetComponent<UiText>()->Text(), "15");
  // Restarts while the first countdown is still running, whose callback must then be dropped;
  // first staying 0 proves it.
  board.StartRespawnTimer(3, [&] { ++second; });
  EXPECT_EQ(At(root, "RespawnTextBackground"), PlayerControlBoard::respwanTextShowPosition);
  Wait(2.5f);
  // Half a second of the three is left and still reads 01. The next wait passes the three second
  // mark, where second is called.
  EXPECT_EQ(root.FindChild("RespawnTextBackground/RespawnText")->GetComponent<UiText>()->Text(), "01");
  Wait(0.6f);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(At(root, "RespawnTextBackground"), PlayerControlBoard::textHidePosition);
}

TEST_F(HudBoardTest, AnEarlierPointsHideCanCutANewerPointsTextShort) {
  PlayerControlBoard& board = MakeBoard();
  SceneObject& root = board.Object();
  board.ShowPointsText(10, "Kill", "+", 3);
  Wait(1);
  board.ShowPointsText(20, "Beacon", "+", 3);
  // Here the label itself moves, whereas for the respawn text it is the background that moves.
  EXPECT_EQ(At(root, "PopupPointsTextBackground/PopupPointsText"),
            PlayerControlBoard::popupPointsTextShowPosition);
  // The first text is due to hide at 3 seconds and the second, shown at 1, would last until 4. At
  // 3.1 the second is already gone, because showing it did not cancel the earlier hide.
  Wait(2.1f);
  EXPECT_EQ(At(root, "PopupPointsTextBackground/PopupPointsText"), PlayerControlBoard::textHidePosition);

  board.ShowPopupText("Weapon range is not enough", 0);
  Wait(5);
  EXPECT_EQ(At(root, "PopupTextBackground/PopupText"), PlayerControlBoard::popupTextShowPosition)
      << "a pop-up without a time stays";
  board.HidePopupText();
  EXPECT_EQ(At(root, "PopupTextBackground/PopupText"), PlayerControlBoard::textHidePosition);
}

TEST_F(HudBoardTest, TheTutorialTextShowsUntilReplacedOrForItsTimeAndNotAtAllWhenEmpty) {
  PlayerControlBoard& board = MakeBoard();
  SceneObject& root = board.Object();
  const char* text = "TutorialTextBackground/TutorialText";
  board.ShowTutorialText("Control all beacons", 2);
  // A time of 0 means until replaced. The first text's hide would fall due at 2 seconds, so the
  // wait of 3 shows that it was cancelled.
  board.ShowTutorialText("Follow the beacon cursor and control it to gain 5 points", 0);
  Wait(3);
  EXPECT_EQ(At(root, text), PlayerControlBoard::tutorialTextShowPosition)
      << "a text shown until replaced cancels the earlier one's hiding";
  board.ShowTutorialText("Keep Shooting", 1);
  Wait(1.1f);
  EXPECT_EQ(At(root, text), PlayerControlBoard::textHidePosition);
  // Brings the text back into view first, so that the hidden position checked below must come from
  // the empty text.
  board.ShowTutorialText("Keep Shooting", 0);
  board.ShowTutorialText("", 4);
  EXPECT_EQ(At(root, text), PlayerControlBoard::textHidePosition) << "no words, no empty plate";
  EXPECT_EQ(root.FindChild(text)->GetComponent<UiText>()->Text(), "");
}

}  // namespace
}  // namespace nimbrel::testing
