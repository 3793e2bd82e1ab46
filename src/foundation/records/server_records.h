#pragma once
// The records the server sends to the client. The transport decodes them and the router offers each
// to its handlers; the records carry data only. Field order is wire order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/battle_config.h"
#include "foundation/config/game_config.h"
#include "foundation/config/session_config.h"
#include "foundation/log/log_config.h"
#include "foundation/math/vector.h"
#include "foundation/records/enums.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

// Sign-in, configuration and session.

/// The server's greeting. No handler takes it.
struct ResHello : Message<ResHello, MsgType::ResHello> {
  uint16_t version = 0;
  uint16_t minVersion = 0;
  std::string buildNumber;
  std::string userMessage;
  std::string SessionId;
  NIMBREL_FIELDS(version, minVersion, buildNumber, userMessage, SessionId)
};

/// Asks for a screenshot.
struct ResUserTakeScreenShot : Message<ResUserTakeScreenShot, MsgType::ResUserTakeScreenShot> {};

/// Asks for a `ReqUserWatchdog`.
struct ResUserWatchdog : Message<ResUserWatchdog, MsgType::ResUserWatchdog> {};

/// The answer to `ReqPing`.
struct ResPing : Message<ResPing, MsgType::ResPing> {};

/// Opens sign-in and gives the session id that every UDP datagram carries.
struct ResUserStartSignIn : Message<ResUserStartSignIn, MsgType::ResUserStartSignIn> {
  std::string SessionId;
  NIMBREL_FIELDS(SessionId)
};

/// A newly registered account.
struct ResUserRegister : Message<ResUserRegister, MsgType::ResUserRegister> {
  std::string _id;
  std::string password;
  std::string email;
  NIMBREL_FIELDS(_id, password, email)
};

/// The outcome of sign-in: 0 when it succeeded; otherwise the client registers anew.
struct ResUserSignIn : Message<ResUserSignIn, MsgType::ResUserSignIn> {
  uint16_t responseCode = 0;
  NIMBREL_FIELDS(responseCode)
};

/// The whole game configuration, replacing the one the client holds.
struct ResUserSetGameConfig : Message<ResUserSetGameConfig, MsgType::ResUserSetGameConfig> {
  std::shared_ptr<GameConfigClass> config;
  NIMBREL_FIELDS(config)
};

/// The whole user record, replacing the one the client holds.
struct ResUserSetUserConfig : Message<ResUserSetUserConfig, MsgType::ResUserSetUserConfig> {
  std::shared_ptr<UserConfigClass> config;
  NIMBREL_FIELDS(config)
};

/// The battle's users, teams and scores, replacing the ones the client holds.
struct ResUserSetBattleConfig : Message<ResUserSetBattleConfig, MsgType::ResUserSetBattleConfig> {
  std::shared_ptr<BattleConfig> battle;
  NIMBREL_FIELDS(battle)
};

/// Asks for the user name typed in the name field.
struct ResUserSetUsernameStart : Message<ResUserSetUsernameStart, MsgType::ResUserSetUsernameStart> {};

/// The server's verdict on a user name, with the message shown under the name field.
struct ResUserSetUsernameResult : ResultOf<ResUserSetUsernameResult, MsgType::ResUserSetUsernameResult> {
  std::string result;
  NIMBREL_FIELDS(result)
};

/// A recorded session to replay: a serialized array of byte arrays, each one encoded record.
struct ResUserSessionDetails : Message<ResUserSessionDetails, MsgType::ResUserSessionDetails> {
  ByteArray sessionData;
  NIMBREL_FIELDS(sessionData)
};

/// Asks the client to restart.
struct ResUserRestartGame : Message<ResUserRestartGame, MsgType::ResUserRestartGame> {};

/// A log line of the server's. No handler takes it.
struct ResLog : Message<ResLog, MsgType::ResLog> {
  LogLevel logLevel = LogLevel::TRACE;
  std::string sessionID;
  std::string msg;
  NIMBREL_FIELDS(logLevel, sessionID, msg)
};

// Asset and scene commands.

/// Bundles to download and cache; a non-zero `useLoader` shows the loading screen.
struct ResAssetsCache : Message<ResAssetsCache, MsgType::ResAssetsCache> {
  std::vector<std::string> assets;
  std::string id;
  uint16_t useLoader = 0;
  NIMBREL_FIELDS(assets, id, useLoader)
};

/// Assets to load; a non-zero `useLoader` shows the loading screen.
struct ResAssetsLoad : Message<ResAssetsLoad, MsgType::ResAssetsLoad> {
  std::vector<std::string> assets;
  std::string id;
  uint16_t useLoader = 0;
  NIMBREL_FIELDS(assets, id, useLoader)
};

