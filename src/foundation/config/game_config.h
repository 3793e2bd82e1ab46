#pragma once
// The root of the game configuration and the one place most code reads it from.

#include <memory>
#include <string>
#include <vector>

#include "foundation/config/ai_config.h"
#include "foundation/config/asset_config.h"
#include "foundation/config/battle_config.h"
#include "foundation/config/foundation_config.h"
#include "foundation/config/hangar_config.h"
#include "foundation/config/presentation_config.h"
#include "foundation/config/session_config.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

/// The whole game configuration: the settings of every part of the game in one record. A new one is
/// the complete built-in tree, with the hangar's progression already derived, so the game can run
/// before the server has said anything. The server replaces it whole; nothing of a received tree is
/// built in. The weapons of a built-in tree are the battle logic's template weapons themselves, so
/// every built-in tree and the template see the same weapon records.
struct GameConfigClass : Config<GameConfigClass, MsgType::GameConfigClass> {
  GameConfigClass();

  std::string Version = "0.1";
  std::shared_ptr<ServerConfigClass> ServerConfig = std::make_shared<ServerConfigClass>();
  std::shared_ptr<S3UploadConfig> UploadConfig = std::make_shared<S3UploadConfig>();
  std::shared_ptr<ConnectionClass> Connection = std::make_shared<ConnectionClass>();
  std::shared_ptr<PingClass> Ping = std::make_shared<PingClass>();
  std::shared_ptr<DatabaseClass> Database = std::make_shared<DatabaseClass>();
  std::shared_ptr<TeamClass> Team = std::make_shared<TeamClass>();
  std::shared_ptr<RespawnClass> RespawnParameters = std::make_shared<RespawnClass>();
  std::shared_ptr<AnalyticsClass> Analytics = std::make_shared<AnalyticsClass>();
  std::shared_ptr<PerfCollectorClass> PerfCollector = std::make_shared<PerfCollectorClass>();
  std::shared_ptr<AIConfigClass> AIConfig = std::make_shared<AIConfigClass>();
  std::shared_ptr<UsernameValidation> Username = std::make_shared<UsernameValidation>();
  std::shared_ptr<MapAnimationClass> MapAnimation = std::make_shared<MapAnimationClass>();
  std::shared_ptr<HangarEffectsClass> HangarEffects = std::make_shared<HangarEffectsClass>();
  std::shared_ptr<HangarMovingCameraClass> HangarMovingCamera = std::make_shared<HangarMovingCameraClass>();
  std::shared_ptr<HangarSkyBoxClass> HangarSkyBox = std::make_shared<HangarSkyBoxClass>();
  std::shared_ptr<BattleIntroClass> BattleIntro = std::make_shared<BattleIntroClass>();
  std::shared_ptr<BattleIntroEnvironmentSphericalClass> BattleIntroEnvironmentSpherical =
      std::make_shared<BattleIntroEnvironmentSphericalClass>();
  std::shared_ptr<BattleIntroEnvironmentLinearClass> BattleIntroEnvironmentLinear =
      std::make_shared<BattleIntroEnvironmentLinearClass>();
  std::shared_ptr<BattleIntroPlayerSphericalClass> BattleIntroPlayerSpherical =
      std::make_shared<BattleIntroPlayerSphericalClass>();
  std::shared_ptr<BattleIntroPlayerLinearClass> BattleIntroPlayerLinear =
      std::make_shared<BattleIntroPlayerLinearClass>();
  std::shared_ptr<HangarEnteranceCameraClass> HangarCameraAnimation =
      std::make_shared<HangarEnteranceCameraClass>();
  std::shared_ptr<PerfTestClass> PerfTest = std::make_shared<PerfTestClass>();
  std::shared_ptr<BattleCameraClass> BattleCamera = std::make_shared<BattleCameraClass>();
  std::shared_ptr<PauseDetectClass> PauseDetect = std::make_shared<PauseDetectClass>();
  std::shared_ptr<SettingsClass> Settings = std::make_shared<SettingsClass>();
  std::shared_ptr<GooglePlayGamesClass> GooglePlayGames = std::make_shared<GooglePlayGamesClass>();
  std::shared_ptr<PoolManagerClass> PoolSetting = std::make_shared<PoolManagerClass>();
  BattleTypes CurrentBattle = BattleTypes::ClassicBattle;
  std::shared_ptr<BattleType> ClassicBattle = std::make_shared<BattleType>();
  std::shared_ptr<RadarClass> Radar = std::make_shared<RadarClass>();
  std::shared_ptr<AutoHideScoreClass> AutoHideScore = std::make_shared<AutoHideScoreClass>();
  std::shared_ptr<HitMaskClass> HitMask = std::make_shared<HitMaskClass>();
  std::shared_ptr<StartPositionsClass> StartPositions = std::make_shared<StartPositionsClass>();
  std::shared_ptr<JitterClass> Jitter = std::make_shared<JitterClass>();
  std::shared_ptr<ScreenShotClass> ScreenShot = std::make_shared<ScreenShotClass>();
  std::shared_ptr<VoiceOverClass> VoiceOver = std::make_shared<VoiceOverClass>();
  std::shared_ptr<MusicClass> Music = std::make_shared<MusicClass>();
  std::shared_ptr<WarehouseScrollAnimationClass> WarehouseScrollAnimation =
      std::make_shared<WarehouseScrollAnimationClass>();
  std::shared_ptr<SmokeClass> SmokeConfig = std::make_shared<SmokeClass>();
  std::shared_ptr<SpawnClass> SpawnConfig = std::make_shared<SpawnClass>();
  std::shared_ptr<RecordingButtonClass> RecordingButtonConfig = std::make_shared<RecordingButtonClass>();
  std::shared_ptr<AdaptiveDifficultyClass> AdaptiveDifficulty = std::make_shared<AdaptiveDifficultyClass>();
  std::shared_ptr<TutorialClass> TutorialConfig = std::make_shared<TutorialClass>();
  std::shared_ptr<ChangePlayerHealthColorClass> ChangePlayerHealthColorConfig =
      std::make_shared<ChangePlayerHealthColorClass>();
  std::shared_ptr<ChangeUsernameClass> ChangeUsernameConfig = std::make_shared<ChangeUsernameClass>();
  std::shared_ptr<EscapeButtonClass> EscapeButtonConfig = std::make_shared<EscapeButtonClass>();
  std::shared_ptr<SpeedBoostClass> SpeedBoostConfig = std::make_shared<SpeedBoostClass>();
  std::shared_ptr<CameraZoomClass> CameraZoomConfig = std::make_shared<CameraZoomClass>();
  std::shared_ptr<ExplosionClass> ExplosionConfig;
  std::shared_ptr<BattleType> KillsOnlyBattle;
  std::shared_ptr<BattleType> ControllingBeaconsBattle;
  std::shared_ptr<BattleType> TutorialBattle;
  std::shared_ptr<CollectorsNotificationClass> CollectorsNotification =
      std::make_shared<CollectorsNotificationClass>();
  std::vector<std::shared_ptr<CollectorsClass>> Collectors;
  std::vector<std::shared_ptr<SpaceshipClass>> SpaceshipsContainer;
  std::vector<std::shared_ptr<WeaponClass>> WeaponsContainer;

