/*
 * Runs the battle lesson's script and the handler that feeds it, without a window or a real beacon
 * view. The handler decides whether a record belongs to the lesson, and the script counts captures
 * and deaths, brings ships back and ends the battle. The fixture puts hooks in place of the
 * screens and keeps the capture callback, so a test plays the lesson by calling it and by killing
 * ships. The order matters: bind the ships and a beacon, start the battle, make the captures, then
 * the kills.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_hooks.h"
#include "battle/battle_screen_hooks.h"
#include "battle/player.h"
#include "battle/shot.h"
#include "battle/tutorial/battle_tutorial.h"
#include "battle/tutorial/tutorial_handler.h"
#include "battle/tutorial/tutorial_hooks.h"
#include "battle_view/ship/player_view.h"
#include "client/host/client_hooks.h"
#include "client/routing/routed_messages.h"
#include "client/session/game_instance.h"
#include "foundation/scene/registry.h"
#include "platform/components/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

// The one id that stands for the local player: the registry's hook, the ship templates and the
// captures all compare with it.
constexpr const char* kLocal = "pilot";

// The hooks it installs are global and two of them capture the fixture, so the destructor clears
// them before the members they write to are gone.
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() : scene(std::make_shared<ManualTimeSource>()) {
    session = std::make_shared<GameInstance>(config, std::make_shared<UserConfigClass>());
    Registry::Hooks hooks;
    // Says which ship is the local one by its user id; a view that is not a ship, or one without a
    // player yet, is not local.
    hooks.isLocalPlayer = [](const View& view) {
      const auto* ship = dynamic_cast<const PlayerView*>(&view);
      return ship && ship->player && ship->player->UserId() == kLocal;
    };
    Registry::SetHooks(hooks);
    Registry::Clear();
    TutorialHooks tutorial;
    tutorial.showTutorialText = [this](SceneObject&, const std::string& text, float seconds) {
      texts.push_back(text + "|" + std::to_string(static_cast<int>(seconds)));
    };
    TutorialHooks::Set(tutorial);
    BattleScreenHooks screens;
    // Binding a beacon hands over the callback for its capture. Keeping it lets a test report a
    // capture by any player, without flying a ship to a beacon.
    screens.onControlBeacon = [this](View&, std::function<void(const std::string&, uint16_t)> captured) {
      capture = std::move(captured);
    };
    BattleScreenHooks::Set(screens);
  }
  ~TutorialTest() override {
    Registry::Clear();
    Registry::SetHooks({});
    TutorialHooks::Set({});
    BattleScreenHooks::Set({});
    session.reset();
    ClientHooks::Set({});
  }

  // The local id makes a LOCAL player on team 0, any other id an AI on team 1, so the ships are
  // enemies of the local one.
  PlayerView& Ship(const std::string& id) {
    SceneObject& ship = scene.CreateObject(id);
    ship.SetTag("Player");
    scene.CreateObject("Spawn1", &ship).SetLocalPosition(Vector3(0, 0, 1));
    scene.CreateObject("AfterBurner", &ship);
    scene.CreateObject("SmokesContainer", &ship);
    PlayerTemplate from;
    from.Config = std::make_shared<SpaceshipClass>();
    from.UserId = id;
    from.Name = id;
    from.PlayerType = id == kLocal ? PlayerTypeEnum::LOCAL : PlayerTypeEnum::AI;
    from.IsAI = id != kLocal;
    from.TeamId = id == kLocal ? 0 : 1;
    auto& view = ship.AddComponent<PlayerView>();
    view.Init(Player::Create(from));
    Registry::Add(ship);
    // Adding the object to the registry is followed by entering its view under the user id, so
    // that the ship can be found by id as well.
    Registry::IdPlayerViews().Set(id, Ref<View>(&view));
    return view;
  }

  /// The arena's spawn places: two, fewer than the lesson's three kills.
  void SpawnPlaces() {
    SceneObject& holders = scene.CreateObject("SpawnPlaceHolders");
    for (float x : {10.0f, 20.0f}) {
      SceneObject& place = scene.CreateObject("Place", &holders);
      place.SetPosition(Vector3(x, 0.0f, 0.0f));
      place.AddComponent<MeshRenderer>();
    }
  }

  // Returns the response so that a test can ask whether the lesson took the record or left it to
  // the other handlers.
  MessageResponse Route(std::shared_ptr<MessageBase> record) {
    MessageResponse res(*session, std::move(record));
    handler.Handle(res);
    return res;
  }

  Scene scene;
  // Declared before the handler, whose initialiser uses it; members are initialised in this order.
  std::shared_ptr<GameConfigClass> config = std::make_shared<GameConfigClass>();
  std::shared_ptr<GameInstance> session;
  TutorialHandler handler{config};
  std::vector<std::string> texts;
  std::function<void(const std::string&, uint16_t)> capture;
};

TEST_F(TutorialTest, TakesTheBattleRecordsAndVoiceOversOnlyWhileTheLessonRuns) {
  const auto voice = std::make_shared<ResVoiceOverQueue>();
  const auto start = std::make_shared<ResBattleStart>();
  // The same two records are sent before, during and after the lesson, so only its state can
  // change the answer. A plain tutorial hint does not start it.
  EXPECT_FALSE(Route(voice).Handled());
  EXPECT_FALSE(Route(start).Handled());
  EXPECT_FALSE(Route(std::make_shared<ResTutorialStart>()).Handled());

  // The record that starts the lesson is itself passed on; the flag and the script are the signs
  // that it began.
  EXPECT_FALSE(Route(std::make_shared<ResTutorialBattleStart>()).Handled());
  ASSERT_TRUE(handler.BattleTutorialStarted);
  ASSERT_NE(handler.BattleTutorial, nullptr);
  EXPECT_TRUE(Route(voice).Handled());
  EXPECT_TRUE(Route(start).Handled());
  // The lesson's own join goes on to the other handlers as well, and does not end it.
  EXPECT_FALSE(Route(std::make_shared<ResBattleJoinStart>()).Handled());

  // Raising the event directly stands for a finished lesson: the handler listens to it and goes
  // back to passing everything on.
  handler.BattleTutorial->OnBattleTutorialEnd.Raise();
  EXPECT_FALSE(handler.BattleTutorialStarted);
  EXPECT_FALSE(Route(voice).Handled());
  EXPECT_FALSE(Route(start).Handled());
}

TEST_F(TutorialTest, CountsTheLocalCapturesThenEveryDeathAndRespawnsRoundTheSpawnPlaces) {
  PlayerView& local = Ship(kLocal);
  PlayerView& first = Ship("AI1");
  PlayerView& second = Ship("AI2");
  SpawnPlaces();
  auto script = std::make_shared<BattleTutorial>(config->TutorialConfig);
  for (PlayerView* ship : {&local, &first, &second}) script->PlayerBindings(session, ship->player);
  // The capture hook stands in for the beacon view; any view will do to bind to.
  script->BeaconBindings(session, local);
  // Stops here if the binding gave no callback, since calling an empty function would throw.
  ASSERT_TRUE(capture);

  // Made hidden, as the lesson makes every ship.
  for (PlayerView* ship : {&first, &second}) ship->Object().SetActive(false);
  // The start takes the two enemies out of the battle and leaves the local ship in; they come back
  // when the captures are done.
  script->BattleStarted(session);
  EXPECT_TRUE(first.player->Destroyed());
  EXPECT_TRUE(second.player->Destroyed());
  EXPECT_FALSE(local.player->Destroyed());
  ASSERT_EQ(script->SpawnPlaceHolders.size(), 2u);

  capture("AI1", 0);  // an enemy's capture neither counts nor is taught
  EXPECT_EQ(script->currentBeaconsControlled, 0);
  // The fifth capture completes the goal and brings both enemies back, visible and at the first
  // place, x = 10.
  for (int n = 0; n < 5; ++n) capture(kLocal, 0);
  EXPECT_EQ(script->currentBeaconsControlled, 5);
  EXPECT_FALSE(first.player->Destroyed());
  EXPECT_TRUE(first.Object().IsActiveSelf());
  EXPECT_EQ(first.player->Position(), Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(second.player->Position(), Vector3(10.0f, 0.0f, 0.0f));

  // Each death moves the dead ship on by one place: the first goes to x = 20, the second wraps to
  // x = 10, and the third reaches the goal of three and ends the battle.
  first.player->PlayerDied(kLocal, "AI1");
  EXPECT_EQ(first.player->Position(), Vector3(20.0f, 0.0f, 0.0f));
  // The local ship's own death counts too, and the third place wraps round to the first.
  local.player->PlayerDied("AI2", kLocal);
  EXPECT_EQ(local.player->Position(), Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_FALSE(session->IsBattleEnded());
  second.player->PlayerDied(kLocal, "AI2");
  EXPECT_EQ(script->currentEnemiesKilled, 3);
  EXPECT_TRUE(session->IsBattleEnded());
}

// The lesson brings a shot-down ship back at once, inside the report of its death; its wreck must
// still explode where it was hit, not at the place it is brought back to.
TEST_F(TutorialTest, AShipShotDownInTheLessonExplodesWhereItDiedAndComesBackAtTheNextPlace) {
  PlayerView& local = Ship(kLocal);
  PlayerView& enemy = Ship("AI1");
  SpawnPlaces();
  auto script = std::make_shared<BattleTutorial>(config->TutorialConfig);
  for (PlayerView* ship : {&local, &enemy}) script->PlayerBindings(session, ship->player);
  script->BeaconBindings(session, local);
  script->BattleStarted(session);
  // The enemy has to be back in the battle before it can be shot, and these captures bring it
  // there, at x = 10.
  for (int n = 0; n < 5; ++n) capture(kLocal, 0);
  ASSERT_FALSE(enemy.player->Destroyed());
  // Copied before the shot, because the ship's position has already changed to x = 20 when WasShot
  // returns.
  const Vector3 hit = enemy.player->Position();

  std::vector<Vector3> explosions;
  BattleHooks hooks;
  // Notes the place of each explosion and leaves the callback for its object uncalled, so no wreck
  // is made.
  hooks.explode = [&](Vector3 position, std::function<void(Ref<SceneObject>)>) {
    explosions.push_back(position);
  };
  BattleHooks::Set(hooks);
  auto lethal = std::make_shared<ShotClass>();
  // Enough damage for a single hit to kill, so there is exactly one death and one explosion to
  // check.
  lethal->Damage = 1e6f;
  enemy.player->WasShot(Shot(lethal, local.player->Position(), local.player, enemy.player, hit));
  // The hook refers to local variables, so it is taken out before they go. No frame has run since
  // the shot: death, return and explosion all happened inside that call.
  BattleHooks::Set({});

  EXPECT_EQ(script->currentEnemiesKilled, 1);
  EXPECT_EQ(enemy.player->Position(), Vector3(20.0f, 0.0f, 0.0f)) << "back at the next spawn place";
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions.front(), hit) << "the wreck explodes where the ship was shot down";
}

}  // namespace
}  // namespace nimbrel
