#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/config/foundation_config.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// The game's analytics tracker, on the "Analytics" object the host makes once at boot and keeps for the
/// whole run. At its creation it takes its settings from the game configuration of that moment, the
/// built-in one, so later pushes do not change them. Its one call sends an event (category, action,
/// label, value) to the device's analytics service.
class Custome_GoogleAnalyticsV3 : public Component {
 public:
  void LogEvent(std::string_view category, std::string_view action, std::string_view label, int64_t value);

  std::string androidTrackingCode;
  std::string otherTrackingCode;
  std::string bundleIdentifier;
  std::string bundleVersion;
  std::string productName;
  AnalyticsLogLevel logLevel = AnalyticsLogLevel::Verbose;
  int32_t dispatchPeriod = 0;
  int32_t sampleFrequency = 0;
  int32_t sessionTimeout = 0;
  bool UncaughtExceptionReporting = false;
  bool enableAdId = false;
  bool sendLaunchEvent = false;

  NIMBREL_COMPONENT(Custome_GoogleAnalyticsV3, Component)

 protected:
  void OnCreate() override;
};

}  // namespace nimbrel
