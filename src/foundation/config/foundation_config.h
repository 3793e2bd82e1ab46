#pragma once
// The service, diagnostics and interface settings of the game configuration, and one rank's battle
// reward. Each record is built with its defaults and replaced whole when the server sends a new tree.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/records/message_base.h"

namespace nimbrel {

/// Where the server keeps its files and how often it reloads them. One value per process, not per
/// record: encoding writes the process-wide values, and every decoded tree overwrites them, so the
/// last tree received decides the hangar's pause-watchdog period even after a restart. Only the
/// decoder writes these.
struct ServerConfigClass : Config<ServerConfigClass, MsgType::ServerConfigClass> {
  static inline std::string GameConfigDir = "./GameConfig";
  static inline std::string ScreenshotsDir = "./Screenshots";
  static inline std::string UserSessionsDir = "./user-sessions";
  static inline std::string SessionLogsDir = "./session-logs";
  static inline std::string GameConfigDefaultFileName = "GameConfigDefault.json";
  static inline std::string GameConfigAINames = "AINames.txt";
  static inline int32_t ConfigThreadSleepTime = 5000;
  static inline bool WatchdogEnabled = true;
  /// Milliseconds; the hangar arms the pause watchdog with its whole seconds.
  static inline int32_t WatchdogThreadSleepTime = 300000;
  NIMBREL_FIELDS(GameConfigDir, ScreenshotsDir, UserSessionsDir, SessionLogsDir, GameConfigDefaultFileName,
                 GameConfigAINames, ConfigThreadSleepTime, WatchdogEnabled, WatchdogThreadSleepTime)
};

/// The server's upload store for screenshots and session recordings; process-wide like
/// ServerConfigClass.
struct S3UploadConfig : Config<S3UploadConfig, MsgType::S3UploadConfig> {
  static inline std::string ScreenshotsDir = "screenshots/";
  static inline std::string SessionsDir = "sessions/";
  static inline std::string SessionLogsDir = "session-logs/";
  static inline std::string BaseUrl = "https://uploads.invalid/nimbrel/";
  NIMBREL_FIELDS(ScreenshotsDir, SessionsDir, SessionLogsDir, BaseUrl)
};

/// The server's database. It travels with the tree; the client never reads it and never fills the
/// password, which belongs to the server's own deployment and is masked wherever a record is logged.
struct DatabaseClass : Config<DatabaseClass, MsgType::DatabaseClass> {
  int32_t Port = 27017;
  std::string Host = "127.0.0.1";
  std::string Database = "nimbrel-production";
  std::string Username = "nimbrel";
  std::string Password;
  NIMBREL_FIELDS(Port, Host, Database, Username, Password)
};

/// How much the analytics service is told, in the plug-in's own terms.
enum class AnalyticsLogLevel : int16_t { Error = 0, Warning = 1, Info = 2, Verbose = 3 };

/// The settings handed to the analytics tracker when it is created.
struct AnalyticsClass : Config<AnalyticsClass, MsgType::AnalyticsClass> {
  bool Enabled = true;
  std::string androidTrackingCode;
  std::string IOSTrackingCode;
  std::string otherTrackingCode;
  std::string bundleIdentifier = "com.tarvex.nimbrel";
  std::string bundleVersion = "10621";
  std::string productName = "Nimbrel";
  AnalyticsLogLevel logLevel = AnalyticsLogLevel::Verbose;
  int32_t dispatchPeriod = 5;
  int32_t sampleFrequency = 100;
  int32_t sessionTimeout = 1800;
  bool UncaughtExceptionReporting = true;
  bool enableAdId = true;
  bool sendLaunchEvent = true;
  NIMBREL_FIELDS(Enabled, androidTrackingCode, IOSTrackingCode, otherTrackingCode, bundleIdentifier,
                 bundleVersion, productName, logLevel, dispatchPeriod, sampleFrequency, sessionTimeout,
                 UncaughtExceptionReporting, enableAdId, sendLaunchEvent)
};

/// Whether frame times are sampled and reported, and what the overlays show.
struct PerfCollectorClass : Config<PerfCollectorClass, MsgType::PerfCollectorClass> {
  bool Enabled = true;
  bool UIEnabled = false;
  bool GuiEnabled = false;
  bool FpsEnabled = true;
  int32_t SampleCount = 60;
  int32_t MinFPS = 20;
  bool BuildNumberEnabled = true;
  bool AIDebugEnabled = true;
  bool CPUUsageEnabled = true;
  bool MemoryUsageEnabled = true;
  NIMBREL_FIELDS(Enabled, UIEnabled, GuiEnabled, FpsEnabled, SampleCount, MinFPS, BuildNumberEnabled,
                 AIDebugEnabled, CPUUsageEnabled, MemoryUsageEnabled)
};

/// Switches that strip a battle down for performance runs.
struct PerfTestClass : Config<PerfTestClass, MsgType::PerfTestClass> {
  bool LoadBattleEnvironment = true;
  bool LoadBattleControlBoard = true;
  NIMBREL_FIELDS(LoadBattleEnvironment, LoadBattleControlBoard)
};

/// How long a frame may stall in battle before the session restarts.
struct PauseDetectClass : Config<PauseDetectClass, MsgType::PauseDetectClass> {
  int32_t BattleSeconds = 10;
  bool WarnMode = false;
  NIMBREL_FIELDS(BattleSeconds, WarnMode)
};

/// The picture sizes a screenshot can be scaled to.
enum class Resolutions : int16_t { Actual = 0, p144 = 1, p360 = 2, p720 = 3 };

/// The player's screenshot gesture and the picture it sends.
struct ScreenShotClass : Config<ScreenShotClass, MsgType::ScreenShotClass> {
  bool Enabled = true;
  float CatchTime = 0.25f;
  int32_t TouchCount = 3;
  int32_t ClickCount = 3;
  int32_t JpgQuality = 60;
  Resolutions Resolution = Resolutions::p144;
  NIMBREL_FIELDS(Enabled, CatchTime, TouchCount, ClickCount, JpgQuality, Resolution)
};

/// How the local ship is steered. The battle's input controller takes its method from here.
enum class InputMethodEnum : int16_t {
  KEYBOARD = 0,
  ACCELEROMETER = 1,
  TOUCH_PAD = 2,
  UITouchFire = 3,
  EXTERNAL = 4
};

/// Trackers shown in battle, the font of each language and the input method.
struct SettingsClass : Config<SettingsClass, MsgType::SettingsClass> {
  bool DisplayPlayerTarget = true;
  bool DisplayBeaconsTarget = true;
  bool ForceArabicLanguage = true;
  std::vector<std::string> Fonts = {"GOTHIC", "CairoBlack"};
  InputMethodEnum InputMethod = InputMethodEnum::UITouchFire;
  NIMBREL_FIELDS(DisplayPlayerTarget, DisplayBeaconsTarget, ForceArabicLanguage, Fonts, InputMethod)
};

/// The pulse of a highlighted button and the debounce between two clicks.
struct RecordingButtonClass : Config<RecordingButtonClass, MsgType::RecordingButtonClass> {
  std::string HighlightColor = "#FFBB6FFF";
  float HighlightMinColorMultiplier = 1.0f;
  float HighlightMaxColorMultiplier = 1.3f;
  float HighlightSpeedFactor = 2.0f;
  float HighlightCycleDuration = 0.4f;
  float TimeBetweenClicks = 0.5f;
  NIMBREL_FIELDS(HighlightColor, HighlightMinColorMultiplier, HighlightMaxColorMultiplier,
                 HighlightSpeedFactor, HighlightCycleDuration, TimeBetweenClicks)
};

/// What the device's back key does.
struct EscapeButtonClass : Config<EscapeButtonClass, MsgType::EscapeButtonClass> {
  bool EnableEscapeButton = true;
  bool IsExit = false;
  int32_t sortingOrder = 20;
  NIMBREL_FIELDS(EnableEscapeButton, IsExit, sortingOrder)
};

/// The two teams of a battle and how players join them.
struct TeamClass : Config<TeamClass, MsgType::TeamClass> {
  int32_t NoTeam = -1;
  int32_t Team1ID = 0;
  int32_t Team2ID = 1;
  int32_t TeamCount = 2;
  int32_t PlayersPerTeam = 5;
  int32_t TotalPlayers = 10;
  bool SendLocationInformation = true;
  int32_t MaxJoinDelay = 3;
  int32_t MinJoinDelay = 1;
  NIMBREL_FIELDS(NoTeam, Team1ID, Team2ID, TeamCount, PlayersPerTeam, TotalPlayers, SendLocationInformation,
                 MaxJoinDelay, MinJoinDelay)
};

/// One rank's reward at the end of a battle; the server pays it out.
struct Rewards : Config<Rewards, MsgType::Rewards> {
  uint16_t RewardedGoldsRank = 0;
  uint16_t RewardedEnergyCubesRank = 0;
  int32_t RewardedTrophiesRank = 0;
  NIMBREL_FIELDS(RewardedGoldsRank, RewardedEnergyCubesRank, RewardedTrophiesRank)
};

// X(record) for every record of this file.
#define NIMBREL_FOUNDATION_CONFIG_RECORDS(X) \
  X(ServerConfigClass)                       \
  X(S3UploadConfig)                          \
  X(DatabaseClass)                           \
  X(AnalyticsClass)                          \
  X(PerfCollectorClass)                      \
  X(PerfTestClass)                           \
  X(PauseDetectClass)                        \
  X(ScreenShotClass)                         \
  X(SettingsClass)                           \
  X(RecordingButtonClass)                    \
  X(EscapeButtonClass)                       \
  X(TeamClass)                               \
  X(Rewards)

}  // namespace nimbrel
