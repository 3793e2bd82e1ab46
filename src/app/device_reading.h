#pragma once

#include <functional>
#include <memory>

#include "client/device/device_facts.h"
#include "platform/window/window.h"

namespace nimbrel {

class AdvertisingIdService;

/// The screen as the window measures it, in pixels; a density of 0 when it is not known.
struct ScreenReading {
  int width = 0;
  int height = 0;
  float dpi = 0;
};

/// Reads this machine for the device description, with the screen as `screen` measures it at that
/// moment and the graphics device as `graphics` tells of it; a run without a window or sound device
/// says so.
std::function<DeviceFacts()> DeviceReader(bool headless, std::function<ScreenReading()> screen,
                                          std::function<GraphicsInfo()> graphics = {});
/// The description's account of a graphics device from what its GL context tells: the names and
/// limits as read, and the features an OpenGL ES context of that version is bound to have. Without a
/// context there is no graphics device.
GraphicsDescription DescribeGraphics(const GraphicsInfo& info);
/// This machine's advertising identifier, which a desktop does not have.
std::shared_ptr<AdvertisingIdService> MakeAdvertisingId();

}  // namespace nimbrel
