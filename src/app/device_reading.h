#pragma once

#include <functional>
#include <memory>

#include "client/device/device_facts.h"

namespace nimbrel {

class AdvertisingIdService;

/// Reads this machine for the device description; a run without a window or sound device says so.
std::function<DeviceFacts()> DeviceReader(bool headless);
/// This machine's advertising identifier, which a desktop does not have.
std::shared_ptr<AdvertisingIdService> MakeAdvertisingId();

}  // namespace nimbrel
