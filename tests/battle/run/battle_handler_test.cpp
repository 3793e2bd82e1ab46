/*
 * Drives the two battle handlers with messages made by hand and checks scores, screen hooks, join
 * delays and the end of the battle. BattlesLocalHandler gets requests the client sends, and
 * BattleHandler gets responses from the server. Both work on the fixture's session, whose battle
 * has two users, "pilot" and "enemy". The registry, the hooks and the route table are shared by
 * the whole process, so tests fill them before handling a message and empty them at the end.
 */
#include "battle/run/battle_handler.h"
#include "battle/run/battles_local_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/battle_screen_hooks.h"
#include "client/host/client_hooks.h"
#include "client/routing/message_local_handler.h"
#include "client/routing/message_local_router.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "foundation/scene/registry.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

// Stand-ins for the ship and beacon views, which the registry recognises by their class names.
class PlayerView : public View {
 public:
  NIMBREL_COMPONENT(PlayerView, View)
};
class BeaconView : public View {
 public:
  NIMBREL_COMPONENT(BeaconView, View)
};

// Holds a session with a two-user battle, with both users also entered in the registry. The scene
// is declared first and so destroyed last, after the session and the battle.
class BattleHandlerTest : public ::testing::Test {
 protected:
  BattleHandlerTest() {
    session = std::make_shared<GameInstance>(config, std::make_shared<UserConfigClass>());
    battle = std::make_shared<BattleConfig>();
    battle->BattleType = std::make_shared<BattleType>();
    for (const char* id : {"pilot", "enemy"}) {
      auto user = std::make_shared<BattleUser>();
      user->_id = id;
      battle->battleUsers.push_back(user);
    }
    session->UpdateBattleClass(battle);
    // Entries left by an earlier test go first, so the registry holds just this battle's users
    // when a test begins.
    Registry::Clear();
    Registry::Add(battle->battleUsers);
  }
  ~BattleHandlerTest() override {
    // The registry is emptied while the scene's objects still exist, as members are destroyed only
    // after this body. The session is released before the client hooks are replaced, so its end
    // still runs with them in place.
    Registry::Clear();
    BattleScreenHooks::Set({});
    session.reset();
    ClientHooks::Set({});
  }

  // The id must be one of the battle's users, since the result of the lookup is used without a
  // check.
  int32_t Points(const char* id) const { return battle->GetBattleUserByID(id)->BattlePoints; }

  Scene scene;
  std::shared_ptr<GameConfigClass> config = std::make_shared<GameConfigClass>();
  std::shared_ptr<GameInstance> session;
  std::shared_ptr<BattleConfig> battle;
};

// With 2 points per hit, a target that has 1 would fall to -1. It stops at 0 unless the battle
// allows negative points. A ship that hits itself ends where it began, at 3.
TEST_F(BattleHandlerTest, EveryReportedHitMovesTheScoresAndTellsTheScreens) {
  const struct {
    uint16_t hitPoints;
    bool negativeAllowed;
    int32_t targetBefore;
    const char* shooter;
    int32_t shooterAfter, targetAfter;
  } cases[] = {
      {2, false, 1, "pilot", 2, 0},
      {2, true, 1, "pilot", 2, -1},
      {0, false, 1, "pilot", 0, 1},
      {2, false, 3, "enemy", 0, 3},  // a ship that hits itself
  };
  BattlesLocalHandler handler;
  int changes = 0;
  auto counting = session->BattleChanged.Subscribe([&] { ++changes; });
  for (const auto& c : cases) {
    battle->BattleType->HitEnemeyPoints = c.hitPoints;
    battle->BattleType->CanHaveNegativePoints = c.negativeAllowed;
    battle->battleUsers[0]->BattlePoints = 0;
    battle->battleUsers[1]->BattlePoints = c.targetBefore;
    auto shot = std::make_shared<ReqBattlePlayerShot>();
    shot->userId = c.shooter;
    shot->targetId = "enemy";
    MessageLocalRequest request(*session, shot);
    // The change event is expected exactly once per hit, even when a hit is worth 0 points and no
    // score moves.
    const int before = changes;
    handler.Handle(request);
    EXPECT_EQ(changes, before + 1);
    // In the last row the shooter is the enemy itself, so only the target's column is compared
    // there.
    if (std::string(c.shooter) == "pilot") {
      EXPECT_EQ(Points("pilot"), c.shooterAfter);
    }
    EXPECT_EQ(Points("enemy"), c.targetAfter) << c.hitPoints << c.negativeAllowed << c.shooter;
  }
}

