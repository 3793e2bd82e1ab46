/*
 * Builds the map and high score screens from hand-made rectangles and inline row templates, then
 * checks which players are listed, where and with what text. The fixture publishes the templates
 * as bundles before a test starts. Rows do not appear at once, so the tests run frames until the
 * expected number of children exists, then a few more to catch rows that should not come.
 */
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "battle_view/scores/interface005_map.h"
#include "battle_view/scores/interface007_high_scores.h"
#include "battle_view_fixture.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel::testing {
namespace {

// The child names matter: the tests look up Name by them to read a row's text.
constexpr const char* kMapRow = R"({"name": "MapRow", "components": [{"type": "RectTransform"}],
  "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
               {"name": "Avatar", "components": [{"type": "RectTransform"}, {"type": "RawImage"}]}]})";
// The fields entry ties each member of the row component to the child with the given name, so
// renaming a child means changing its entry too.
constexpr const char* kScoreRow = R"({"name": "ScoreRow", "components": [{"type": "RectTransform"},
    {"type": "Interface007HighScoresPlayerEntry",
     "fields": {"Rank": "Rank", "PlayerName": "Name", "GoldText": "Gold", "TrophiesText": "Trophies"}}],
  "children": [{"name": "Rank", "components": [{"type": "UiText"}]}, {"name": "Name", "components": [{"type": "UiText"}]},
               {"name": "Gold", "components": [{"type": "UiText"}]},
               {"name": "Trophies", "components": [{"type": "UiText"}]}]})";

class ScoresTest : public BattleViewTest {
 protected:
  ScoresTest() {
    // Both teams use the same row text under different asset names, so a row's side shows only in
    // the list it lands in.
    PublishBundles(
        {{"Interface005Map.prefab",
          {{"InterfaceMapTeam1Entry.prefab", kMapRow}, {"InterfaceMapTeam2Entry.prefab", kMapRow}}},
         {"Interface007HighScores.prefab",
          {{"Interface007HighScoresPlayerEntryLeft.prefab", kScoreRow},
           {"Interface007HighScoresPlayerEntryRight.prefab", kScoreRow}}}});
  }
  static SceneObject& Rect(SceneObject& object, glm::vec2 size) {
    object.AddComponent<RectTransform>().SetSizeDelta(size);
    return object;
  }
};

TEST_F(ScoresTest, TheMapDriftsWithinThePictureAndListsPlayersByTeam) {
  SceneObject& screen = Rect(scene.CreateObject("MapScreen"), {800, 600});
  Rect(scene.CreateObject("MapBackGround", &screen), {2000, 1000});
  SceneObject& first = Rect(scene.CreateObject("MapTeamList1", &screen), {300, 500});
  SceneObject& second = Rect(scene.CreateObject("MapTeamList2", &screen), {300, 500});
  auto& map = screen.AddComponent<Interface005Map>();
  Frame();
  // The limit is half the picture minus the whole screen: 2000 / 2 - 800 = 200 across and 1000 / 2
  // - 600 = -100 down. The minimum is its negative, so the vertical range runs from 100 to -100.
  EXPECT_EQ(map.MinPos(), glm::vec2(-200, 100));
  EXPECT_EQ(map.MaxPos(), glm::vec2(200, -100))
      << "a picture less than twice the screen gives a reversed range";
  const glm::vec2 start = map.BackGround()->AnchoredPosition();
  Frame();
  EXPECT_NEAR(glm::length(map.BackGround()->AnchoredPosition() - start), 1.0f, 1e-3f)
      << "one unit a frame at the default speed";

  map.AddPlayer("Falcon", 0, nullptr);
  map.AddPlayer("Hawk", 1, nullptr);
  // Team 2 has neither a list nor a template, so this player must be passed over without
  // disturbing the other two.
  map.AddPlayer("Stray", 2, nullptr);
  ASSERT_TRUE(RunUntil([&] { return first.ChildCount() == 1 && second.ChildCount() == 1; }));
  EXPECT_EQ(first.Child(0).FindChild("Name")->GetComponent<UiText>()->Text(), "Falcon");
  EXPECT_EQ(second.Child(0).FindChild("Name")->GetComponent<UiText>()->Text(), "Hawk");
  EXPECT_EQ(first.Child(0).LocalScale(), glm::vec3(1));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(first.ChildCount() + second.ChildCount(), 2u) << "a team without a template gets no row";
}

TEST_F(ScoresTest, TheScoresListEachTeamInTheBattlesOrderWithTheServersRanks) {
  SceneObject& screen = Rect(scene.CreateObject("HighScores"), {800, 600});
  auto& scores = screen.AddComponent<Interface007HighScores>();
  SceneObject& left = Rect(scene.CreateObject("Left", &screen), {300, 500});
  SceneObject& right = Rect(scene.CreateObject("Right", &screen), {300, 500});
  // A user's teamId is the index into this list: 0 goes left and 1 goes right, while Stray's 5
  // lies beyond its end.
  scores.TeamsListsTransform = {Ref<SceneObject>(&left), Ref<SceneObject>(&right)};
  auto battle = std::make_shared<BattleConfig>();
  const struct {
    const char* name;
    int team;
    // The order of the values is rank, trophies, gold, so Falcon has 120 trophies and 35 gold.
    uint16_t rank, trophies, gold;
  } users[] = {{"Falcon", 0, 1, 120, 35},
               {"Ghost", 0, 2, 90, 25},
               {"Hawk", 1, 3, 80, 20},
               {"Owl", 0, 4, 10, 5},
               {"Stray", 5, 5, 0, 0}};
  // Every user flew a ship but Ghost, who is left out like the one of an unknown team.
  for (const auto& u : users) {
    if (std::string(u.name) != "Ghost") {
      AddShip(u.name, u.team, Vector3(0));
      // Takes the view from the last registry entry, which relies on AddShip having just put its
      // ship there. The scores look for a user's ship by id, so each name is entered here too.
      Registry::IdPlayerViews().Set(u.name, std::prev(Registry::Players().end())->second);
    }
    auto user = std::make_shared<BattleUser>();
    user->_id = user->Username = u.name;
    user->teamId = u.team;
    user->Rank = u.rank;
    user->TrophyCount = u.trophies;
    user->GoldCount = u.gold;
    battle->battleUsers.push_back(user);
  }
  scores.ListBattle(battle);
  // Called again with no frame in between, so the repeat may come while the first call's rows are
  // still on their way.
  scores.ListBattle(battle);
  ASSERT_TRUE(RunUntil([&] { return left.ChildCount() == 2 && right.ChildCount() == 1; }));
  auto text = [](SceneObject& list, size_t row, const char* field) {
    return list.Child(row).FindChild(field)->GetComponent<UiText>()->Text();
  };
  EXPECT_EQ(text(left, 0, "Name"), "Falcon");
  EXPECT_EQ(text(left, 0, "Rank"), "1");
  EXPECT_EQ(text(left, 0, "Trophies"), "120");
  EXPECT_EQ(text(left, 0, "Gold"), "35");
  EXPECT_EQ(text(left, 1, "Name"), "Owl");
  EXPECT_EQ(text(right, 0, "Name"), "Hawk");
  // Leaves time for late duplicates to appear before the total is checked: Falcon and Owl on the
  // left and Hawk on the right make 3.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(left.ChildCount() + right.ChildCount(), 3u)
      << "showing the same battle again lists nobody twice, and a user without a ship nowhere";
}

}  // namespace
}  // namespace nimbrel::testing
