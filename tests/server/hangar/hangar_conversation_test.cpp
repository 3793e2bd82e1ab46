/*
 * Drives the hangar through the same named click events a client sends and compares the user
 * records the server pushes back. An allowed change brings a new record, which the fixture keeps
 * as its current one, and a refused click brings nothing. Time passes only when a test moves the
 * clock, so mining and ship preparation can be checked to the second. Entering the hangar again
 * starts a new server over the same data, which shows what was stored.
 */
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "pilot_steps.h"
#include "server/hangar/hangar_rules.h"
#include "server_fixture.h"

namespace nimbrel::server {
namespace {

using std::chrono::seconds;

/// A signed-in pilot in the hangar of a local server whose clock the test moves.
class HangarServerTest : public ServerTest {
 protected:
  // Makes the second ship affordable and free of any trophy requirement, so that one purchase can
  // succeed. The configuration is set before any server starts and is handed to every run.
  HangarServerTest() {
    config = std::make_shared<GameConfigClass>();
    config->SpaceshipsContainer[1]->Cost = 100;
    config->SpaceshipsContainer[1]->TrophyLevel = 0;
  }

  // May be called again within a test: the server and connection are new, but registration happens
  // only the first time, so the same pilot returns. The user record is replaced by the one the new
  // run pushes.
  void EnterHangar() {
    StartServer();
    client = Connect();
    SayHello(*client);
    if (!account) account = Register(*client);
    ASSERT_EQ(SignIn(*client, *account), 0);
    user = TakePushes(*client);
  }

  void Click(const std::string& name) {
    ReqDesignEvent event;
    event.name = name;
    client->Send(event);
  }
  /// The record the server pushes after a change it allowed.
  std::shared_ptr<UserConfigClass> Pushed() {
    // Also replaces the fixture's record, so checks that read it must come after this call.
    user = client->Next<ResUserSetUserConfig>()->config;
    return user;
  }
  /// Nothing was pushed for what was sent before this.
  void ExpectNothingPushed() {
    // A push for an earlier click would arrive ahead of the ping's answer and make the wait for it
    // throw.
    client->Send(ReqPing());
    EXPECT_NO_THROW(client->Next<ResPing>());
  }

