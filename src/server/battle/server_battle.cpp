/*
 * Runs a battle as an exchange with one client: the server composes the line-up, keeps the points
 * and answers what the client reports. StartBattle puts a ServerBattle in the session and loads a
 * scene; after that the scene's design event, the join request, the environment's result and the
 * players' results each release the next step, until StartWhenAllJoined starts play. Shot, Kill,
 * Capture and Pick do nothing once the battle is gone or ended. End ranks, rewards and stores, and
 * the continue click then drops the battle and reopens the hangar. A tutorial skips the scores and
 * goes to the hangar directly.
 */
#include "server/battle/server_battle.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/config/game_config.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "server/battle/battle_recording.h"
#include "server/handler_table.h"
#include "server/pilot_names.h"
#include "server/pilot_record.h"
#include "server/server_log.h"
#include "server/server_session.h"

namespace nimbrel::server {

namespace {
constexpr const char* kBattleScene = "Battle";
// Compared exactly with the design event names in AddBattleHandlers; under another name the join
// would not be started.
constexpr const char* kBattleStarted = "BattleControllerStart";
constexpr const char* kTutorialScene = "BattleTutorial";
constexpr const char* kTutorialStarted = "BattleTutorialControllerStart";
// The lesson's enemies: few, and as weak as the pilots come.
constexpr int kTutorialEnemies = 3;
constexpr float kTutorialAILevel = 0.0f;
constexpr const char* kContinue = "PointerClick_HighScoresContinue";
constexpr const char* kBattleMusic = "MusicBattle1.mp3";
constexpr int kTeams = 2;
constexpr int kSkies = 19;
constexpr int kAvatars = 41;
constexpr int kSpaceships = 8;
constexpr int kWeaponTypes = 7;
// The two places in every arena that are clear of obstacles; the teams gather around them.
constexpr Vector3 kTeamCentres[kTeams] = {{0.0f, 30.0f, -80.0f}, {0.0f, 0.0f, 0.0f}};
constexpr float kWingSpacing = 6.0f;
const char* const kEnvironments[] = {"EnvironmentStation.prefab", "EnvironmentAsteroids.prefab"};

Logger& Log() {
  static Logger log = ServerLogger("Battle");
  return log;
}

// Each thread has its own generator, seeded on first use, so rolls need no lock.
std::mt19937& Dice() {
  thread_local std::mt19937 dice{std::random_device{}()};
  return dice;
}

// The lower bound can come up and the upper cannot: Roll(0, 7) gives 0 to 6. The upper must be
// larger than the lower, or the distribution's range is invalid.
int Roll(int from, int below) {
  return std::uniform_int_distribution<int>(from, below - 1)(Dice());
}

const GameConfigClass& Config(ServerSession& session) {
  return *session.Context().config;
}

std::shared_ptr<BattleType> TypeOf(const ServerBattle& battle) {
  return battle.config->BattleType;
}

// The handler is looked up at each call and may be empty; the battle then runs on without
// announcements.
void Announce(ServerSession& session, const std::string& moment, const std::string& userId) {
  if (const auto& announce = session.Context().handlers.announce) announce(session, moment, userId);
}

// Sends the whole configuration, not just what changed, so it must come after the changes it is to
// show. The session must still hold its battle.
void SendScores(ServerSession& session) {
  auto scores = std::make_shared<ResUserSetBattleConfig>();
  scores->battle = session.battle->config;
  session.Send(scores);
}

// A total below zero is raised to zero unless the battle type allows negatives: 10 points with -25
// added gives 0, or -15 where they are allowed.
void AddPoints(const ServerBattle& battle, BattleUser& user, int32_t points) {
  const int32_t total = user.BattlePoints + points;
  user.BattlePoints = total >= 0 || TypeOf(battle)->CanHaveNegativePoints ? total : 0;
}

// Builds the line-up, beacons and weapons. It reads the tutorial flag from the session's battle,
// so StartBattle must set that flag before calling it. The pilot is the first user of team 0, and
// everyone else is an AI.
std::shared_ptr<BattleConfig> Compose(ServerSession& session) {
  const GameConfigClass& config = Config(session);
  const auto& pilot = session.pilot;
  auto battle = std::make_shared<BattleConfig>();
  // The battle gets its own copy of the type, apart from the configuration that the context holds.
  battle->BattleType = std::make_shared<BattleType>(*config.ClassicBattle);
  const int perTeam = config.Team && config.Team->PlayersPerTeam > 0 ? config.Team->PlayersPerTeam : 5;
  const bool tutorial = session.battle && session.battle->tutorial;
  // Starts with the pilot's own name, so the check given to PilotNames::Pick reports it as taken,
  // along with each AI name added later.
  std::vector<std::string> names{pilot.username};
  for (int team = 0; team < kTeams; ++team) {
    const int teamSize = !tutorial ? perTeam : team == 0 ? 1 : kTutorialEnemies;
    for (int slot = 0; slot < teamSize; ++slot) {
      auto user = std::make_shared<BattleUser>();
      const bool human = team == 0 && slot == 0;
      user->teamId = team;
      user->IsAI = !human;
      // Outside the tutorial the AIs of both teams fly at the pilot's stored level, which End
      // raises or lowers after each battle.
      user->AILevel = tutorial && !human ? kTutorialAILevel : pilot.user->AIlevel;
      if (human) {
        user->_id = pilot.accountId;
        user->Username = pilot.username;
        user->SpaceshipIndex = pilot.user->SelectedSpaceshipIndex;
        user->WeaponIndex = pilot.user->SelectedWeaponIndex;
      } else {
        // Numbers stay distinct across the teams. With five a side, team 0 has AI1 to AI4 beside
        // the pilot and team 1 has AI5 to AI9; the tutorial's three enemies are AI5 to AI7, as the
        // factor is still perTeam.
        user->_id = "AI" + std::to_string(team * perTeam + slot);
        user->Username = PilotNames::Pick([&](const std::string& name) {
          return std::find(names.begin(), names.end(), name) != names.end();
        });
        names.push_back(user->Username);
        // The bound is the number of configured ships, held between 1 and kSpaceships: 3 ships
        // roll 0 to 2, 12 roll 0 to 7, and an empty container still leaves the valid roll 0.
        user->SpaceshipIndex = Roll(
            0, std::min<int>(kSpaceships, std::max(1, static_cast<int>(config.SpaceshipsContainer.size()))));
        user->WeaponIndex = Roll(0, kWeaponTypes);
      }
      user->AvatarIndex = static_cast<uint16_t>(Roll(0, kAvatars));
      battle->battleUsers.push_back(user);
    }
  }
  for (uint16_t i = 0; i < battle->BattleType->BeaconCount; ++i) {
    auto beacon = std::make_shared<BeaconClass>();
    beacon->_id = i;
    // Names run from A to Z and then start again, so the beacon with id 26 is A once more; the id
    // is what tells beacons apart.
    beacon->name = std::string(1, static_cast<char>('A' + i % 26));
    battle->battleBeacons.push_back(beacon);
  }
  for (uint16_t i = 0; i < battle->BattleType->PickableWeaponCount; ++i) {
    auto weapon = std::make_shared<PickableWeaponClass>();
    weapon->_id = i;
    // Types are dealt in turn, not rolled: ten weapons get types 0 to 6 and then 0 to 2.
    weapon->type = static_cast<WeaponType>(i % kWeaponTypes);
    battle->pickableWeapons.push_back(weapon);
  }
  return battle;
}

std::shared_ptr<ResAssetCreate> Asset(std::string name, std::string type, std::string bundle,
                                      std::string asset) {
  auto create = std::make_shared<ResAssetCreate>();
  create->name = std::move(name);
  create->type = std::move(type);
  create->assetBundle = std::move(bundle);
  create->asset = std::move(asset);
  return create;
}

void StartWhenAllJoined(ServerSession& session) {
  ServerBattle& battle = *session.battle;
  // Counts down one reply per player: with ten players, nine replies return here and the tenth
  // brings the count to 0 and goes on. A further reply finds 0, skips the decrement and is stopped
  // by the started flag, so the music and the start are sent once.
  if (battle.playersToAnswer > 0 && --battle.playersToAnswer > 0) return;
  if (battle.started) return;
  battle.started = true;
  auto music = std::make_shared<ResScenePlayMusic>();
  music->asset = kBattleMusic;
  music->loop = 1;
  session.Send(music);
  auto start = std::make_shared<ResBattleStart>();
  start->battleTime = TypeOf(battle)->BattleTime;
  session.Send(start);
  Announce(session, "BattleStart", session.pilot.accountId);
}

void AddPlayers(ServerSession& session) {
  ServerBattle& battle = *session.battle;
  const GameConfigClass& config = Config(session);
  const int minDelay = config.Team ? config.Team->MinJoinDelay : 1;
  // The maximum is raised to the minimum if it is lower, so the roll below has a valid range: a
  // minimum of 4 with a maximum of 2 gives 4 each time.
  const int maxDelay = config.Team ? std::max(config.Team->MaxJoinDelay, minDelay) : 3;
  // Set before the first player is sent, so that replies are counted against the full number and
  // not a partial one.
  battle.playersToAnswer = battle.config->battleUsers.size();
  int slot[kTeams] = {0, 0};
  for (const auto& user : battle.config->battleUsers) {
    const int team = std::clamp(user->teamId, 0, kTeams - 1);
    auto player = std::make_shared<ResBattleAddPlayer>();
    player->_id = user->_id;
    player->playerName = user->Username;
    // The index runs on across both teams: with five a side the first enemy gets 5 + 0. It must be
    // read before the next statement advances the slot, or numbering would begin at 1.
    player->playerIndex = static_cast<uint16_t>(slot[0] + slot[1]);
    // Five ships stand at -12, -6, 0, 6 and 12 around their team's centre. Smaller teams fill the
    // same places from -12 on, so the tutorial's enemies stand at -12, -6 and 0.
    const float offset = (static_cast<float>(slot[team]++) - 2.0f) * kWingSpacing;
    player->position = kTeamCentres[team] + Vector3(offset, 0.0f, 0.0f);
    // Each team faces the other.
    player->rotation = Vector3(0.0f, team == 0 ? 0.0f : 180.0f, 0.0f);
    player->selectedSpaceship = static_cast<uint16_t>(user->SpaceshipIndex);
    player->selectedWeapon = static_cast<uint16_t>(user->WeaponIndex);
    player->teamId = user->teamId;
    player->isAI = user->IsAI ? 1 : 0;
    player->aiLevel = user->AILevel;
    // The pilot joins without delay. The 1 is added because Roll leaves out its upper bound:
    // delays of 1 to 3 need Roll(1, 4).
    player->JoinDelay = static_cast<uint16_t>(user->IsAI ? Roll(minDelay, maxDelay + 1) : 0);
    player->AvatarIndex = user->AvatarIndex;
    session.Send(player);
    // One wait is registered for each player sent, which matches the count in playersToAnswer.
    session.Await<ReqBattleAddPlayerResult>(
        "", [](ServerSession& s, const ReqBattleAddPlayerResult&) { StartWhenAllJoined(s); });
  }
}

void Join(ServerSession& session, const ReqBattleJoin&) {
  if (!session.battle) return;
  auto joined = std::make_shared<ResBattleJoin>();
  joined->playersCount = static_cast<uint16_t>(session.battle->config->battleUsers.size());
  session.Send(joined);
  SendScores(session);
  auto assets = std::make_shared<ResAssetsCreate>();
  assets->id = "BattleAssets";
  // Skies are numbered from 1 and padded to two digits: a roll of 7 names MSS_01_07.mat and a roll
  // of 12 names MSS_01_12.mat.
  const int sky = Roll(1, kSkies + 1);
  assets->assets.push_back(
      Asset("Sky", "SkyBox", "Skyboxes.mat",
            "MSS_01_" + std::string(sky < 10 ? "0" : "") + std::to_string(sky) + ".mat"));
  if (session.battle->tutorial) {
    // The lesson has no pre-battle map; its pop-ups explain the battle instead.
    assets->assets.push_back(
        Asset("PopUpTutorial", "GameObject", "Interface002Hangar.prefab", "PopUpTutorial.prefab"));
  } else {
    assets->assets.push_back(
        Asset("MapScreen", "GameObject", "Interface005Map.prefab", "Interface005Map.prefab"));
  }
  session.Send(assets);
  auto environment = std::make_shared<ResBattleAddEnvironment>();
  environment->assetBundle = kEnvironments[Roll(0, 2)];
  environment->asset = environment->assetBundle;
  environment->id = "BattleEnvironment";
  session.Send(environment);
  // No player is added until the client has answered for this environment, which it names by the
  // id set above.
  session.Await<ReqBattleAddEnvironmentResult>(
      environment->id, [](ServerSession& s, const ReqBattleAddEnvironmentResult&) { AddPlayers(s); });
}

// The shot is echoed with the health the client reported, even if a user in it is unknown. Points
// change only when shooter and target are two different users of this battle.
void Shot(ServerSession& session, const ReqBattlePlayerShot& shot) {
  if (!session.battle || session.battle->ended) return;
  ServerBattle& battle = *session.battle;
  auto echo = std::make_shared<ResBattlePlayerShot>();
  echo->userId = shot.userId;
  echo->targetId = shot.targetId;
  echo->health = shot.health;
  session.Send(echo);
  const uint16_t points = TypeOf(battle)->HitEnemeyPoints;
  BattleUser* shooter = battle.User(shot.userId);
  BattleUser* target = battle.User(shot.targetId);
  if (!shooter || !target || shooter == target) return;
  Announce(session, "UnderAttack", target->_id);
  // A battle type that gives nothing for a hit takes nothing from the target either, and no scores
  // are sent.
  if (points == 0) return;
  AddPoints(battle, *shooter, points);
  AddPoints(battle, *target, -static_cast<int32_t>(TypeOf(battle)->HitLostPoints));
  SendScores(session);
}

void Kill(ServerSession& session, const ReqBattleKillEnemy& kill) {
  if (!session.battle || session.battle->ended) return;
  ServerBattle& battle = *session.battle;
  BattleUser* killer = battle.User(kill.userId);
  BattleUser* target = battle.User(kill.targetId);
  if (!target) return;
  const auto type = TypeOf(battle);
  if (killer && killer != target) {
    ++killer->KillingEnemiesCount;
    ++killer->KillingStreakCount;
    // The streak has already been raised, so it is at least 1 and the first kill earns no extra.
    // With 100 a kill and 50 extra, kills in a row earn 100, 150 and 200.
    AddPoints(battle, *killer,
              type->KillingEnemyPoints + type->KillStreaksExtraPoints * (killer->KillingStreakCount - 1));
    // The streak record goes out for the pilot's own kills only; an AI's streak just counts
    // towards its points.
    if (killer->_id == session.pilot.accountId) {
      auto streak = std::make_shared<ResBattleKillEnemy>();
      streak->killcount = killer->KillingStreakCount;
      session.Send(streak);
    }
    // The battle's first kill is FirstBlood whichever team makes it, so the flag is cleared only
    // after this choice. Later kills are KillStreak from the second in a row.
    Announce(session,
             battle.firstBlood                 ? "FirstBlood"
             : killer->KillingStreakCount >= 2 ? "KillStreak"
                                               : "Kill",
             killer->_id);
    battle.firstBlood = false;
  }
  // This part also runs when the killer is unknown or is the target itself: the ship loses its
  // streak and the respawn points, and comes back after the delay.
  target->KillingStreakCount = 0;
  ++target->RevivesCount;
  AddPoints(battle, *target, -static_cast<int32_t>(type->ReSpawnLosePoints));
  auto respawn = std::make_shared<ResBattleRespawnPlayer>();
  respawn->_id = target->_id;
  respawn->RespawnDelay = type->ReSpawnTime;
  session.Send(respawn);
  SendScores(session);
}

void Capture(ServerSession& session, const ReqBattleControlBeacon& capture) {
  if (!session.battle || session.battle->ended) return;
  ServerBattle& battle = *session.battle;
  BattleUser* user = battle.User(capture.userId);
  if (!user) return;
  for (const auto& beacon : battle.config->battleBeacons) {
    if (beacon->_id != capture.beaconId) continue;
    // Must be worked out before the next line overwrites the owner. A beacon counts as lost when
    // it passes from team 0, the pilot's, to the other team; any other capture is announced as
    // controlled.
    const bool lost = beacon->TeamID == 0 && user->teamId != 0;
    beacon->TeamID = user->teamId;
    beacon->PlayerID = user->_id;
    Announce(session, lost ? "BeaconLost" : "BeaconControlled", user->_id);
  }
  ++user->ControllingBeaconsCount;
  AddPoints(battle, *user, TypeOf(battle)->ControlBeaconPoints);
  SendScores(session);
}

// Answers with the same user and weapon type and changes nothing in the battle; a user who is not
// in the battle gets no answer.
void Pick(ServerSession& session, const ReqBattlePickWeapon& pick) {
  if (!session.battle || session.battle->ended || !session.battle->User(pick.userId)) return;
  auto picked = std::make_shared<ResBattlePickWeapon>();
  picked->userId = pick.userId;
  picked->type = pick.type;
  session.Send(picked);
}

// The lesson gives no rewards and no scores: the pilot goes straight back to the hangar with the
// ship ready for the first real battle.
void EndTutorial(ServerSession& session) {
  UserConfigClass& user = *session.pilot.user;
  // StartBattle chooses the tutorial while this count is 0, so raising it makes the next battle an
  // ordinary one.
  ++user.CountBattles;
  const auto ship = static_cast<size_t>(user.SelectedSpaceshipIndex);
  if (ship < user.SpaceshipLastUsed.size()) user.SpaceshipLastUsed[ship] = 0;
  // Dropping the battle before the push also ends its recording, since the listener's weak pointer
  // then has nothing to lock.
  session.battle.reset();
  StoreAndPushUser(session, [](ServerSession& s) {
    if (const auto& enter = s.Context().handlers.enterHangar) enter(s);
  });
}

void End(ServerSession& session, const ReqBattleEnd&) {
  if (!session.battle || session.battle->ended) return;
  if (session.battle->tutorial) {
    EndTutorial(session);
    return;
  }
  ServerBattle& battle = *session.battle;
  // Set before anything is given out, so a repeated end request returns at the top and rewards are
  // added once.
  battle.ended = true;
  std::vector<BattleUser*> ranked;
  for (const auto& user : battle.config->battleUsers) ranked.push_back(user.get());
  // The sort is stable, so equal points keep the line-up's order: the pilot, listed first, ranks
  // above an AI with the same total. Only these pointers move here; the users themselves are
  // reordered once they have ranks.
  std::stable_sort(ranked.begin(), ranked.end(), [](const BattleUser* a, const BattleUser* b) {
    return a->BattlePoints > b->BattlePoints;
  });
  const auto& rewards = TypeOf(battle)->RewardsPerRank;
  UserConfigClass& user = *session.pilot.user;
  for (size_t at = 0; at < ranked.size(); ++at) {
    BattleUser& entry = *ranked[at];
    entry.Rank = static_cast<uint16_t>(at + 1);
    // Ranks past the end of the table, or with an empty entry in it, get no reward but keep their
    // rank.
    if (at >= rewards.size() || !rewards[at]) continue;
    entry.GoldCount = rewards[at]->RewardedGoldsRank;
    entry.EnergyCubesCount = rewards[at]->RewardedEnergyCubesRank;
    entry.TrophyCount = rewards[at]->RewardedTrophiesRank;
    if (entry._id != session.pilot.accountId) continue;
    user.Gold += entry.GoldCount;
    user.EnergyCubes += entry.EnergyCubesCount;
    // A rank may cost trophies, but the pilot's total stops at zero: 3 trophies with -5 added
    // leaves 0.
    user.Trophies = std::max(0, user.Trophies + entry.TrophyCount);
  }
  // The results screen lists each team in the order of the users it is sent: best first.
  std::stable_sort(battle.config->battleUsers.begin(), battle.config->battleUsers.end(),
                   [](const auto& a, const auto& b) { return a->Rank < b->Rank; });
  // The AI grows stronger after a win for the pilot's team and weaker after a loss.
  int32_t points[kTeams] = {0, 0};
  for (const auto& entry : battle.config->battleUsers)
    points[std::clamp(entry->teamId, 0, kTeams - 1)] += entry->BattlePoints;
  const GameConfigClass& config = Config(session);
  const float step = config.AdaptiveDifficulty ? config.AdaptiveDifficulty->AIDifficultyChange : 0.05f;
  // A tie counts as a win for the pilot's team, both for the difficulty and for the announcement.
  const bool won = points[0] >= points[1];
  // The level stays between 0 and 1: with a step of 0.05, a win at 0.98 gives 1 and a loss at 0.02
  // gives 0.
  user.AIlevel = std::clamp(user.AIlevel + (won ? step : -step), 0.0f, 1.0f);
  ++user.CountBattles;
  Announce(session, won ? "BattleWon" : "BattleLost", session.pilot.accountId);
  // Comes after ranking and sorting, so the client receives final ranks in display order. The
  // battle itself stays in the session until the continue click.
  SendScores(session);
  // The rewards are stored before the scores are shown: a pilot who quits on the scores keeps them.
  StoreAndPushUser(session, [](ServerSession& s) {
    auto scores = std::make_shared<ResAssetsCreate>();
    scores->id = "HighScores";
    scores->assets.push_back(
        Asset("HighScores", "GameObject", "Interface007HighScores.prefab", "Interface007HighScores.prefab"));
    s.Send(scores);
  });
}
}  // namespace

// Gives null for an unknown id, which callers must check. The user belongs to the configuration,
// so the pointer must not be kept beyond it.
BattleUser* ServerBattle::User(const std::string& id) const {
  for (const auto& user : config->battleUsers)
    if (user->_id == id) return user.get();
  return nullptr;
}

namespace {

/// Loads the battle scene for the session's pilot; the rest follows the client's replies. The battle
/// is recorded from here until it is over.
void StartBattle(ServerSession& session, BattleRecordings& recordings) {
  session.battle = std::make_shared<ServerBattle>();
  // The order matters: Compose looks for this flag in the session's battle to size the teams and
  // set the AI level.
  session.battle->tutorial = session.pilot.user->CountBattles == 0;
  session.battle->config = Compose(session);
  auto recording = std::make_shared<BattleRecording>(session.sessionId, session.pilot.accountId);
  session.battle->recording = recording;
  // The store holds its own share of the recording, so it can be replayed after the battle is
  // dropped.
  recordings.Keep(recording);
  // A strong pointer in the listener would keep the battle alive after the session drops it, and
  // recording would go on into the hangar.
  std::weak_ptr<ServerBattle> running = session.battle;
  session.listener = [running](const MessageBase& record, bool fromClient) {
    const auto battle = running.lock();
    if (!battle) return;
    if (fromClient) {
      battle->recording->Heard(record);
    } else {
      battle->recording->Sent(record);
    }
  };
  auto load = std::make_shared<ResSceneLoad>();
  load->scene = session.battle->tutorial ? kTutorialScene : kBattleScene;
  session.Send(load);
  Log().i("Battle for ", session.pilot.username);
}

// A pilot plays again only a battle of their own.
void SendRecording(ServerSession& session, const BattleRecordings& recordings,
                   const ReqUserSessionDetails& request) {
  // An unknown session and another pilot's battle are treated alike: a warning in the log and no
  // answer to the client.
  const auto recording = recordings.Find(request.sessionId);
  if (!recording || recording->AccountId() != session.pilot.accountId) {
    Log().w("No recorded battle of session ", request.sessionId, " for ", session.pilot.username);
    return;
  }
  // The client reads no record larger than its receive buffer, which is this large.
  const auto largest = static_cast<size_t>(std::max(0, session.Context().connection->MaxMessageSize));
  // The replay begins a moment after the request, so that its first records are not all due at once.
  // The request was stamped on one of the client's frames, and the recorded records on frames of the
  // recorded session: half a frame more puts every record between two frames of the replay, so that
  // each frame takes one step of every course, not none or two as times that round either way would.
  constexpr float kLead = 0.5f + 0.5f / 60.0f;
  auto details = std::make_shared<ResUserSessionDetails>();
  // A request without a time carries a negative one and counts as 0. A request at 12.0 puts the
  // first record at about 12.508.
  details->sessionData = recording->SessionData(std::max(0.0f, request.time) + kLead, largest);
  if (details->sessionData.empty()) {
    Log().w("The recorded battle of session ", request.sessionId, " is too large to send");
    return;
  }
  Log().i("Sending the recorded battle of session ", request.sessionId, " to ", session.pilot.username);
  session.Send(details);
}

}  // namespace

void AddBattleHandlers(HandlerTable& table) {
  using Access = HandlerTable::Access;
  // Shared by the two handlers that capture it, so a battle recorded by one can be found by the
  // other, and it lives as long as they do.
  auto recordings = std::make_shared<BattleRecordings>();
  table.startBattle = [recordings](ServerSession& session) { StartBattle(session, *recordings); };
  table.On<ReqUserSessionDetails>(Access::SignedIn,
                                  [recordings](ServerSession& session, const ReqUserSessionDetails& request) {
                                    SendRecording(session, *recordings, request);
                                  });
  // The hangar checks energy and preparation before it calls startBattle; the battle follows its scene.
  table.OnDesignEvent([](ServerSession& session, const std::string& name) {
    // Each scene's event is answered only if the session's battle is of the same kind; the
    // tutorial scene is also sent its own start record before the join.
    if (name == kBattleStarted) {
      if (session.battle && !session.battle->tutorial) session.Send(std::make_shared<ResBattleJoinStart>());
    } else if (name == kTutorialStarted) {
      if (!session.battle || !session.battle->tutorial) return;
      session.Send(std::make_shared<ResTutorialBattleStart>());
      session.Send(std::make_shared<ResBattleJoinStart>());
    } else if (name == kContinue) {
      // Only a battle that End has finished can be left this way; a click at any other time is
      // ignored. The battle is dropped before the hangar opens, which also stops the recording.
      if (!session.battle || !session.battle->ended) return;
      session.battle.reset();
      if (const auto& enter = session.Context().handlers.enterHangar) enter(session);
    }
  });
  table.On<ReqBattleJoin>(Access::SignedIn, &Join);
  // The client chooses where a beacon stands; the place is sent back to it and not written into
  // the battle's configuration.
  table.On<ReqBattleAddBeacon>(Access::SignedIn, [](ServerSession& session, const ReqBattleAddBeacon& place) {
    if (!session.battle) return;
    auto beacon = std::make_shared<ResBattleAddBeacon>();
    beacon->_id = place._id;
    beacon->position = place.position;
    beacon->name = place.name;
    session.Send(beacon);
  });
  table.On<ReqBattleAddPickableWeapon>(Access::SignedIn,
                                       [](ServerSession& session, const ReqBattleAddPickableWeapon& place) {
                                         if (!session.battle) return;
                                         auto weapon = std::make_shared<ResBattleAddPickableWeapon>();
                                         weapon->_id = place._id;
                                         weapon->position = place.position;
                                         weapon->type = place.type;
                                         session.Send(weapon);
                                       });
  table.On<ReqBattlePlayerShot>(Access::SignedIn, &Shot);
  table.On<ReqBattleKillEnemy>(Access::SignedIn, &Kill);
  table.On<ReqBattleControlBeacon>(Access::SignedIn, &Capture);
  table.On<ReqBattlePickWeapon>(Access::SignedIn, &Pick);
  table.On<ReqBattleEnd>(Access::SignedIn, &End);
  // The ships' control records are taken and not kept: the client flies every ship itself.
  table.On<ReqBattlePlayerControl>(Access::SignedIn, [](ServerSession&, const ReqBattlePlayerControl&) {});
}

}  // namespace nimbrel::server
