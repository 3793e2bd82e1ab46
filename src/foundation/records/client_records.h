#pragma once
// The records the client sends to the server. Each is data only: the sender fills it and hands it to
// the session, which stamps `time` and queues it on TCP or UDP. Field order is wire order.

#include <cstdint>
#include <string>

#include "foundation/config/session_config.h"
#include "foundation/log/log_config.h"
#include "foundation/math/vector.h"
#include "foundation/records/enums.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

// Session, sign-in and housekeeping.

/// A design event: a click, a screen reached, a measured value. A value of 0 means none.
struct ReqDesignEvent : Message<ReqDesignEvent, MsgType::ReqDesignEvent> {
  std::string name;
  int32_t value = 0;
  NIMBREL_FIELDS(name, value)
};

/// A JPEG of the screen with the player's comment; large, and never gzip-wrapped.
struct ReqScreenShot : Message<ReqScreenShot, MsgType::ReqScreenShot> {
  std::string message;
  ByteArray screenshot;
  NIMBREL_FIELDS(message, screenshot)
};

/// Sent when the application quits.
struct ReqDisconnect : Message<ReqDisconnect, MsgType::ReqDisconnect> {};

/// The answer to the server's `ResUserWatchdog`.
struct ReqUserWatchdog : Message<ReqUserWatchdog, MsgType::ReqUserWatchdog> {};

/// A performance report. Part of the protocol; the client does not send it.
struct ReqPerf : Message<ReqPerf, MsgType::ReqPerf> {
  std::string buildNumber;
  float cpuValue = 0;
  float memoryUsage = 0;
  int32_t minFps = 0;
  int32_t maxFps = 0;
  int32_t averageFps = 0;
  NIMBREL_FIELDS(buildNumber, cpuValue, memoryUsage, minFps, maxFps, averageFps)
};

/// Asks the server for a `ResPing`; the watchdog counts the answers.
struct ReqPing : Message<ReqPing, MsgType::ReqPing> {};

/// Asks for a recorded session. Part of the protocol; the client does not send it.
struct ReqUserSessionDetails : Message<ReqUserSessionDetails, MsgType::ReqUserSessionDetails> {
  std::string sessionId;
  NIMBREL_FIELDS(sessionId)
};

/// The first record of every connection: the client's build and the device it runs on.
struct ReqHello : Message<ReqHello, MsgType::ReqHello> {
  uint16_t version = 0;
  std::string buildNumber;
  std::shared_ptr<UserSystemInfo> systemInfo = std::make_shared<UserSystemInfo>();
  NIMBREL_FIELDS(version, buildNumber, systemInfo)
};

/// Asks for a new account; the server answers with its id and password.
struct ReqUserRegister : Message<ReqUserRegister, MsgType::ReqUserRegister> {
  std::shared_ptr<UserSystemInfo> systemInfo = std::make_shared<UserSystemInfo>();
  std::string email;
  NIMBREL_FIELDS(systemInfo, email)
};

/// Signs in with the stored account id and password.
struct ReqUserSignIn : Message<ReqUserSignIn, MsgType::ReqUserSignIn> {
  std::string _id;
  std::string password;
  std::shared_ptr<UserSystemInfo> systemInfo = std::make_shared<UserSystemInfo>();
  std::string email;
  NIMBREL_FIELDS(_id, password, systemInfo, email)
};

/// The name the player typed, answering `ResUserSetUsernameStart`.
struct ReqUserSetUsername : Message<ReqUserSetUsername, MsgType::ReqUserSetUsername> {
  std::string username;
  NIMBREL_FIELDS(username)
};

/// The language chosen in the settings, when it differs from the user configuration's.
struct ReqUserSetLanguage : Message<ReqUserSetLanguage, MsgType::ReqUserSetLanguage> {
  SystemLanguage language = SystemLanguage::Afrikaans;
  bool restartGame = false;
  NIMBREL_FIELDS(language, restartGame)
};

/// One formatted log line for the server's session log.
struct ReqLog : Message<ReqLog, MsgType::ReqLog> {
  LogLevel logLevel = LogLevel::TRACE;
  std::string sessionID;
  std::string msg;
  NIMBREL_FIELDS(logLevel, sessionID, msg)
};

