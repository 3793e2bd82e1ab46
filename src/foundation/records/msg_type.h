/*
 * Keeps the names and numbers of the record kinds in one macro list, from which both the MsgType
 * enumeration and the name tables in msg_type.cpp are expanded, so the two cannot drift apart.
 * Decoding casts the u16 from the wire to MsgType unchecked, so a MsgType may hold a number that
 * no member has. MsgTypeName answers such a value with an empty view, and MessageBase::Read
 * returns no record when the factory has none for it. ResultCode is a separate set of numbers,
 * carried in a field of the reply records and not in the type code.
 */
#pragma once
// The catalogue of record kinds. A member's value is the type code that opens every encoded record,
// so the numbers are wire values and never change. A record's kind is the member named like its class.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbrel {

// X(name, value) for every member, in value order.
#define NIMBREL_MSG_TYPES(X)                   \
  X(ReqAll, 0)                                 \
  X(GzipMessage, 1)                            \
  X(ReqDesignEvent, 2)                         \
  X(ReqHello, 3)                               \
  X(ResHello, 4)                               \
  X(ReqScreenShot, 5)                          \
  X(ResUserTakeScreenShot, 6)                  \
  X(ReqDisconnect, 7)                          \
  X(ReqUserWatchdog, 8)                        \
  X(ResUserWatchdog, 9)                        \
  X(ReqPerf, 10)                               \
  X(ReqPing, 11)                               \
  X(ResPing, 12)                               \
  X(ResUserStartSignIn, 13)                    \
  X(ReqUserRegister, 14)                       \
  X(ResUserRegister, 15)                       \
  X(ReqUserSignIn, 16)                         \
  X(ResUserSignIn, 17)                         \
  X(ReqUserSessionDetails, 18)                 \
  X(ResUserSetGameConfig, 19)                  \
  X(ResUserSetUserConfig, 20)                  \
  X(ReqUserSetGameConfigResult, 21)            \
  X(ReqUserSetUserConfigResult, 22)            \
  X(ResUserSetUsernameStart, 23)               \
  X(ResUserSetUsernameResult, 24)              \
  X(ReqUserSetUsername, 25)                    \
  X(ReqUserSetLanguage, 26)                    \
  X(ResUserSetBattleConfig, 27)                \
  X(ReqUserSetBattleConfigResult, 28)          \
  X(ResUserSessionDetails, 29)                 \
  X(ResUserRestartGame, 30)                    \
  X(ResAssetsCache, 31)                        \
  X(ReqAssetsCacheResult, 32)                  \
  X(ResAssetsLoad, 33)                         \
  X(ReqAssetsLoadResult, 34)                   \
  X(ResAssetCreate, 35)                        \
  X(ReqAssetCreateResult, 36)                  \
  X(ResAssetsCreate, 37)                       \
  X(ReqAssetsCreateResult, 38)                 \
  X(ResAssetsSetActive, 39)                    \
  X(ResAssetSetActive, 40)                     \
  X(ReqAssetSetActiveResult, 41)               \
  X(ResAssetsEnable, 42)                       \
  X(ResAssetEnable, 43)                        \
  X(ReqAssetsEnableResult, 44)                 \
  X(ResAssetBundleOnlyKeep, 45)                \
  X(ResAssetBundleUnload, 46)                  \
  X(ResAssetHighlight, 47)                     \
  X(ResVoiceOverQueue, 48)                     \
  X(ResSceneLoad, 49)                          \
  X(ReqSceneLoadResult, 50)                    \
  X(ResSceneUnload, 51)                        \
  X(ReqSceneUnloadResult, 52)                  \
  X(ResSceneHangarStartCameraAnimation, 53)    \
  X(ResScenePlayMusic, 54)                     \
  X(ResSceneShuffleMusic, 55)                  \
  X(ResBattleJoinStart, 56)                    \
  X(ReqBattleJoin, 57)                         \
  X(ResBattleJoin, 58)                         \
  X(ResBattleAddEnvironment, 59)               \
  X(ReqBattleAddEnvironmentResult, 60)         \
  X(ResBattleAddPlayer, 61)                    \
  X(ReqBattleAddPlayerResult, 62)              \
  X(ResBattleStart, 63)                        \
  X(ReqBattlePlayerControl, 64)                \
  X(ResBattlePlayerControl, 65)                \
  X(ReqBattleKillEnemy, 66)                    \
  X(ReqBattleControlBeacon, 67)                \
  X(ReqBattleEnd, 68)                          \
  X(ResBattleKillStreak, 69)                   \
  X(ResBattleRespawnPlayer, 70)                \
  X(ReqBattleAddBeacon, 71)                    \
  X(ResBattleAddBeacon, 72)                    \
  X(ReqBattlePlayerShot, 73)                   \
  X(ResBattlePlayerShot, 74)                   \
  X(ReqBattleAddPickableWeapon, 75)            \
  X(ResBattleAddPickableWeapon, 76)            \
  X(ReqBattlePickWeapon, 77)                   \
  X(ResBattlePickWeapon, 78)                   \
  X(ResBuyItemConfirm, 82)                     \
  X(ResBuyItemConfirmResult, 83)               \
  X(ResBuyItemPopUp, 84)                       \
  X(ReqEvent, 85)                              \
  X(ReqEventPointer, 86)                       \
  X(ResCollectorRefresh, 87)                   \
  X(ReqLog, 88)                                \
  X(ResLog, 89)                                \
  X(ReqSettingsSave, 90)                       \
  X(ResSettingsSaveStart, 91)                  \
  X(GameConfigClass, 92)                       \
  X(UserConfigClass, 93)                       \
  X(TeamClass, 94)                             \
  X(RespawnClass, 95)                          \
  X(SpaceshipClass, 96)                        \
  X(WeaponClass, 97)                           \
  X(ShotClass, 98)                             \
  X(ControllerClass, 99)                       \
  X(CollectorsClass, 100)                      \
  X(CollectorClass, 101)                       \
  X(BeaconClass, 102)                          \
  X(ClientClass, 103)                          \
  X(AnalyticsClass, 104)                       \
  X(PerfCollectorClass, 105)                   \
  X(RemoteLoggingClass, 106)                   \
  X(UsernameValidation, 107)                   \
  X(MapAnimationClass, 109)                    \
  X(BattleType, 110)                           \
  X(Rewards, 111)                              \
  X(HangarEffectsClass, 112)                   \
  X(HangarMovingCameraClass, 113)              \
  X(HangarEnteranceCameraClass, 114)           \
  X(HangarSkyBoxClass, 115)                    \
  X(BattleCameraClass, 116)                    \
  X(SettingsClass, 117)                        \
  X(GooglePlayGamesClass, 118)                 \
  X(BattleUser, 119)                           \
  X(BattleConfig, 120)                         \
  X(UserSystemInfo, 121)                       \
  X(AIConfigClass, 122)                        \
  X(ControlClass, 123)                         \
  X(FollowTargetClass, 124)                    \
  X(PathFindClass, 125)                        \
  X(PathFindDynamicClass, 126)                 \
  X(PickTargetClass, 127)                      \
  X(CombatClass, 128)                          \
  X(ExploreClass, 129)                         \
  X(PreventLoopClass, 130)                     \
  X(UnfollowTargetClass, 131)                  \
  X(PoolManagerClass, 132)                     \
  X(RadarClass, 133)                           \
  X(BattleIntroClass, 134)                     \
  X(BattleIntroEnvironmentSphericalClass, 135) \
  X(BattleIntroEnvironmentLinearClass, 136)    \
  X(BattleIntroPlayerSphericalClass, 137)      \
  X(BattleIntroPlayerLinearClass, 138)         \
  X(DatabaseClass, 139)                        \
  X(ConnectionClass, 140)                      \
  X(ServerConfigClass, 141)                    \
  X(AutoHideScoreClass, 142)                   \
  X(StartPositionsClass, 143)                  \
  X(JitterClass, 144)                          \
  X(ScreenShotClass, 145)                      \
  X(VoiceOverClass, 147)                       \
  X(MusicClass, 148)                           \
  X(GoogleAvatarsClass, 149)                   \
  X(WarehouseScrollAnimationClass, 150)        \
  X(ExplosionClass, 151)                       \
  X(SmokeClass, 152)                           \
  X(SpawnClass, 153)                           \
  X(HitMaskClass, 154)                         \
  X(S3UploadConfig, 155)                       \
  X(AdaptiveDifficultyClass, 156)              \
  X(CollectorsNotificationClass, 157)          \
  X(TutorialClass, 158)                        \
  X(RecordingButtonClass, 159)                 \
  X(PickableWeaponClass, 160)                  \
  X(ResTestRunMessage, 161)                    \
  X(PerfTestClass, 162)                        \
  X(PingClass, 163)                            \
  X(ResBattleKillEnemy, 164)                   \
  X(ResAssetShowConfirm, 165)                  \
  X(ResTutorialStart, 166)                     \
  X(ChangePlayerHealthColorClass, 167)         \
  X(ResTestRunCloseGame, 168)                  \
  X(ChangeUsernameClass, 169)                  \
  X(PauseDetectClass, 170)                     \
  X(ResTutorialBattleStart, 171)               \
  X(EscapeButtonClass, 172)                    \
  X(SpeedBoostClass, 173)                      \
  X(CameraZoomClass, 174)                      \
  X(ResAssetRename, 175)                       \
  X(PlayerSpeedClass, 176)

