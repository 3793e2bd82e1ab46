#pragma once

#include <chrono>
#include <string>

#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "platform/core/color.h"
#include "platform/device/notifications.h"

namespace nimbrel {

/// Keeps the phone's reminders of the resource collectors in step with their state. Each refresh
/// throws away the reminders already shown and schedules one series for the present state: a
/// collector's period ending, something waiting to be collected, or no collector working. It keeps
/// nothing between calls; the series an earlier state scheduled is cancelled by the next refresh. A
/// refresh reaches the device's store once, at its end. Main thread only.
class LocalNotificationManager {
 public:
  enum class NotificationId : int32_t { Collector1 = 1, Collector2 = 2, NoMining = 3, ReadyToCollect = 4 };

  static constexpr const char* kTitle = "Vaskar Wardens";
  static constexpr const char* kForgotToCollect = "You forgot to Collect supplies!";
  static constexpr const char* kForgotToRequest = "You forgot to request supplies!";
  static constexpr const char* kLargeIcon = "app_icon";

  /// The platform's service; without one every refresh does nothing.
  static void SetService(NotificationService* service);

  static void RefreshAllNotifications(const UserConfigClass& userConfig, const GameConfigClass& gameConfig);
  static void ClearShowingNotifications();
  static void RefreshCollectorsNotifications(const UserConfigClass& userConfig,
                                             const GameConfigClass& gameConfig);
  static void RefreshReadyToCollectNotification(const UserConfigClass& userConfig,
                                                const GameConfigClass& gameConfig);
  static void RefreshNoMiningNotification(const UserConfigClass& userConfig,
                                          const GameConfigClass& gameConfig);
  static int ScheduleNotification(int id, std::chrono::seconds delay, const std::string& title,
                                  const std::string& message, Color bgColor, bool sound, bool vibrate,
                                  bool lights, const std::string& bigIcon);
  /// As ScheduleNotification, shown again every `timeout` after the first time.
  static int ScheduleRepeatingNotification(int id, std::chrono::seconds delay, std::chrono::seconds timeout,
                                           const std::string& title, const std::string& message,
                                           Color bgColor, bool sound, bool vibrate, bool lights,
                                           const std::string& bigIcon);
  /// From now to today's midnight, local time, plus `seconds`.
  static std::chrono::seconds TimeSpanFromOffsetSeconds(int seconds);

  static Logger& Log();
  static const Color notificationColor;

 private:
  static void ScheduleSeries(int firstId, int64_t firstDelay, const CollectorsNotificationClass& settings,
                             const std::string& message, const char* logText);
};

}  // namespace nimbrel
