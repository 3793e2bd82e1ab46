/*
 * Copies the analytics settings out of the current game configuration once, when the component is
 * created, and passes each event on to the analytics service the client holds at the moment of the
 * call.
 */
#include "client/session/custome_google_analytics_v3.h"

#include "client/host/client_services.h"
#include "foundation/config/game_config.h"
#include "platform/device/analytics.h"

namespace nimbrel {

void Custome_GoogleAnalyticsV3::OnCreate() {
  const auto config = ConfigProvider::GetGameConfig();
  // A configuration without an analytics part leaves the defaults of the header: empty strings,
  // zeros, Verbose and the switches off.
  if (!config->Analytics) return;
  const AnalyticsClass& settings = *config->Analytics;
  androidTrackingCode = settings.androidTrackingCode;
  otherTrackingCode = settings.otherTrackingCode;
  bundleIdentifier = settings.bundleIdentifier;
  bundleVersion = settings.bundleVersion;
  productName = settings.productName;
  logLevel = settings.logLevel;
  dispatchPeriod = settings.dispatchPeriod;
  sampleFrequency = settings.sampleFrequency;
  sessionTimeout = settings.sessionTimeout;
  UncaughtExceptionReporting = settings.UncaughtExceptionReporting;
  enableAdId = settings.enableAdId;
  sendLaunchEvent = settings.sendLaunchEvent;
}

void Custome_GoogleAnalyticsV3::LogEvent(std::string_view category, std::string_view action,
                                         std::string_view label, int64_t value) {
  const auto services = ClientServices::Current();
  // With no analytics service the event is dropped silently.
  if (services->analytics) services->analytics->Event(category, action, label, value);
}

}  // namespace nimbrel
