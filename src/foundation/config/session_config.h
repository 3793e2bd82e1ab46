#pragma once
// The records of the session: the connection and its watchdog, the signed-in user's state, the
// username rules, the device description and the games-service sign-in.

#include <memory>
#include <string>
#include <vector>

#include "foundation/config/hangar_config.h"
#include "foundation/records/enums.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

/// Where the server is and how records travel to it: ports, buffer sizes, the gzip threshold, and
/// the address of the bundle manifest. The host and the manifest's host are deployment settings.
struct ConnectionClass : Config<ConnectionClass, MsgType::ConnectionClass> {
  float DialogDisplayTimeScale = 0.05f;
  uint16_t TcpPort = 4320;
  uint16_t UdpPort = 4320;
  uint16_t MinVersion = 1;
  std::string Host = "127.0.0.1";
  std::string AssetsManifestUrl = "https://content.invalid/nimbrel/10621/manifest.json";
  int32_t MaxMessageSize = 524288;
  int32_t MaxBufferSize = 524288;
  uint16_t SenderThreadSleep = 33;
  int32_t MaxMessageSizeWarning = 524288;
  int32_t MinMessageSizeToGzip = 102400;
  bool SelfTest = false;
  NIMBREL_FIELDS(DialogDisplayTimeScale, TcpPort, UdpPort, MinVersion, Host, AssetsManifestUrl,
                 MaxMessageSize, MaxBufferSize, SenderThreadSleep, MaxMessageSizeWarning,
                 MinMessageSizeToGzip, SelfTest)
};

/// When the watchdog pings a silent connection, and when it gives up.
struct PingClass : Config<PingClass, MsgType::PingClass> {
  bool WarnModeOnly = true;
  bool EnableICMP = false;
  int32_t CountDroppedPingsToDisconnect = 10;
  float SecondsBetweenPingReq = 0.5f;
  float SecondsToSendPing = 2.0f;
  NIMBREL_FIELDS(WarnModeOnly, EnableICMP, CountDroppedPingsToDisconnect, SecondsBetweenPingReq,
                 SecondsToSendPing)
};

/// The signed-in user's state as the server keeps it: balances, unlocked and selected items, the
/// stored settings and the collectors. The server replaces it whole; the client never edits it.
struct UserConfigClass : Config<UserConfigClass, MsgType::UserConfigClass> {
  /// One time of last use per spaceship of the warehouse.
  static constexpr size_t kSpaceshipSlots = 10;

  int32_t Gold = 700;
  int32_t EnergyCubes = 30;
  int32_t Trophies = 400;
  int32_t ServerTime = 0;
  int32_t CountLogins = 0;
  std::vector<int32_t> SpaceshipLastUsed = std::vector<int32_t>(kSpaceshipSlots, 0);
  int32_t SelectedWeaponIndex = 0;
  int32_t SelectedSpaceshipIndex = 0;
  int32_t SpaceShipUnlockLevel = 1;
  int32_t WeaponUnlockLevel = 1;
  int32_t CountBattles = 0;
  float AIlevel = 0.2f;
  int32_t SuppliesCollectedCount = 0;
  int32_t SpeedUpSpaceshipPreparationCount = 0;
  int32_t SettingTouchSensitivity = 2;
  float SettingMusicVolume = 0.4f;
  float SettingSFXVolume = 1.0f;
  int32_t SettingQualityLevel = 5;
  int32_t SettingResolutionLevel = 5;
  SystemLanguage SettingLanguage = SystemLanguage::Arabic;
  int32_t UsernameChangedTimes = 0;
  std::vector<std::shared_ptr<CollectorClass>> Collectors{std::make_shared<CollectorClass>(),
                                                          std::make_shared<CollectorClass>()};
  NIMBREL_FIELDS(Gold, EnergyCubes, Trophies, ServerTime, CountLogins, SpaceshipLastUsed, SelectedWeaponIndex,
                 SelectedSpaceshipIndex, SpaceShipUnlockLevel, WeaponUnlockLevel, CountBattles, AIlevel,
                 SuppliesCollectedCount, SpeedUpSpaceshipPreparationCount, SettingTouchSensitivity,
                 SettingMusicVolume, SettingSFXVolume, SettingQualityLevel, SettingResolutionLevel,
                 SettingLanguage, UsernameChangedTimes, Collectors)
};

/// The server's username rules. The client carries them and applies none: a whole name of 4 to 12
/// Latin letters, digits, underscores or Arabic-block characters.
struct UsernameValidation : Config<UsernameValidation, MsgType::UsernameValidation> {
  std::string UsernameCharValidationRegex = "^[a-zA-Z0-9\u0600-\u06FF_]{4,12}$";
  std::string UsernameWhiteSpaceRegex = "\\s+";
  int32_t UsernameLengthValidationMin = 3;
  int32_t UsernameLengthValidationMax = 12;
  NIMBREL_FIELDS(UsernameCharValidationRegex, UsernameWhiteSpaceRegex, UsernameLengthValidationMin,
                 UsernameLengthValidationMax)
};

/// Whether the settings offer a username change, and how many changes a user has.
struct ChangeUsernameClass : Config<ChangeUsernameClass, MsgType::ChangeUsernameClass> {
  bool EnableChangeUsername = true;
  int32_t AllowedChangeTimes = 2;
  NIMBREL_FIELDS(EnableChangeUsername, AllowedChangeTimes)
};

/// The kind of device.
enum class DeviceType : int16_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

