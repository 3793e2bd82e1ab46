#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace nimbrel {

class AdvertisingIdService;
struct DeviceInfo;

/// What the renderer knows of the graphics device. A machine that draws nothing leaves every answer at
/// rest, with the interface code 4 (no graphics device).
struct GraphicsDescription {
  static constexpr int32_t kNoGraphicsDevice = 4;

  int32_t graphicsMemorySize = 0;  // MB
  std::string graphicsDeviceName;
  int32_t graphicsDeviceID = 0;
  int32_t graphicsDeviceVendorID = 0;
  int32_t graphicsDeviceType = kNoGraphicsDevice;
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
  int32_t copyTextureSupport = 0;  // flags added together
  bool supportsComputeShaders = false;
  bool supportsInstancing = false;
  bool supportsSparseTextures = false;
  int32_t supportedRenderTargetCount = 0;
  bool usesReversedZBuffer = false;
  int32_t npotSupport = 0;
  bool supportsRenderToCubemap = false;
  bool supportsMotionVectors = false;
  bool supportsRawShadowDepthSampling = false;
  int32_t maxTextureSize = 0;
};

/// What the machine says about itself, as the device description needs it: the platform's reading of
/// the system, the screen and the sensors, and the renderer's answers, with every kind given as its
/// number. The description is built from one reading, once per process.
struct DeviceFacts {
  std::string language;  // two or three letters, as "en" or "ar"; empty when unknown
  std::string deviceName;
  std::string deviceModel;
  int32_t deviceType = 0;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  float screenDpi = 0;
  float batteryLevel = -1;
  int32_t batteryStatus = 0;
  std::string operatingSystem;
  int32_t operatingSystemFamily = 0;
  std::string processorType;
  int32_t processorFrequency = 0;  // MHz
  int32_t processorCount = 0;
  int32_t systemMemorySize = 0;  // MB
  std::string deviceUniqueIdentifier;
  bool supportsAccelerometer = false;
  bool supportsGyroscope = false;
  bool supportsLocationService = false;
  bool supportsVibration = false;
  bool supportsAudio = false;
  GraphicsDescription graphics;

  /// The platform's reading of the machine, with the screen it measured.
  static DeviceFacts From(const DeviceInfo& info);
};

/// Asks the platform for the advertising identifier; `answer` comes once, with an error text that is
/// empty on success.
void RequestAdvertisingId(
    AdvertisingIdService& service,
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)> answer);

}  // namespace nimbrel