/// The settings dialog's sliders, answering `ResSettingsSaveStart`.
struct ReqSettingsSave : Message<ReqSettingsSave, MsgType::ReqSettingsSave> {
  float musicVolume = 0;
  float sfxVolume = 0;
  uint16_t qualityLevel = 0;
  uint16_t resolutionLevel = 0;
  uint16_t touchSensitivity = 0;
  NIMBREL_FIELDS(musicVolume, sfxVolume, qualityLevel, resolutionLevel, touchSensitivity)
};

// User-interface events.

/// A click, named by the pointer event and the object: "PointerClick_WarehouseButton".
struct ReqEvent : Message<ReqEvent, MsgType::ReqEvent> {
  std::string eventName;
  std::string gameObjectName;
  uint16_t eventId = 0;
  NIMBREL_FIELDS(eventName, gameObjectName, eventId)
};

/// One step of a drag: the pointer event's number, the object and the pointer in whole pixels.
struct ReqEventPointer : Message<ReqEventPointer, MsgType::ReqEventPointer> {
  uint16_t eventId = 0;
  std::string gameObjectName;
  float pointerId = 0;
  uint16_t positionX = 0;
  uint16_t positionY = 0;
  NIMBREL_FIELDS(eventId, gameObjectName, pointerId, positionX, positionY)
};

// Replies to the server's configuration pushes and commands: 0 when done, 1 with the failure's text.

/// Answers `ResUserSetGameConfig`.
struct ReqUserSetGameConfigResult
    : ResultOf<ReqUserSetGameConfigResult, MsgType::ReqUserSetGameConfigResult> {};

/// Answers `ResUserSetUserConfig`.
struct ReqUserSetUserConfigResult
    : ResultOf<ReqUserSetUserConfigResult, MsgType::ReqUserSetUserConfigResult> {};

/// Answers `ResUserSetBattleConfig`.
struct ReqUserSetBattleConfigResult
    : ResultOf<ReqUserSetBattleConfigResult, MsgType::ReqUserSetBattleConfigResult> {};

/// Answers `ResAssetsCache` with its id.
struct ReqAssetsCacheResult : ResultOf<ReqAssetsCacheResult, MsgType::ReqAssetsCacheResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// Answers `ResAssetsLoad` with its id.
struct ReqAssetsLoadResult : ResultOf<ReqAssetsLoadResult, MsgType::ReqAssetsLoadResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// The reply to a single creation. Part of the protocol; the client does not send it.
struct ReqAssetCreateResult : ResultOf<ReqAssetCreateResult, MsgType::ReqAssetCreateResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// Answers `ResAssetsCreate` with its id.
struct ReqAssetsCreateResult : ResultOf<ReqAssetsCreateResult, MsgType::ReqAssetsCreateResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// Answers `ResAssetsSetActive`; also sent with the id "Hangar" when the warehouse closes.
struct ReqAssetSetActiveResult : ResultOf<ReqAssetSetActiveResult, MsgType::ReqAssetSetActiveResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// Answers `ResAssetsEnable` with its id.
struct ReqAssetsEnableResult : ResultOf<ReqAssetsEnableResult, MsgType::ReqAssetsEnableResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// The reply to a scene load. Part of the protocol; the client does not send it.
struct ReqSceneLoadResult : ResultOf<ReqSceneLoadResult, MsgType::ReqSceneLoadResult> {
  std::string scene;
  NIMBREL_FIELDS(scene)
};

/// The reply to a scene unload, without a result code. Part of the protocol; the client does not send it.
struct ReqSceneUnloadResult : Message<ReqSceneUnloadResult, MsgType::ReqSceneUnloadResult> {
  std::string scene;
  NIMBREL_FIELDS(scene)
};

/// Answers `ResBattleAddEnvironment` once the arena is loaded.
struct ReqBattleAddEnvironmentResult
    : ResultOf<ReqBattleAddEnvironmentResult, MsgType::ReqBattleAddEnvironmentResult> {
  std::string id;
  NIMBREL_FIELDS(id)
};

/// Answers `ResBattleAddPlayer` with the player's id.
struct ReqBattleAddPlayerResult : ResultOf<ReqBattleAddPlayerResult, MsgType::ReqBattleAddPlayerResult> {
  std::string _id;
  NIMBREL_FIELDS(_id)
};

// Battle.

/// Answers `ResBattleJoinStart`.
struct ReqBattleJoin : Message<ReqBattleJoin, MsgType::ReqBattleJoin> {
  uint16_t wait = 0;
  NIMBREL_FIELDS(wait)
};