/// One object to create from a bundle's asset. An empty name means the asset's name.
struct ResAssetCreate : Message<ResAssetCreate, MsgType::ResAssetCreate> {
  std::string name;
  std::string type;  // "SkyBox", "Spaceship" or "GameObject"
  std::string assetBundle;
  std::string asset;
  std::string tag;
  Vector3 position{0.0f};
  Vector3 rotation{0.0f};
  bool isActive = true;
  std::vector<std::string> inActiveChild;  // child objects to deactivate
  std::vector<std::string> disabledChild;  // child objects to disable
  NIMBREL_FIELDS(name, type, assetBundle, asset, tag, position, rotation, isActive, inActiveChild,
                 disabledChild)
};

/// Objects to create, answered with the id.
struct ResAssetsCreate : Message<ResAssetsCreate, MsgType::ResAssetsCreate> {
  std::string id;
  std::vector<std::shared_ptr<ResAssetCreate>> assets;
  NIMBREL_FIELDS(id, assets)
};

/// One object to show or hide; a non-zero `active` shows it.
struct ResAssetSetActive : Message<ResAssetSetActive, MsgType::ResAssetSetActive> {
  std::string name;
  uint16_t active = 0;
  NIMBREL_FIELDS(name, active)
};

/// Objects to show or hide, answered with the id.
struct ResAssetsSetActive : Message<ResAssetsSetActive, MsgType::ResAssetsSetActive> {
  std::string id;
  std::vector<std::shared_ptr<ResAssetSetActive>> assets;
  NIMBREL_FIELDS(id, assets)
};

/// One object to enable or disable.
struct ResAssetEnable : Message<ResAssetEnable, MsgType::ResAssetEnable> {
  std::string name;
  bool enabled = true;
  NIMBREL_FIELDS(name, enabled)
};

/// Objects to enable or disable, answered with the id.
struct ResAssetsEnable : Message<ResAssetsEnable, MsgType::ResAssetsEnable> {
  std::string id;
  std::vector<std::shared_ptr<ResAssetEnable>> assets;
  NIMBREL_FIELDS(id, assets)
};

/// The bundles to keep loaded; the others are unloaded.
struct ResAssetBundleOnlyKeep : Message<ResAssetBundleOnlyKeep, MsgType::ResAssetBundleOnlyKeep> {
  std::vector<std::string> assets;
  NIMBREL_FIELDS(assets)
};

/// The bundles to unload.
struct ResAssetBundleUnload : Message<ResAssetBundleUnload, MsgType::ResAssetBundleUnload> {
  std::vector<std::string> assets;
  NIMBREL_FIELDS(assets)
};

/// The button to highlight.
struct ResAssetHighlight : Message<ResAssetHighlight, MsgType::ResAssetHighlight> {
  std::string name;
  NIMBREL_FIELDS(name)
};

/// Asks whether to finish the ship's preparation with energy cubes; `serverTime` is in seconds.
struct ResAssetShowConfirm : Message<ResAssetShowConfirm, MsgType::ResAssetShowConfirm> {
  int32_t serverTime = 0;
  NIMBREL_FIELDS(serverTime)
};

/// Renames an object.
struct ResAssetRename : Message<ResAssetRename, MsgType::ResAssetRename> {
  std::string name;
  std::string newName;
  NIMBREL_FIELDS(name, newName)
};

/// The scene to load.
struct ResSceneLoad : Message<ResSceneLoad, MsgType::ResSceneLoad> {
  std::string scene;
  NIMBREL_FIELDS(scene)
};

/// A scene to unload. No handler takes it.
struct ResSceneUnload : Message<ResSceneUnload, MsgType::ResSceneUnload> {
  std::string scene;
  NIMBREL_FIELDS(scene)
};

/// Starts the hangar's entrance camera.
struct ResSceneHangarStartCameraAnimation
    : Message<ResSceneHangarStartCameraAnimation, MsgType::ResSceneHangarStartCameraAnimation> {};

/// One music track to play.
struct ResScenePlayMusic : Message<ResScenePlayMusic, MsgType::ResScenePlayMusic> {
  std::string asset;
  uint16_t loop = 0;
  NIMBREL_FIELDS(asset, loop)
};

/// Music tracks to play in shuffled order.
struct ResSceneShuffleMusic : Message<ResSceneShuffleMusic, MsgType::ResSceneShuffleMusic> {
  std::vector<std::string> tracksNames;
  uint16_t loop = 0;
  NIMBREL_FIELDS(tracksNames, loop)
};

/// A spoken announcement to queue; the two numbers identify the announcement and its kind.
struct ResVoiceOverQueue : Message<ResVoiceOverQueue, MsgType::ResVoiceOverQueue> {
  int32_t hashID = 0;
  int32_t hashType = 0;
  std::string trackName;
  VoiceOver::Priority priority = VoiceOver::Priority::High;
  bool enablePitchChange = false;
  NIMBREL_FIELDS(hashID, hashType, trackName, priority, enablePitchChange)
};

