// The platform's device reading declares kinds that share names with the device description's record,
// so this file keeps to the platform's side.
#include "app/device_reading.h"

#include <utility>

#include "platform/device/device_info.h"

namespace nimbrel {

std::function<DeviceFacts()> DeviceReader(bool headless, std::function<ScreenReading()> screen) {
  return [headless, screen = std::move(screen)] {
    DeviceInfo info = DeviceInfo::Gather();
    if (screen) {
      const ScreenReading measured = screen();
      info.display = DisplayInfo{measured.width, measured.height, measured.dpi};
    }
    DeviceFacts facts = DeviceFacts::From(info);
    facts.supportsAudio = !headless;
    return facts;
  };
}

std::shared_ptr<AdvertisingIdService> MakeAdvertisingId() {
  return std::make_shared<DesktopAdvertisingId>();
}

}  // namespace nimbrel
