#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/device/device_facts.h"
#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"

namespace nimbrel {

class AdvertisingIdService;

/// The device description that goes to the server with every hello, registration and sign-in. It is
/// built once per process, the first time it is asked for, after the platform has answered the request
/// for the advertising identifier; later requests get that same record at once, also after a restart,
/// so values that change while the game runs (the battery, the screen) are those of the first request.
/// Main thread only.
class UserSystemInfoSource {
 public:
  using Done = std::function<void(const std::shared_ptr<UserSystemInfo>& info)>;

  UserSystemInfoSource(std::function<DeviceFacts()> readDevice,
                       std::shared_ptr<AdvertisingIdService> advertising);

  /// Calls `done` with the description: at once, inside the call, once it has been built; otherwise when
  /// the platform answers. Each request that finds none built asks the platform anew.
  void Request(Done done);

  /// The process's description, read from the device services.
  static void GetUserSystemInfo(Done done);

 private:
  struct State {
    std::function<DeviceFacts()> readDevice;
    std::shared_ptr<AdvertisingIdService> advertising;
    std::shared_ptr<UserSystemInfo> userSystemInfo;
  };
  static void Answer(const std::shared_ptr<State>& state, const Done& done, const std::string& id,
                     bool tracking, const std::string& error);

  std::shared_ptr<State> state;
};

/// The full description of this device with the given advertising values.
std::shared_ptr<UserSystemInfo> DescribeDevice(const DeviceFacts& facts, std::string advertisingId,
                                               bool trackingEnabled);

/// The language numbering's member for a two- or three-letter language code; Unknown for any other.
SystemLanguage LanguageOfCode(std::string_view code);

/// The screen's diagonal in whole inches, or 0 when the screen's density is not known.
int32_t ScreenSizeInches(int32_t width, int32_t height, float dpi);

}  // namespace nimbrel