/// Where one ship is and how it is steered, sent every frame for every ship while the teams ask for it.
struct ReqBattlePlayerControl : Message<ReqBattlePlayerControl, MsgType::ReqBattlePlayerControl> {
  std::string Name;
  std::string UserId;
  Vector3 position{0.0f};
  Vector3 rotation{0.0f};  // Euler angles in degrees
  float speed = 0;
  float health = 0;
  Vector3 directionInput{0.0f};
  Vector3 movementInput{0.0f};
  uint16_t isFiringInput = 0;  // 1 while the fire button is down
  NIMBREL_FIELDS(Name, UserId, position, rotation, speed, health, directionInput, movementInput,
                 isFiringInput)
};

/// A ship was destroyed: who destroyed whom.
struct ReqBattleKillEnemy : Message<ReqBattleKillEnemy, MsgType::ReqBattleKillEnemy> {
  std::string userId;
  std::string targetId;
  NIMBREL_FIELDS(userId, targetId)
};

/// A ship captured a beacon.
struct ReqBattleControlBeacon : Message<ReqBattleControlBeacon, MsgType::ReqBattleControlBeacon> {
  std::string userId;
  uint16_t beaconId = 0;
  NIMBREL_FIELDS(userId, beaconId)
};

/// The battle clock ran out, or the tutorial battle ended.
struct ReqBattleEnd : Message<ReqBattleEnd, MsgType::ReqBattleEnd> {};

/// The place the client chose for one beacon of the battle composition.
struct ReqBattleAddBeacon : Message<ReqBattleAddBeacon, MsgType::ReqBattleAddBeacon> {
  uint16_t _id = 0;
  Vector3 position{0.0f};
  std::string name;
  NIMBREL_FIELDS(_id, position, name)
};

/// A shot hit a ship, and the target's health after it.
struct ReqBattlePlayerShot : Message<ReqBattlePlayerShot, MsgType::ReqBattlePlayerShot> {
  std::string userId;
  std::string targetId;
  float health = 0;
  NIMBREL_FIELDS(userId, targetId, health)
};

/// The place the client chose for one pickable weapon of the battle composition.
struct ReqBattleAddPickableWeapon : Message<ReqBattleAddPickableWeapon, MsgType::ReqBattleAddPickableWeapon> {
  uint16_t _id = 0;
  Vector3 position{0.0f};
  WeaponType type = WeaponType::Vulcan;
  NIMBREL_FIELDS(_id, position, type)
};

/// A ship picked up a weapon.
struct ReqBattlePickWeapon : Message<ReqBattlePickWeapon, MsgType::ReqBattlePickWeapon> {
  std::string userId;
  WeaponType type = WeaponType::Vulcan;
  NIMBREL_FIELDS(userId, type)
};

// X(record) for every record of this file.
#define NIMBREL_CLIENT_RECORDS(X)  \
  X(ReqHello)                      \
  X(ReqUserRegister)               \
  X(ReqUserSignIn)                 \
  X(ReqDesignEvent)                \
  X(ReqScreenShot)                 \
  X(ReqDisconnect)                 \
  X(ReqUserWatchdog)               \
  X(ReqPerf)                       \
  X(ReqPing)                       \
  X(ReqUserSessionDetails)         \
  X(ReqUserSetUsername)            \
  X(ReqUserSetLanguage)            \
  X(ReqLog)                        \
  X(ReqSettingsSave)               \
  X(ReqEvent)                      \
  X(ReqEventPointer)               \
  X(ReqUserSetGameConfigResult)    \
  X(ReqUserSetUserConfigResult)    \
  X(ReqUserSetBattleConfigResult)  \
  X(ReqAssetsCacheResult)          \
  X(ReqAssetsLoadResult)           \
  X(ReqAssetCreateResult)          \
  X(ReqAssetsCreateResult)         \
  X(ReqAssetSetActiveResult)       \
  X(ReqAssetsEnableResult)         \
  X(ReqSceneLoadResult)            \
  X(ReqSceneUnloadResult)          \
  X(ReqBattleAddEnvironmentResult) \
  X(ReqBattleAddPlayerResult)      \
  X(ReqBattleJoin)                 \
  X(ReqBattlePlayerControl)        \
  X(ReqBattleKillEnemy)            \
  X(ReqBattleControlBeacon)        \
  X(ReqBattleEnd)                  \
  X(ReqBattleAddBeacon)            \
  X(ReqBattlePlayerShot)           \
  X(ReqBattleAddPickableWeapon)    \
  X(ReqBattlePickWeapon)

}  // namespace nimbrel
