// The device description's account of the graphics device, from what the window's GL context tells.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/device_reading.h"

namespace nimbrel {
namespace {

// Turns the facts of a graphics context into the device description, first from made-up contexts
// and then from a real offscreen one. The table pins exact values for each version, so it needs no
// graphics device; the second test can only set lower bounds, because the real limits vary by
// machine.
TEST(DeviceReading, DescribesTheGraphicsDeviceByItsContextsVersion) {
  const auto es = [](int major, int minor) {
    GraphicsInfo info;
    info.renderer = "bench device";
    info.vendor = "bench maker";
    info.version = "OpenGL ES " + std::to_string(major) + "." + std::to_string(minor);
    info.majorVersion = major;
    info.minorVersion = minor;
    // For 3.1 this gives 3 * 100 + 1 * 10 = 310, while the shader level expected for that row is
    // 31.
    info.shadingLanguageVersion = major * 100 + minor * 10;
    info.maxTextureSize = 8192;
    info.maxCubemapSize = 4096;
    info.maxDrawBuffers = 8;
    return info;
  };
  // Instancing starts at 3.0, compute at 3.1 and cubemap arrays at 3.2, so each row switches on
  // one more capability than the row before. The first row, with default info, must have them all
  // off.
  const struct {
    const char* name;
    GraphicsInfo info;
    int32_t type, shaderLevel, renderTargets;
    bool instancing, compute, cubemapArrays;
  } cases[] = {
      {"no context", GraphicsInfo{}, 4, 0, 0, false, false, false},
      {"3.0", es(3, 0), 11, 30, 8, true, false, false},
      {"3.1", es(3, 1), 11, 31, 8, true, true, false},
      {"3.2", es(3, 2), 11, 32, 8, true, true, true},
  };
  for (const auto& c : cases) {
    const GraphicsDescription graphics = DescribeGraphics(c.info);
    EXPECT_EQ(graphics.graphicsDeviceName, c.info.renderer) << c.name;
    EXPECT_EQ(graphics.graphicsDeviceType, c.type) << c.name;
    EXPECT_EQ(graphics.graphicsShaderLevel, c.shaderLevel) << c.name;
    EXPECT_EQ(graphics.supportedRenderTargetCount, c.renderTargets) << c.name;
    EXPECT_EQ(graphics.maxTextureSize, c.info.maxTextureSize) << c.name;
    EXPECT_EQ(graphics.supportsInstancing, c.instancing) << c.name;
    // 3D textures have no column of their own: they are expected exactly where instancing is.
    EXPECT_EQ(graphics.supports3DTextures, c.instancing) << c.name;
    EXPECT_EQ(graphics.supportsComputeShaders, c.compute) << c.name;
    EXPECT_EQ(graphics.supportsCubemapArrayTextures, c.cubemapArrays) << c.name;
  }
}

TEST(DeviceReading, TheDescriptionOfAHeadlessRunNamesTheDeviceItDrawsWith) {
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(WindowOptions{"device reading", 64, 64, false, true});
  } catch (const WindowError& error) {
    // Failing to make the window is a limit of the machine, not of the description, so the test is
    // skipped rather than failed.
    GTEST_SKIP() << "This machine cannot draw offscreen: " << error.what();
  }
  // The callback holds a reference to the window pointer, so the window must stay alive until the
  // description has been read.
  const auto read = DeviceReader(true, {}, [&window] { return window->Graphics(); });
  const GraphicsDescription graphics = read().graphics;
  EXPECT_FALSE(graphics.graphicsDeviceName.empty());
  EXPECT_FALSE(graphics.graphicsDeviceVersion.empty());
  EXPECT_EQ(graphics.graphicsDeviceType, 11);
  // The least that every OpenGL ES 3.0 device offers.
  EXPECT_GE(graphics.graphicsShaderLevel, 30);
  EXPECT_GE(graphics.maxTextureSize, 2048);
  EXPECT_GE(graphics.maxCubemapSize, 2048);
  EXPECT_GE(graphics.supportedRenderTargetCount, 4);
}

}  // namespace
}  // namespace nimbrel
