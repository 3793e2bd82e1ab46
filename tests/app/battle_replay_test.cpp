// A battle recorded at the local server is asked for again and played back by the game, as the server
// sends it in one record: every ship flies its recorded course, step by step.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/player.h"
#include "battle_view/ship/player_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/registry.h"
#include "temp_folder.h"
#include "whole_game.h"

namespace nimbrel {
namespace {

using Courses = std::map<std::string, std::vector<glm::vec3>>;

/// Where each ship in flight stands now, added to its course when it has moved.
void Follow(Courses& courses) {
  for (const auto& [object, view] : Registry::Players()) {
    const auto* ship = dynamic_cast<PlayerView*>(view.Get());
    if (!object || !ship || !ship->player || ship->player->Destroyed() || ship->isStationary) continue;
    auto& course = courses[ship->player->UserId()];
    if (course.empty() || course.back() != object->Position()) course.push_back(object->Position());
  }
}

/// How many steps of the replayed course are steps of the recorded one, in the same order.
size_t StepsInOrder(const std::vector<glm::vec3>& recorded, const std::vector<glm::vec3>& replayed) {
  size_t at = 0;
  size_t matched = 0;
  for (const glm::vec3& step : replayed) {
    size_t next = at;
    while (next < recorded.size() && recorded[next] != step) ++next;
    if (next == recorded.size()) continue;
    ++matched;
    at = next + 1;
  }
  return matched;
}

TEST(BattleReplay, EveryShipOfARecordedBattleFliesItsRecordedCourseAgain) {
  TempFolder folder;
  StoreVeteranPilot(folder.path);
  // A short battle without the intro, whose cut lasts a random time; the whole recording, a control
  // record of every ship every frame, fits in one record.
  auto rules = std::make_shared<GameConfigClass>();
  rules->ClassicBattle->BattleTime = 12;
  rules->BattleIntro->Enabled = false;
  rules->Connection->MaxMessageSize = 16 * 1024 * 1024;
  WholeGame game(folder.path, rules);
  ASSERT_TRUE(game.Start());

  // The battle as it was flown: the player turning all the while, the rest by their pilots.
  ASSERT_TRUE(game.Click("ToBattle"));
  ASSERT_TRUE(game.Loading([&] { return game.Flying(); }));
  Courses flown;
  const auto fly = [&] {
    game.Hold(Key::Left, true);
    Follow(flown);
  };
  ASSERT_TRUE(game.Until([&] { return game.Showing("HighScoresContinue"); }, 2 * WholeGame::kMinute, fly));
  game.ReleaseAll();
  ASSERT_EQ(flown.size(), Instance::Get()->Battle()->battleUsers.size());

  // The recording of this very session, asked for from the scores.
  GameInstance* session = Instance::Get();
  auto request = std::make_shared<ReqUserSessionDetails>();
  request->sessionId = session->Client().SessionIdStr();
  session->Send(request);
  ASSERT_TRUE(game.Until([&] { return session->SessionMessages().has_value(); }, 10 * WholeGame::kSecond));

  // It plays the battle again, from its scene to its scores, every ship under its recording.
  ASSERT_TRUE(game.Loading([&] { return game.InScene("Battle") && game.Flying(); }));
  Courses replayed;
  ASSERT_TRUE(game.Until([&] { return game.Showing("HighScoresContinue"); }, 2 * WholeGame::kMinute,
                         [&] { Follow(replayed); }));
  ASSERT_EQ(replayed.size(), flown.size());
  for (const auto& [id, course] : flown) {
    const auto& again = replayed[id];
    const size_t matched = StepsInOrder(course, again);
    // Every step replayed is a recorded one, in order, but for the odd place a ship is put at when it
    // comes back from a death; hardly a step is missed.
    EXPECT_GE(matched * 10, again.size() * 9) << id << ": " << matched << " of " << again.size();
    EXPECT_GE(matched * 10, course.size() * 9) << id << ": " << matched << " of " << course.size();
  }
  EXPECT_TRUE(game.Failures().empty());
}

}  // namespace
}  // namespace nimbrel