// The fixed underlying type makes every 16-bit value a valid MsgType, so casting an unknown code
// is well defined and the code can still be compared and looked up. A new kind belongs at the end
// of the list with a number above 176, because msg_type.cpp takes the value of the last entry as
// the highest. A record class needs a member spelled exactly like itself:
// NIMBREL_INSTANTIATE_RECORD forms MsgType::record from the class name, and a missing member stops
// the build there.
enum class MsgType : uint16_t {
// Expands X(ReqPing, 11) to "ReqPing = (11),"; the comma after the last member is allowed in an
// enumeration. A name listed twice does not compile, but a number listed twice does: two members
// would then share one type code, and MsgTypeName would know only the later one, since it
// overwrites the earlier in the table by value.
#define NIMBREL_MSG_TYPE_MEMBER(name, value) name = (value),
  // Each number is spelled out instead of counted up, so removing an entry or leaving a gap does
  // not shift the codes behind it. After 78 the list goes on with 82, and 108 and 146 are unused
  // too. GzipMessage is a member like the others, but Read handles it before it asks the factory,
  // as it marks a wrapper and not a record with fields.
  NIMBREL_MSG_TYPES(NIMBREL_MSG_TYPE_MEMBER)
#undef NIMBREL_MSG_TYPE_MEMBER
};

/// The member's name, or an empty view for a value that names no member.
std::string_view MsgTypeName(MsgType type);

/// The member of that name, compared without regard to case.
std::optional<MsgType> MsgTypeByName(std::string_view name);

/// The status carried by reply records.
enum class ResultCode : uint16_t {
  // The initial value of Result::resultCode, so a reply whose code nobody sets reports OK. That
  // field is a plain uint16_t: setting it from a member or comparing it with one takes a cast, and
  // a received number that matches no member is stored unchanged. It goes over the wire and into
  // JSON as a number, never as a name, so renaming a member leaves the encoding alone while
  // renumbering changes what the other side understands.
  OK = 0,
  UNEXPECTED = 1,
  UNAUTHORIZED = 2,
  USERNAME_INVALID = 3,
  USERNAME_TAKEN = 4,
  INVALID_ID_PASSWORD = 5,
};

}  // namespace nimbrel