  std::optional<Credentials> account;
  std::unique_ptr<TestClient> client;
  std::shared_ptr<UserConfigClass> user;
};

TEST_F(HangarServerTest, OpensTheHangarWithItsObjectsThenTheCameraMusicAndHint) {
  EnterHangar();
  Click("HangarControllerStart");
  const auto create = client->Next<ResAssetsCreate>();
  // Looked up by name, so the order in which the objects are listed does not matter here.
  std::map<std::string, std::shared_ptr<ResAssetCreate>> byName;
  for (const auto& asset : create->assets) byName[asset->name] = asset;
  for (const char* name :
       {"Sky", "Hangar", "HangarEffects", "HangarSpaceship0", "Interface002Hangar", "SettingsDialog",
        "ConfirmationMessage", "PopUpMessage", "PopUpTutorial", "Warehouse"})
    ASSERT_TRUE(byName.count(name)) << name;
  EXPECT_EQ(byName["Sky"]->type, "SkyBox");
  EXPECT_EQ(byName["HangarSpaceship0"]->tag, "HangarSpaceship");
  EXPECT_EQ(byName["HangarSpaceship0"]->asset, config->SpaceshipsContainer[0]->Name + ".prefab");
  EXPECT_EQ(byName["Interface002Hangar"]->assetBundle, "Interface002Hangar.prefab");
  // Every screen is made active, so that it sets itself up; the dialogs' templates keep them hidden.
  for (const char* screen : {"Interface002Hangar", "SettingsDialog", "ConfirmationMessage", "PopUpMessage",
                             "PopUpTutorial", "Warehouse"})
    EXPECT_TRUE(byName[screen]->isActive) << screen;
  client->Next<ResSceneHangarStartCameraAnimation>();
  EXPECT_FALSE(client->Next<ResSceneShuffleMusic>()->tracksNames.empty());
  EXPECT_EQ(client->Next<ResTutorialStart>()->name, "ToBattle");
}

TEST_F(HangarServerTest, CollectorsMineOnTheServersClockAndPayOutOnceAfterANewRun) {
  EnterHangar();
  const int32_t gold = user->Gold;
  // No collector has started yet, so neither completing nor collecting has any effect.
  Click("MiningCompleted");
  Click("PointerClick_CollectButton");
  ExpectNothingPushed();

  Click("PointerClick_Collector1");
  ASSERT_EQ(Pushed()->Collectors[0]->state, CollectorState::Mining);
  Click("PointerClick_Collector2");  // one collector at a time
  Click("MiningCompleted");          // its time is not up
  ExpectNothingPushed();

  // Exactly the collection time passes, after which the same event that was refused above is
  // accepted.
  clock->Advance(seconds(config->Collectors[0]->CollectionTime));
  Click("MiningCompleted");
  ASSERT_EQ(Pushed()->Collectors[0]->state, CollectorState::MiningComplete);
  // Read before the restart, because the record is replaced when the pilot enters again.
  const int32_t mined = user->Collectors[0]->AddedGoldValue;

  // The state is stored: a new run of the server finds it.
  EnterHangar();
  ASSERT_EQ(user->Collectors[0]->state, CollectorState::MiningComplete);
  Click("PointerClick_CollectButton");
  EXPECT_EQ(Pushed()->Gold, gold + mined);
  EXPECT_EQ(user->Collectors[0]->state, CollectorState::ReadyToMine);
  // The first collection set the collector back to ready, so a second click finds nothing to pay
  // out.
  Click("PointerClick_CollectButton");
  ExpectNothingPushed();
}

TEST_F(HangarServerTest, RefusesWhatTheRulesDoNotAllowWhateverTheClientAsks) {
  EnterHangar();
  ASSERT_EQ(user->SpaceShipUnlockLevel, 1);
  // Ships are numbered from 1 in the clicks and from 0 in the record. With unlock level 1, these
  // ask for a ship two levels ahead, the one already owned, one far out of range, one still
  // locked, a name without a number and a weapon.
  for (const char* click : {"ConfirmBuySpaceship3", "ConfirmBuySpaceship1", "ConfirmBuySpaceship99",
                            "PointerClick_Spaceship2", "ConfirmBuySpaceshipX", "ConfirmBuyWeapon0"})
    Click(click);
  ExpectNothingPushed();

  // Ship 2 is the next level and affordable: the purchase raises the level to 2 and also selects
  // it, as index 1.
  Click("ConfirmBuySpaceship2");
  Pushed();
  EXPECT_EQ(user->SpaceShipUnlockLevel, 2);
  EXPECT_EQ(user->SelectedSpaceshipIndex, 1);
  Click("PointerClick_Spaceship1");
  EXPECT_EQ(Pushed()->SelectedSpaceshipIndex, 0);
}

TEST_F(HangarServerTest, TheLessonIsFreeHoweverOftenItIsBegunUntilItIsDone) {
  EnterHangar();
  const int32_t energy = user->EnergyCubes;
  // Begun, left unfinished when the pilot quits, and begun again when they come back.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt > 0) EnterHangar();
    Click("PointerClick_ToBattle");
    EXPECT_EQ(Pushed()->EnergyCubes, energy) << attempt;
    // Zero or less means no preparation is left, so beginning the lesson does not start a wait for
    // the ship either.
    EXPECT_LE(HangarRules::PreparationLeft(*user, *config, clock->Seconds()), 0) << attempt;
    EXPECT_EQ(client->Next<ResSceneLoad>()->scene, "BattleTutorial") << attempt;
  }
  // The end is accepted straight after the scene load. It counts as the pilot's first battle and
  // still takes no energy.
  client->Send(ReqBattleEnd());
  EXPECT_EQ(Pushed()->CountBattles, 1);
  EXPECT_EQ(user->EnergyCubes, energy);
  EXPECT_EQ(client->Next<ResSceneLoad>()->scene, "Hangar");
}

TEST_F(HangarServerTest, GoesToBattlePreparedAndOtherwiseOffersToSpeedUpForItsOwnCount) {
  EnterHangar();
  const auto& ship = *config->SpaceshipsContainer[0];
  const int32_t energy = user->EnergyCubes;
  // The lesson is done.
  Click("PointerClick_ToBattle");
  Pushed();
  EXPECT_EQ(client->Next<ResSceneLoad>()->scene, "BattleTutorial");
  client->Send(ReqBattleEnd());
  Pushed();
  client->Next<ResSceneLoad>();

  Click("PointerClick_ToBattle");
  EXPECT_EQ(Pushed()->EnergyCubes, energy - ship.EnergyConsumption);
  EXPECT_EQ(client->Next<ResSceneLoad>()->scene, "Battle");

  // The ship has just been sent out and needs preparing, so this click brings an offer with the
  // time remaining instead of a battle.
  Click("PointerClick_ToBattle");
  EXPECT_GT(client->Next<ResAssetShowConfirm>()->serverTime, 0);
  // Leaves exactly 61 seconds of the preparation. The click below names 1, but the energy drops by
  // 3.
  clock->Advance(seconds(ship.PreparationTime - 61));
  Click("SpeedSpaceshipPreparation1");  // the server counts the cubes itself: 61 s cost 3
  EXPECT_EQ(Pushed()->EnergyCubes, energy - ship.EnergyConsumption - 3);
  EXPECT_LE(HangarRules::PreparationLeft(*user, *config, clock->Seconds()), 0);
}

}  // namespace
}  // namespace nimbrel::server
