// The platform's device reading declares kinds that share names with the device description's record,
// so this file keeps to the platform's side.
#include "app/device_reading.h"

#include <utility>

#include "platform/device/device_info.h"

namespace nimbrel {

namespace {

/// The description's number for an OpenGL ES 3 device, the only kind the window opens.
constexpr int32_t kOpenGLES3 = 11;
constexpr int kLeastMajor = 3;
// The versions of OpenGL ES 3 that brought compute shaders and cube map arrays.
constexpr int kComputeMinor = 1;
constexpr int kCubemapArrayMinor = 2;
/// Every side of a texture may be any length, mipmaps included.
constexpr int32_t kFullNpot = 2;
/// A shading language version of 320 is a shader level of 32.
constexpr int kVersionPerLevel = 10;

}  // namespace

GraphicsDescription DescribeGraphics(const GraphicsInfo& info) {
  GraphicsDescription graphics;
  if (info.renderer.empty() || info.majorVersion < kLeastMajor) return graphics;
  const auto atLeast = [&info](int minor) {
    return info.majorVersion > kLeastMajor || info.minorVersion >= minor;
  };
  graphics.graphicsDeviceName = info.renderer;
  graphics.graphicsDeviceVendor = info.vendor;
  graphics.graphicsDeviceVersion = info.version;
  graphics.graphicsDeviceType = kOpenGLES3;
  graphics.graphicsShaderLevel = info.shadingLanguageVersion / kVersionPerLevel;
  graphics.maxTextureSize = info.maxTextureSize;
  graphics.maxCubemapSize = info.maxCubemapSize;
  graphics.supportedRenderTargetCount = info.maxDrawBuffers;
  // What every OpenGL ES 3.0 context has: depth textures to compare against, textures of three
  // dimensions and arrays of them, drawing into any of their layers or a cube face, instancing, and
  // textures of any size. The game's own bloom and blur are the image effects.
  graphics.supportsShadows = true;
  graphics.supportsImageEffects = true;
  graphics.supports3DTextures = true;
  graphics.supports2DArrayTextures = true;
  graphics.supports3DRenderTextures = true;
  graphics.supportsRenderToCubemap = true;
  graphics.supportsInstancing = true;
  graphics.npotSupport = kFullNpot;
  graphics.supportsComputeShaders = atLeast(kComputeMinor);
  graphics.supportsCubemapArrayTextures = atLeast(kCubemapArrayMinor);
  return graphics;
}

std::function<DeviceFacts()> DeviceReader(bool headless, std::function<ScreenReading()> screen,
                                          std::function<GraphicsInfo()> graphics) {
  return [headless, screen = std::move(screen), graphics = std::move(graphics)] {
    DeviceInfo info = DeviceInfo::Gather();
    if (screen) {
      const ScreenReading measured = screen();
      info.display = DisplayInfo{measured.width, measured.height, measured.dpi};
    }
    DeviceFacts facts = DeviceFacts::From(info);
    facts.supportsAudio = !headless;
    if (graphics) facts.graphics = DescribeGraphics(graphics());
    return facts;
  };
}

std::shared_ptr<AdvertisingIdService> MakeAdvertisingId() {
  return std::make_shared<DesktopAdvertisingId>();
}

}  // namespace nimbrel
