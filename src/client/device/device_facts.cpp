// The platform's device reading and the device description's record declare kinds of the same names, so
// this file alone looks at the platform's and hands on plain numbers.
#include "client/device/device_facts.h"

#include "platform/device/device_info.h"

namespace nimbrel {

DeviceFacts DeviceFacts::From(const DeviceInfo& info) {
  DeviceFacts facts;
  facts.language = info.language;
  facts.deviceName = info.deviceName;
  facts.deviceModel = info.deviceModel;
  facts.deviceType = static_cast<int32_t>(info.deviceType);
  facts.screenWidth = info.display.width;
  facts.screenHeight = info.display.height;
  facts.screenDpi = info.display.dpi;
  facts.batteryLevel = info.batteryLevel;
  facts.batteryStatus = static_cast<int32_t>(info.batteryStatus);
  facts.operatingSystem = info.operatingSystem;
  facts.operatingSystemFamily = static_cast<int32_t>(info.operatingSystemFamily);
  facts.processorType = info.processorType;
  facts.processorFrequency = info.processorFrequency;
  facts.processorCount = info.processorCount;
  facts.systemMemorySize = info.systemMemorySize;
  facts.deviceUniqueIdentifier = info.deviceUniqueIdentifier;
  return facts;
}

void RequestAdvertisingId(
    AdvertisingIdService& service,
    std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)> answer) {
  service.Request(std::move(answer));
}

}  // namespace nimbrel
