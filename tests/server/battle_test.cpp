/*
 * Plays the lesson and one full battle over a real client connection, checking the server's
 * records in the order they arrive. The helpers carry a pilot through sign-in, the hangar's
 * opening and the lesson, and each takes exactly the records its step brings, so that the test
 * after it starts at the right one. Replies matter as much as requests: the battle goes on once
 * the client has answered for the environment and the players. Two tests also start the server
 * again over the same data folder to check what was stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "foundation/records/voice_over.h"
#include "pilot_steps.h"
#include "server_fixture.h"

namespace nimbrel::server {
namespace {

/// Signs a new pilot in and answers the pushes that follow; gives back the pilot's account.
Credentials NewPilot(TestClient& client) {
  SayHello(client);
  const Credentials account = Register(client);
  // EXPECT rather than ASSERT, because a fatal assertion can only return from a function without a
  // result.
  EXPECT_EQ(SignIn(client, account), 0);
  TakePushes(client);
  return account;
}

void DesignEvent(TestClient& client, const std::string& name) {
  ReqDesignEvent event;
  event.name = name;
  client.Send(event);
}

/// Plays the account's first battle, the lesson, from the click on To Battle to its end; checks it
/// on the way.
/// The hangar's objects, camera flight and music, which come before any hint.
void OpenHangar(TestClient& client) {
  DesignEvent(client, "HangarControllerStart");
  client.Next<ResAssetsCreate>();
  client.Next<ResSceneHangarStartCameraAnimation>();
  client.Next<ResSceneShuffleMusic>();
}

// The fatal assertions here leave only this helper, not the test that called it. It ends with the
// hangar's scene load taken, so OpenHangar can follow directly.
void PlayTutorial(TestClient& client, const std::string& pilot) {
  DesignEvent(client, "PointerClick_ToBattle");
  client.Next<ResUserSetUserConfig>();  // the record as it was: the lesson takes no energy
  ASSERT_EQ(client.Next<ResSceneLoad>()->scene, "BattleTutorial");
  DesignEvent(client, "BattleTutorialControllerStart");
  client.Next<ResTutorialBattleStart>();
  client.Next<ResBattleJoinStart>();
  client.Send(ReqBattleJoin());
  EXPECT_EQ(client.Next<ResBattleJoin>()->playersCount, 4);
  const auto battle = client.Next<ResUserSetBattleConfig>()->battle;
  // Stops here on a wrong count, since the checks below index into the list.
  ASSERT_EQ(battle->battleUsers.size(), 4u);
  EXPECT_EQ(battle->battleUsers[0]->_id, pilot);
  // The pilot is entry 0, so the check of the opponents begins at 1.
  for (size_t n = 1; n < battle->battleUsers.size(); ++n) {
    EXPECT_EQ(battle->battleUsers[n]->teamId, 1);
    EXPECT_TRUE(battle->battleUsers[n]->IsAI);
    EXPECT_EQ(battle->battleUsers[n]->AILevel, 0.0f);
  }
  const auto assets = client.Next<ResAssetsCreate>();
  ASSERT_EQ(assets->assets.size(), 2u);
  EXPECT_EQ(assets->assets[1]->name, "PopUpTutorial");
  EXPECT_EQ(assets->assets[1]->assetBundle, "Interface002Hangar.prefab");
  ReqBattleAddEnvironmentResult added;
  added.id = client.Next<ResBattleAddEnvironment>()->id;
  client.Send(added);
  // One reply goes back for each player announced, four in all, before the music and the start are
  // awaited.
  for (size_t n = 0; n < battle->battleUsers.size(); ++n) {
    ReqBattleAddPlayerResult reply;
    reply._id = client.Next<ResBattleAddPlayer>()->_id;
    client.Send(reply);
  }
  client.Next<ResScenePlayMusic>();
  client.Next<ResBattleStart>();
  // The client ends the lesson itself, with no kill needed; the server answers with the updated
  // record and the way back to the hangar.
  client.Send(ReqBattleEnd());
  const auto user = client.Next<ResUserSetUserConfig>()->config;
  EXPECT_EQ(user->CountBattles, 1);
  EXPECT_EQ(user->SpaceshipLastUsed.at(user->SelectedSpaceshipIndex), 0);
  EXPECT_EQ(client.Next<ResSceneLoad>()->scene, "Hangar");
}

// Two visits without a battle both bring the hint to battle, so merely showing it does not use it
// up. After the lesson the collectors' hint takes its place, and that one comes a single time.
TEST_F(ServerTest, HintsToBattleUntilTheFirstBattleAndTheCollectorsOnceAfterIt) {
  StartServer();
  auto client = Connect();
  const std::string pilot = NewPilot(*client).id;
  for (int visit = 0; visit < 2; ++visit) {
    OpenHangar(*client);
    const auto hint = client->Next<ResTutorialStart>();
    EXPECT_EQ(hint->name, "ToBattle");
    EXPECT_EQ(hint->iconAssetBundle, "Interface002Hangar.prefab");
  }
  PlayTutorial(*client, pilot);
  OpenHangar(*client);
  EXPECT_EQ(client->Next<ResTutorialStart>()->name, "CollectorsButton");
  // No second hint: the next record the client hears is the answer to its ping.
  OpenHangar(*client);
  // The ping gives the client an answer to wait for, so a missing hint shows without a timeout.
  client->Send(ReqPing());
  client->Next<ResPing>();
}

TEST_F(ServerTest, KeepsTheCollectorsHintFromAPilotWhoHasCollectedEvenOnTheServersNextRun) {
  // Set before StartServer, so that the test reads its collection time from the same configuration
  // the server was given.
  config = std::make_shared<GameConfigClass>();
  StartServer();
  Credentials account;
  {
    // The client lives in this block only and is gone before the server is replaced; the account
    // is declared outside because the second run signs in with it.
    auto client = Connect();
    account = NewPilot(*client);
    OpenHangar(*client);
    client->Next<ResTutorialStart>();
    PlayTutorial(*client, account.id);
    OpenHangar(*client);
    EXPECT_EQ(client->Next<ResTutorialStart>()->name, "CollectorsButton");
    DesignEvent(*client, "PointerClick_Collector1");
    client->Next<ResUserSetUserConfig>();
    // The clock moves by exactly the collection time, which is enough for the mining to count as
    // completed.
    clock->Advance(std::chrono::seconds(config->Collectors[0]->CollectionTime));
    DesignEvent(*client, "MiningCompleted");
    client->Next<ResUserSetUserConfig>();
    DesignEvent(*client, "PointerClick_CollectButton");
    EXPECT_EQ(client->Next<ResUserSetUserConfig>()->config->SuppliesCollectedCount, 1);
  }
  StartServer();  // a new server over the same data folder
  auto client = Connect();
  SayHello(*client);
  ASSERT_EQ(SignIn(*client, account), 0);
  TakePushes(*client);
  OpenHangar(*client);
  client->Send(ReqPing());
  client->Next<ResPing>();
}

TEST_F(ServerTest, ComposesABattleOfTwoTeamsStartsItOnTheLastReplyScoresItAndRanksItAtTheEnd) {
  StartServer();
  auto client = Connect();
  const Credentials account = NewPilot(*client);
  const std::string pilot = account.id;
  PlayTutorial(*client, pilot);
  // Drops what was spoken during the lesson, so that the indices checked at the end count from
  // this battle's first line.
  client->spoken.clear();

  DesignEvent(*client, "PointerClick_ToBattle");
  const int32_t goldBefore = client->Next<ResUserSetUserConfig>()->config->Gold;  // energy taken
  EXPECT_EQ(client->Next<ResSceneLoad>()->scene, "Battle");
  DesignEvent(*client, "BattleControllerStart");
  client->Next<ResBattleJoinStart>();
  client->Send(ReqBattleJoin());
  EXPECT_EQ(client->Next<ResBattleJoin>()->playersCount, 10);
  const auto battle = client->Next<ResUserSetBattleConfig>()->battle;
  ASSERT_EQ(battle->battleUsers.size(), 10u);
  EXPECT_EQ(battle->battleUsers[0]->_id, pilot);
  EXPECT_EQ(battle->battleUsers[0]->teamId, 0);
  // The team ids index this array directly, so they have to be 0 or 1.
  int perTeam[2] = {0, 0};
  for (const auto& user : battle->battleUsers) ++perTeam[user->teamId];
  EXPECT_EQ(perTeam[0], 5);
  EXPECT_EQ(perTeam[1], 5);
  const auto assets = client->Next<ResAssetsCreate>();
  ASSERT_EQ(assets->assets.size(), 2u);
  EXPECT_EQ(assets->assets[1]->name, "MapScreen");
  const auto environment = client->Next<ResBattleAddEnvironment>();

  // Each beacon is placed by the client and echoed with the same id and position. The
  // environment's reply is held back until all of them are placed.
  for (const auto& beacon : battle->battleBeacons) {
    ReqBattleAddBeacon place;
    place._id = beacon->_id;
    place.name = beacon->name;
    place.position = Vector3(1, 2, 3);
    client->Send(place);
    const auto echo = client->Next<ResBattleAddBeacon>();
    EXPECT_EQ(echo->_id, beacon->_id);
    EXPECT_EQ(echo->position, Vector3(1, 2, 3));
  }
  ReqBattleAddEnvironmentResult added;
  added.id = environment->id;
  client->Send(added);
  // A set, so that its size of 10 proves the ids distinct. The replies below then go out sorted by
  // id, which need not be the order in which the players were announced.
  std::set<std::string> players;
  for (size_t n = 0; n < battle->battleUsers.size(); ++n) {
    const auto player = client->Next<ResBattleAddPlayer>();
    EXPECT_EQ(player->isAI != 0, player->_id != pilot) << player->_id;
    players.insert(player->_id);
  }
  EXPECT_EQ(players.size(), 10u);
  for (const auto& id : players) {
    ReqBattleAddPlayerResult reply;
    reply._id = id;
    client->Send(reply);
  }
  client->Next<ResScenePlayMusic>();
  EXPECT_EQ(client->Next<ResBattleStart>()->battleTime, battle->BattleType->BattleTime);

  const std::string enemy = battle->battleUsers[5]->_id;
  ReqBattleKillEnemy kill;
  kill.userId = pilot;
  kill.targetId = enemy;
  client->Send(kill);
  EXPECT_EQ(client->Next<ResBattleKillEnemy>()->killcount, 1);
  EXPECT_EQ(client->Next<ResBattleRespawnPlayer>()->_id, enemy);
  const auto scored = client->Next<ResUserSetBattleConfig>()->battle;
  // After a single kill the pilot's points equal one kill's worth, so nothing else has scored yet.
  EXPECT_EQ(scored->GetBattleUserByID(pilot)->BattlePoints, battle->BattleType->KillingEnemyPoints);

  ReqBattlePickWeapon pick;
  pick.userId = pilot;
  pick.type = WeaponType::Laser;
  client->Send(pick);
  EXPECT_EQ(client->Next<ResBattlePickWeapon>()->type, WeaponType::Laser);

  // A second kill in a row is a streak of two.
  kill.targetId = battle->battleUsers[6]->_id;
  client->Send(kill);
  EXPECT_EQ(client->Next<ResBattleKillEnemy>()->killcount, 2);
  client->Next<ResBattleRespawnPlayer>();
  client->Next<ResUserSetBattleConfig>();

  client->Send(ReqBattleEnd());
  const auto ended = client->Next<ResUserSetBattleConfig>()->battle;
  // Ranks count from 1 while the list counts from 0: the entry at 0 has rank 1, the one at 9 has
  // rank 10.
  EXPECT_EQ(ended->GetBattleUserByID(pilot)->Rank, 1);
  for (size_t at = 0; at < ended->battleUsers.size(); ++at)
    EXPECT_EQ(ended->battleUsers[at]->Rank, at + 1) << "the results come best first";
  const auto user = client->Next<ResUserSetUserConfig>()->config;
  EXPECT_EQ(user->CountBattles, 2);
  // Rewards are indexed from 0, so rank 1 is paid from entry 0. The starting gold was read after
  // the click to battle, and only the reward may be added to it.
  EXPECT_EQ(user->Gold, goldBefore + battle->BattleType->RewardsPerRank.at(0)->RewardedGoldsRank);
  EXPECT_EQ(client->Next<ResAssetsCreate>()->assets.at(0)->name, "HighScores");

  // The pilot heard the start, the first kill, the streak and the rank, each a clip of its kind.
  const auto spokenIn = [&](const VoiceOver::MappedVoiceOversWithType& kind, size_t at) {
    // A line that was never spoken counts as a failed check instead of reading past the end of the
    // list.
    if (at >= client->spoken.size()) return false;
    const auto& line = *client->spoken[at];
    return std::find(kind.VoiceOvers.begin(), kind.VoiceOvers.end(), line.trackName) !=
               kind.VoiceOvers.end() &&
           line.priority == VoiceOver::Priority::High;
  };
  ASSERT_EQ(client->spoken.size(), 4u) << client->spoken.back()->trackName;
  EXPECT_TRUE(spokenIn(VoiceOver::ApproachingBattlefield, 0));
  EXPECT_TRUE(spokenIn(VoiceOver::FirstKill, 1));
  EXPECT_EQ(client->spoken[2]->trackName, "DoubleDestructionMale1.mp3");
  EXPECT_TRUE(spokenIn(VoiceOver::YouAreInTheFirstRank, 3));
  // The two kill lines must carry different hash types, although both come from the same kind of
  // event.
  EXPECT_NE(client->spoken[1]->hashType, client->spoken[2]->hashType);
  // The rewards and both battles are the pilot's for good: a new run of the server gives them back.
  client.reset();
  // The client is dropped first, then the server is replaced over the same folder, so the values
  // below can only come from what was stored.
  StartServer();
  client = Connect();
  SayHello(*client);
  ASSERT_EQ(SignIn(*client, account), 0);
  const auto stored = TakePushes(*client);
  EXPECT_EQ(stored->CountBattles, 2);
  EXPECT_EQ(stored->Gold, user->Gold);
  EXPECT_EQ(stored->Trophies, user->Trophies);
  EXPECT_EQ(stored->EnergyCubes, user->EnergyCubes);
}

}  // namespace
}  // namespace nimbrel::server