  NIMBREL_FIELDS(Version, ServerConfig, UploadConfig, Connection, Ping, Database, Team, RespawnParameters,
                 Analytics, PerfCollector, AIConfig, Username, MapAnimation, HangarEffects,
                 HangarMovingCamera, HangarSkyBox, BattleIntro, BattleIntroEnvironmentSpherical,
                 BattleIntroEnvironmentLinear, BattleIntroPlayerSpherical, BattleIntroPlayerLinear,
                 HangarCameraAnimation, PerfTest, BattleCamera, PauseDetect, Settings, GooglePlayGames,
                 PoolSetting, CurrentBattle, ClassicBattle, Radar, AutoHideScore, HitMask, StartPositions,
                 Jitter, ScreenShot, VoiceOver, Music, WarehouseScrollAnimation, SmokeConfig, SpawnConfig,
                 RecordingButtonConfig, AdaptiveDifficulty, TutorialConfig, ChangePlayerHealthColorConfig,
                 ChangeUsernameConfig, EscapeButtonConfig, SpeedBoostConfig, CameraZoomConfig,
                 ExplosionConfig, KillsOnlyBattle, ControllingBeaconsBattle, TutorialBattle,
                 CollectorsNotification, Collectors, SpaceshipsContainer, WeaponsContainer)
};

/// What the provider asks of the host's current session. The session implements it; both calls also
/// come from the network sender threads while the main thread replaces a tree, so each must hand out
/// the old or the new tree whole.
class ConfigSession {
 public:
  virtual std::shared_ptr<GameConfigClass> GetGameConfig() const = 0;
  virtual std::shared_ptr<UserConfigClass> GetUserConfig() const = 0;

 protected:
  ~ConfigSession() = default;
};

/// The current game and user configuration, for code that has no session at hand. While no session is
/// current (also while the first one is being built) it answers with two built-in trees of its own,
/// built on first use and kept for the life of the process. It never answers with nothing.
class ConfigProvider {
 public:
  static std::shared_ptr<GameConfigClass> GetGameConfig();
  static std::shared_ptr<UserConfigClass> GetUserConfig();

  /// The host names a session once its constructor has returned, and nothing when none is current.
  /// The provider does not keep the session alive: once it is gone the built-in trees answer again.
  static void SetCurrentSession(std::weak_ptr<const ConfigSession> session);
};

// X(record) for every record of this file.
#define NIMBREL_GAME_CONFIG_RECORDS(X) X(GameConfigClass)

}  // namespace nimbrel