TEST_F(BattleHandlerTest, AKillShowsItsPointsWithTheStreakOrTheEnemyDestroyed) {
  std::vector<std::tuple<int32_t, std::string, std::string>> shown;
  BattleScreenHooks hooks;
  hooks.showPointsText = [&](SceneObject&, int32_t points, const std::string& text, const std::string& sign,
                             int) { shown.emplace_back(points, text, sign); };
  BattleScreenHooks::Set(hooks);
  Registry::Add(scene.CreateObject("PlayerControlBoard"));
  BattleHandler handler(config);
  // The points shown are two more than the kill count: 1, 3 and 0 give 3, 5 and 2. A count of 3 is
  // worded as a streak, while 1 and 0 give the plain text. The response stays unhandled each time.
  for (uint16_t count : {1, 3, 0}) {
    auto kill = std::make_shared<ResBattleKillEnemy>();
    kill->killcount = count;
    MessageResponse response(*session, kill);
    handler.Handle(response);
    EXPECT_FALSE(response.Handled());
  }
  const std::string prefix = "Points; \n ;";
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], std::make_tuple(3, prefix + "Destroying Enemy", std::string("+")));
  EXPECT_EQ(shown[1], std::make_tuple(5, prefix + "3;killstreak", std::string("+")));
  EXPECT_EQ(shown[2], std::make_tuple(2, prefix + "Destroying Enemy", std::string("+")));
}

TEST_F(BattleHandlerTest, AHitOnAShipNobodyKnowsChangesNothing) {
  int flashes = 0;
  BattleScreenHooks hooks;
  hooks.onPlayerHit = [&](SceneObject&) { ++flashes; };
  BattleScreenHooks::Set(hooks);
  BattleHandler handler(config);
  auto hit = std::make_shared<ResBattlePlayerShot>();
  // Only "pilot" and "enemy" are registered, so this target cannot be found and the hit hook must
  // stay silent.
  hit->targetId = "stranger";
  MessageResponse response(*session, hit);
  handler.Handle(response);
  EXPECT_EQ(flashes, 0);
}

TEST_F(BattleHandlerTest, ShipsAndBeaconsComeIntoTheBattleWhateverTheTrackerSwitchesSay) {
  config->Settings->DisplayPlayerTarget = false;
  config->Settings->DisplayBeaconsTarget = false;
  config->BattleIntro->Enabled = false;
  // Code that reads its settings through the provider now sees this session's config, with both
  // tracker switches off.
  ConfigProvider::SetCurrentSession(session->ConfigSource());
  Registry::Hooks hooks;
  hooks.isLocalPlayer = [](View&) { return false; };
  Registry::SetHooks(hooks);
  BattleScreenHooks screens;
  // The battle clock is accepted but never reports its end, so the battle stays open during the
  // checks.
  screens.startTimer = [](SceneObject&, int, BattleScreenHooks::Done) {};
  BattleScreenHooks::Set(screens);
  const auto waiting = [&](const char* name, const char* tag, auto view) -> SceneObject& {
    SceneObject& object = scene.CreateObject(name);
    object.SetTag(tag);
    object.AddComponent<decltype(view)>();
    // Both objects are inactive before the message, so being active afterwards can only come from
    // handling the battle start.
    object.SetActive(false);
    Registry::Add(object);
    return object;
  };
  SceneObject& ship = waiting("Spaceship0", "Player", PlayerView{});
  SceneObject& beacon = waiting("Beacon0", "Beacon", BeaconView{});
  Registry::Add(scene.CreateObject("PlayerControlBoard"));
  BattleHandler handler(config);

  auto start = std::make_shared<ResBattleStart>();
  start->battleTime = 60;
  MessageResponse response(*session, start);
  handler.Handle(response);
  EXPECT_TRUE(ship.IsActiveSelf());
  EXPECT_TRUE(beacon.IsActiveSelf());
  // The fixture's destructor does not set these two back, so the test does it itself.
  Registry::SetHooks({});
  ConfigProvider::SetCurrentSession({});
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

// Delays of 1 and 2 make 3, and a join message sets the sum back to 0 for the next battle. Both
// callbacks have already run by then.
TEST_F(BattleHandlerTest, JoinDelaysAddUpWithinABattleAndStartAgainAtTheNextJoin) {
  BattleHandler handler(config);
  int rows = 0;
  handler.AddPlayerToMap("A", 0, nullptr, 1, [&] { ++rows; });
  handler.AddPlayerToMap("B", 1, nullptr, 2, [&] { ++rows; });
  EXPECT_EQ(handler.TotalJoinDelay, 3);
  EXPECT_EQ(rows, 2);  // without a host nothing waits
  MessageResponse join(*session, std::make_shared<ResBattleJoinStart>());
  handler.Handle(join);
  EXPECT_EQ(handler.TotalJoinDelay, 0);
}

// Each delay is cut to whole seconds before it is added: 1.9 and 2.5 give 1 + 2 = 3, not 4. NaN
// and both infinities count as 0. A delay of 3e9 is held at INT32_MAX, where a second one leaves
// it, and -3e9 becomes INT32_MIN, to which 5 can still be added.
TEST_F(BattleHandlerTest, AJoinDelayOfNoSenseAddsNothingTheSumCannotHold) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    std::vector<float> delays;
    int32_t total;
  } cases[] = {
      {{1.9f, 2.5f}, 3}, {{std::nanf(""), 4}, 4},   {{kInf, 1}, 1},
      {{-kInf, 1}, 1},   {{3e9f, 3e9f}, INT32_MAX}, {{-3e9f, 5}, INT32_MIN + 5},
  };
  for (const auto& c : cases) {
    // Each row gets a new handler, as the sum would otherwise carry over from the row before. The
    // missing callback must be accepted too.
    BattleHandler handler(config);
    for (float delay : c.delays) handler.AddPlayerToMap("A", 0, nullptr, delay, nullptr);
    EXPECT_EQ(handler.TotalJoinDelay, c.total) << c.delays[0];
  }
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