/// Asks for the settings.
struct ResSettingsSaveStart : Message<ResSettingsSaveStart, MsgType::ResSettingsSaveStart> {};

/// One encoded record for the self-test to run.
struct ResTestRunMessage : Message<ResTestRunMessage, MsgType::ResTestRunMessage> {
  ByteArray msgData;
  NIMBREL_FIELDS(msgData)
};

/// Ends the self-test run.
struct ResTestRunCloseGame : Message<ResTestRunCloseGame, MsgType::ResTestRunCloseGame> {};

/// Part of the protocol about collectors. No handler takes it.
struct ResCollectorRefresh : Message<ResCollectorRefresh, MsgType::ResCollectorRefresh> {};

// Battle and tutorial.

/// Opens a battle; the client clears the registry and answers `ReqBattleJoin`.
struct ResBattleJoinStart : Message<ResBattleJoinStart, MsgType::ResBattleJoinStart> {};

/// The outcome of joining.
struct ResBattleJoin : Message<ResBattleJoin, MsgType::ResBattleJoin> {
  uint16_t responseCode = 0;
  uint16_t playersCount = 0;
  NIMBREL_FIELDS(responseCode, playersCount)
};

/// The arena to load, answered with the id.
struct ResBattleAddEnvironment : Message<ResBattleAddEnvironment, MsgType::ResBattleAddEnvironment> {
  std::string asset;
  std::string assetBundle;
  std::string id;
  NIMBREL_FIELDS(asset, assetBundle, id)
};

/// One player of the battle: the local ship, or one flown by an AI pilot when `isAI` is non-zero.
struct ResBattleAddPlayer : Message<ResBattleAddPlayer, MsgType::ResBattleAddPlayer> {
  std::string _id;
  Vector3 position{0.0f};
  Vector3 rotation{0.0f};
  std::string playerName;
  uint16_t playerIndex = 0;
  uint16_t selectedSpaceship = 0;  // index into the configuration's spaceships
  uint16_t selectedWeapon = 0;
  int32_t teamId = 0;
  uint16_t isAI = 0;
  float aiLevel = 0;
  uint16_t JoinDelay = 0;
  uint16_t AvatarIndex = 0;
  NIMBREL_FIELDS(_id, position, rotation, playerName, playerIndex, selectedSpaceship, selectedWeapon, teamId,
                 isAI, aiLevel, JoinDelay, AvatarIndex)
};

/// Starts the battle clock.
struct ResBattleStart : Message<ResBattleStart, MsgType::ResBattleStart> {
  uint16_t battleTime = 0;
  NIMBREL_FIELDS(battleTime)
};

/// Where one ship is and how it is steered. No handler takes it.
struct ResBattlePlayerControl : Message<ResBattlePlayerControl, MsgType::ResBattlePlayerControl> {
  uint16_t playerIndex = 0;
  Vector3 position{0.0f};
  Vector3 rotation{0.0f};
  float speed = 0;
  float health = 0;
  Vector3 directionInput{0.0f};
  Vector3 movementInput{0.0f};
  uint16_t isFiringInput = 0;
  NIMBREL_FIELDS(playerIndex, position, rotation, speed, health, directionInput, movementInput, isFiringInput)
};

/// A kill streak announcement. No handler takes it.
struct ResBattleKillStreak : Message<ResBattleKillStreak, MsgType::ResBattleKillStreak> {
  uint16_t killcount = 0;
  std::string translatableMessage;
  NIMBREL_FIELDS(killcount, translatableMessage)
};

/// A player to respawn, and the seconds until the ship comes back.
struct ResBattleRespawnPlayer : Message<ResBattleRespawnPlayer, MsgType::ResBattleRespawnPlayer> {
  std::string _id;
  uint16_t RespawnDelay = 0;
  NIMBREL_FIELDS(_id, RespawnDelay)
};

/// A beacon of the battle, at its place.
struct ResBattleAddBeacon : Message<ResBattleAddBeacon, MsgType::ResBattleAddBeacon> {
  uint16_t _id = 0;
  Vector3 position{0.0f};
  std::string name;
  NIMBREL_FIELDS(_id, position, name)
};

/// A hit reported by the server.
struct ResBattlePlayerShot : Message<ResBattlePlayerShot, MsgType::ResBattlePlayerShot> {
  std::string userId;
  std::string targetId;
  float health = 0;
  NIMBREL_FIELDS(userId, targetId, health)
};

