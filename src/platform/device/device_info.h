#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace nimbrel {

// The numbering of these follows what the server expects in the device description.
enum class DeviceType : uint16_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
enum class BatteryStatus : uint16_t { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };
enum class OperatingSystemFamily : uint16_t { Other = 0, MacOSX = 1, Windows = 2, Linux = 3 };

/// The screen, as the window measures it once it is open.
struct DisplayInfo {
  int width = 0;
  int height = 0;
  float dpi = 0;
};

/// What the game tells the server about the machine it runs on, read from the system's own files:
/// language, name and model, battery, operating system, processor and memory, and an identifier of
/// this machine for this game alone. The window fills in the screen later. Values the machine does not
/// tell stay empty or 0; the battery level is -1 without a battery.
struct DeviceInfo {
  std::string language;  // two or three letters, lower case, as in "en" or "ar"; empty when unknown
  std::string deviceName;
  std::string deviceModel;
  DeviceType deviceType = DeviceType::Desktop;
  float batteryLevel = -1;  // 0 to 1
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
  std::string operatingSystem;
  OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Linux;
  std::string processorType;
  int32_t processorFrequency = 0;  // MHz
  int32_t processorCount = 0;
  int32_t systemMemorySize = 0;  // MB
  /// Derived from the machine's identity, so it is the same on every run yet tells nothing of the
  /// machine to whoever reads it elsewhere.
  std::string deviceUniqueIdentifier;
  DisplayInfo display;

  using Environment = std::function<const char*(const char* name)>;
  /// Reads /proc, /sys and /etc under `root`, and the locale from `environment`.
  static DeviceInfo Gather(const std::filesystem::path& root = "/",
                           const Environment& environment = std::getenv);
};

/// The platform's advertising identifier, asked for before the device description is first sent. Each
/// request is answered once, with the identifier, whether tracking is allowed, and an error text that
/// is empty on success.
class AdvertisingIdService {
 public:
  using Answer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  virtual ~AdvertisingIdService() = default;
  virtual void Request(Answer answer) = 0;
};

/// A desktop has no advertising identifier: every request is answered at once with an error, so the
/// description carries none and no tracking.
class DesktopAdvertisingId : public AdvertisingIdService {
 public:
  void Request(Answer answer) override { answer("", false, "No advertising identifier on this device"); }
};

}  // namespace nimbrel