/// Writes down every record the client sends, by its kind, and each design event by its name.
class SentRecords : public MessageLocalHandler {
 public:
  // Other kinds of message are passed over, so the list holds only design events and battle ends,
  // in the order they were sent.
  void Handle(MessageLocalRequest& req) override {
    if (const auto* event = dynamic_cast<const ReqDesignEvent*>(req.Message.get())) {
      sent.push_back(event->name);
    } else if (dynamic_cast<const ReqBattleEnd*>(req.Message.get())) {
      sent.emplace_back("ReqBattleEnd");
    }
  }
  std::vector<std::string> sent;
};

TEST_F(BattleHandlerTest, EachStartedClockEndsTheBattleOnceAndReportsIt) {
  auto records = std::make_shared<SentRecords>();
  // The table is set before the session is built anew, because the fixture made its own session
  // without this route.
  MessageLocalRouter::SetRouteTable([records](MessageLocalRouter& router) { router.AddRoute({}, records); });
  session = std::make_shared<GameInstance>(config, std::make_shared<UserConfigClass>());
  session->UpdateBattleClass(battle);
  config->BattleIntro->Enabled = false;
  std::vector<std::pair<int, BattleScreenHooks::Done>> clocks;
  BattleScreenHooks hooks;
  hooks.startTimer = [&](SceneObject&, int seconds, BattleScreenHooks::Done ended) {
    clocks.emplace_back(seconds, std::move(ended));
  };
  BattleScreenHooks::Set(hooks);
  Registry::Add(scene.CreateObject("PlayerControlBoard"));
  BattleHandler handler(config);

  // The second start comes after the first battle has ended, so it also shows that a start opens
  // an ended battle again and that its clock can end it once more.
  for (uint16_t seconds : {240, 90}) {
    records->sent.clear();
    auto start = std::make_shared<ResBattleStart>();
    start->battleTime = seconds;
    MessageResponse response(*session, start);
    handler.Handle(response);
    EXPECT_FALSE(session->IsBattleEnded());
    ASSERT_FALSE(clocks.empty());
    EXPECT_EQ(clocks.back().first, seconds) << "with no intro the clock starts at once";
    EXPECT_EQ(records->sent, std::vector<std::string>{"BattleCameraAnimationEnd"});

    clocks.back().second();
    clocks.back().second();  // a clock that reports its end again ends nothing more
    EXPECT_TRUE(session->IsBattleEnded());
    // The order counts: the battle end is sent before the design event that reports its
    // completion, and the second call of the clock adds neither again.
    EXPECT_EQ(records->sent,
              (std::vector<std::string>{"BattleCameraAnimationEnd", "ReqBattleEnd", "BattleCompleted"}))
        << seconds;
  }
  EXPECT_EQ(clocks.size(), 2u);
  // The session is released while the route table is still set, and only then is the table emptied
  // for later tests.
  session.reset();
  MessageLocalRouter::SetRouteTable({});
}

}  // namespace
}  // namespace nimbrel