/// The battery's state.
enum class BatteryStatus : int16_t { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

/// The operating system's family.
enum class OperatingSystemFamily : int16_t { Other = 0, MacOSX = 1, Windows = 2, Linux = 3 };

/// The graphics interface in use; the gaps in the numbering are codes no device reports.
enum class GraphicsDeviceType : int16_t {
  OpenGL2 = 0,
  Direct3D9 = 1,
  Direct3D11 = 2,
  PlayStation3 = 3,
  Null = 4,
  Xbox360 = 6,
  OpenGLES2 = 8,
  OpenGLES3 = 11,
  PlayStationVita = 12,
  PlayStation4 = 13,
  XboxOne = 14,
  PlayStationMobile = 15,
  Metal = 16,
  OpenGLCore = 17,
  Direct3D12 = 18,
  N3DS = 19,
  Vulkan = 21,
  Switch = 22,
  XboxOneD3D12 = 23,
};

/// The texture copies the graphics device supports, as flags added together.
enum class CopyTextureSupport : int16_t {
  None = 0,
  Basic = 1,
  Copy3D = 2,
  DifferentTypes = 4,
  TextureToRT = 8,
  RTToTexture = 16,
};

/// How far textures whose sides are not powers of two are supported.
enum class NPOTSupport : int16_t { None = 0, Restricted = 1, Full = 2 };

/// The description of the device the client runs on, sent with the hello, the registration and
/// the sign-in. A record built here is empty; the session fills one from the device.
struct UserSystemInfo : Config<UserSystemInfo, MsgType::UserSystemInfo> {
  SystemLanguage systemLanguage = SystemLanguage::Afrikaans;
  std::string deviceName;
  std::string deviceModel;
  DeviceType deviceType = DeviceType::Unknown;
  int32_t deviceScreenSizeInches = 0;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  float batteryLevel = 0.0f;
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
  std::string operatingSystem;
  OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Other;
  std::string advertisingId;
  bool trackingEnabled = false;
  std::string processorType;
  int32_t processorFrequency = 0;
  int32_t processorCount = 0;
  int32_t systemMemorySize = 0;
  int32_t graphicsMemorySize = 0;
  std::string graphicsDeviceName;
  int32_t graphicsDeviceID = 0;
  int32_t graphicsDeviceVendorID = 0;
  GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::OpenGL2;
  std::string graphicsDeviceVersion;
  std::string graphicsDeviceVendor;
  int32_t graphicsShaderLevel = 0;
  bool graphicsMultiThreaded = false;
  bool graphicsUVStartsAtTop = false;
  bool supportsShadows = false;
  int32_t maxCubemapSize = 0;
  bool supportsImageEffects = false;
  bool supports3DTextures = false;
  bool supports2DArrayTextures = false;
  bool supports3DRenderTextures = false;
  bool supportsCubemapArrayTextures = false;
  CopyTextureSupport copyTextureSupport = CopyTextureSupport::None;
  bool supportsComputeShaders = false;
  bool supportsInstancing = false;
  bool supportsSparseTextures = false;
  int32_t supportedRenderTargetCount = 0;
  bool usesReversedZBuffer = false;
  NPOTSupport npotSupport = NPOTSupport::None;
  std::string deviceUniqueIdentifier;
  bool supportsAccelerometer = false;
  bool supportsGyroscope = false;
  bool supportsLocationService = false;
  bool supportsVibration = false;
  bool supportsAudio = false;
  bool supportsRenderToCubemap = false;
  bool supportsMotionVectors = false;
  bool supportsRawShadowDepthSampling = false;
  int32_t maxTextureSize = 0;
  NIMBREL_FIELDS(systemLanguage, deviceName, deviceModel, deviceType, deviceScreenSizeInches, screenWidth,
                 screenHeight, batteryLevel, batteryStatus, operatingSystem, operatingSystemFamily,
                 advertisingId, trackingEnabled, processorType, processorFrequency, processorCount,
                 systemMemorySize, graphicsMemorySize, graphicsDeviceName, graphicsDeviceID,
                 graphicsDeviceVendorID, graphicsDeviceType, graphicsDeviceVersion, graphicsDeviceVendor,
                 graphicsShaderLevel, graphicsMultiThreaded, graphicsUVStartsAtTop, supportsShadows,
                 maxCubemapSize, supportsImageEffects, supports3DTextures, supports2DArrayTextures,
                 supports3DRenderTextures, supportsCubemapArrayTextures, copyTextureSupport,
                 supportsComputeShaders, supportsInstancing, supportsSparseTextures,
                 supportedRenderTargetCount, usesReversedZBuffer, npotSupport, deviceUniqueIdentifier,
                 supportsAccelerometer, supportsGyroscope, supportsLocationService, supportsVibration,
                 supportsAudio, supportsRenderToCubemap, supportsMotionVectors,
                 supportsRawShadowDepthSampling, maxTextureSize)
};

/// Whether the session signs in to the games service and keeps the account in its cloud save.
struct GooglePlayGamesClass : Config<GooglePlayGamesClass, MsgType::GooglePlayGamesClass> {
  bool EnableGoogleLogin = false;
  NIMBREL_FIELDS(EnableGoogleLogin)
};

/// The number of avatar pictures the server offers. Not part of the game configuration; the client
/// only decodes it.
struct GoogleAvatarsClass : Config<GoogleAvatarsClass, MsgType::GoogleAvatarsClass> {
  int32_t AvatarsListCount = 41;
  NIMBREL_FIELDS(AvatarsListCount)
};

// X(record) for every record of this file.
#define NIMBREL_SESSION_CONFIG_RECORDS(X) \
  X(ConnectionClass)                      \
  X(PingClass)                            \
  X(UserConfigClass)                      \
  X(UsernameValidation)                   \
  X(ChangeUsernameClass)                  \
  X(UserSystemInfo)                       \
  X(GooglePlayGamesClass)                 \
  X(GoogleAvatarsClass)

}  // namespace nimbrel