/// A pickable weapon of the battle, at its place.
struct ResBattleAddPickableWeapon : Message<ResBattleAddPickableWeapon, MsgType::ResBattleAddPickableWeapon> {
  uint16_t _id = 0;
  Vector3 position{0.0f};
  WeaponType type = WeaponType::Vulcan;
  NIMBREL_FIELDS(_id, position, type)
};

/// A pick-up reported by the server.
struct ResBattlePickWeapon : Message<ResBattlePickWeapon, MsgType::ResBattlePickWeapon> {
  std::string userId;
  WeaponType type = WeaponType::Vulcan;
  NIMBREL_FIELDS(userId, type)
};

/// The killer's current streak after a kill.
struct ResBattleKillEnemy : Message<ResBattleKillEnemy, MsgType::ResBattleKillEnemy> {
  uint16_t killcount = 0;
  NIMBREL_FIELDS(killcount)
};

/// A tutorial hint pointing at a button.
struct ResTutorialStart : Message<ResTutorialStart, MsgType::ResTutorialStart> {
  std::string name;
  std::string iconAssetBundle;
  std::string iconAssetPath;
  std::string translatableMessage;
  UITutorialAlignments alignment = UITutorialAlignments::UpperLeft;
  NIMBREL_FIELDS(name, iconAssetBundle, iconAssetPath, translatableMessage, alignment)
};

/// Starts the tutorial battle.
struct ResTutorialBattleStart : Message<ResTutorialBattleStart, MsgType::ResTutorialBattleStart> {};

// Notifications that no handler takes.

/// Asks to confirm a purchase.
struct ResBuyItemConfirm : Message<ResBuyItemConfirm, MsgType::ResBuyItemConfirm> {
  std::string id;
  std::string translatableMessage;
  NIMBREL_FIELDS(id, translatableMessage)
};

/// The outcome of a confirmed purchase.
struct ResBuyItemConfirmResult : ResultOf<ResBuyItemConfirmResult, MsgType::ResBuyItemConfirmResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// A purchase message to show.
struct ResBuyItemPopUp : Message<ResBuyItemPopUp, MsgType::ResBuyItemPopUp> {
  std::string id;
  std::string translatableMessage;
  NIMBREL_FIELDS(id, translatableMessage)
};

// X(record) for every record of this file.
#define NIMBREL_SERVER_RECORDS(X)       \
  X(ResUserSetGameConfig)               \
  X(ResUserSetUserConfig)               \
  X(ResUserSetBattleConfig)             \
  X(ResHello)                           \
  X(ResUserTakeScreenShot)              \
  X(ResUserWatchdog)                    \
  X(ResPing)                            \
  X(ResUserStartSignIn)                 \
  X(ResUserRegister)                    \
  X(ResUserSignIn)                      \
  X(ResUserSetUsernameStart)            \
  X(ResUserSetUsernameResult)           \
  X(ResUserSessionDetails)              \
  X(ResUserRestartGame)                 \
  X(ResLog)                             \
  X(ResAssetsCache)                     \
  X(ResAssetsLoad)                      \
  X(ResAssetCreate)                     \
  X(ResAssetsCreate)                    \
  X(ResAssetSetActive)                  \
  X(ResAssetsSetActive)                 \
  X(ResAssetEnable)                     \
  X(ResAssetsEnable)                    \
  X(ResAssetBundleOnlyKeep)             \
  X(ResAssetBundleUnload)               \
  X(ResAssetHighlight)                  \
  X(ResAssetShowConfirm)                \
  X(ResAssetRename)                     \
  X(ResSceneLoad)                       \
  X(ResSceneUnload)                     \
  X(ResSceneHangarStartCameraAnimation) \
  X(ResScenePlayMusic)                  \
  X(ResSceneShuffleMusic)               \
  X(ResVoiceOverQueue)                  \
  X(ResSettingsSaveStart)               \
  X(ResTestRunMessage)                  \
  X(ResTestRunCloseGame)                \
  X(ResCollectorRefresh)                \
  X(ResBattleJoinStart)                 \
  X(ResBattleJoin)                      \
  X(ResBattleAddEnvironment)            \
  X(ResBattleAddPlayer)                 \
  X(ResBattleStart)                     \
  X(ResBattlePlayerControl)             \
  X(ResBattleKillStreak)                \
  X(ResBattleRespawnPlayer)             \
  X(ResBattleAddBeacon)                 \
  X(ResBattlePlayerShot)                \
  X(ResBattleAddPickableWeapon)         \
  X(ResBattlePickWeapon)                \
  X(ResBattleKillEnemy)                 \
  X(ResTutorialStart)                   \
  X(ResTutorialBattleStart)             \
  X(ResBuyItemConfirm)                  \
  X(ResBuyItemConfirmResult)            \
  X(ResBuyItemPopUp)

}  // namespace nimbrel
