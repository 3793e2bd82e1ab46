/*
 * Keeps the device's reminders about the resource collectors in line with the user configuration.
 * A refresh clears the notifications on display, then picks one case: something is mining,
 * something waits to be collected, or neither. Each case cancels reminders that no longer apply
 * and schedules its own series under fixed id ranges, so a later refresh can find them again.
 * Everything goes through one shared service pointer; while it is null, nothing is scheduled or
 * cancelled.
 */
#include "hangar/local_notification_manager.h"

#include <algorithm>
#include <ctime>

#include "ui/i18n/i18n.h"

namespace nimbrel {
namespace {

// Not owned: nothing here deletes it, so the service must outlive its use or be replaced with null
// through SetService.
NotificationService* service = nullptr;

// Null collectors are skipped, and an empty list gives false.
bool AnyIn(const UserConfigClass& userConfig, CollectorState state) {
  return std::any_of(userConfig.Collectors.begin(), userConfig.Collectors.end(),
                     [state](const auto& collector) { return collector && collector->state == state; });
}

// Runs when a reminder is scheduled, so the text keeps the language of that moment until the
// reminder is scheduled again.
std::string Translated(const std::string& text) {
  return I18n::Instance().__(text, false, false);
}

}  // namespace

// (10, 101, 131, 255): the game's teal.
const Color LocalNotificationManager::notificationColor = Color::Hex(0x0A6583FF);

void LocalNotificationManager::SetService(NotificationService* value) {
  service = value;
}

Logger& LocalNotificationManager::Log() {
  static Logger log = Logger::Get("LocalNotificationManager", LogLevel::INFO);
  return log;
}

void LocalNotificationManager::RefreshAllNotifications(const UserConfigClass& userConfig,
                                                       const GameConfigClass& gameConfig) {
  // Must come before the change batch below, which dereferences the service.
  if (!service) return;
  // The reminders are rescheduled one by one, but reach the device's store together.
  const NotificationChanges changes(*service);
  ClearShowingNotifications();
  // Mining takes precedence: with one collector mining and another finished, only the mining
  // reminders are scheduled. The "no mining" case is reached only when no collector is in either
  // state.
  if (AnyIn(userConfig, CollectorState::Mining)) {
    RefreshCollectorsNotifications(userConfig, gameConfig);
  } else if (AnyIn(userConfig, CollectorState::MiningComplete)) {
    RefreshReadyToCollectNotification(userConfig, gameConfig);
  } else {
    RefreshNoMiningNotification(userConfig, gameConfig);
  }
}

void LocalNotificationManager::ClearShowingNotifications() {
  if (service) service->ClearShown();
}

void LocalNotificationManager::RefreshCollectorsNotifications(const UserConfigClass& userConfig,
                                                              const GameConfigClass& gameConfig) {
  if (!service) return;
  const auto& settings = *gameConfig.CollectorsNotification;
  const int count = settings.NumberOfForgotNotificationsToSchedule;
  // The two "forgot" series overlap on all ids but their ends; starting to mine ends both whole, so
  // the last reminder of the something-to-collect series does not linger.
  for (int j = 0; j < count; ++j) {
    service->Cancel(static_cast<int>(NotificationId::NoMining) + j);
    service->Cancel(static_cast<int>(NotificationId::ReadyToCollect) + j);
  }
  for (size_t k = 0; k < userConfig.Collectors.size(); ++k) {
    const auto& collector = userConfig.Collectors[k];
    // User and game collectors are paired by index, so an entry missing on either side is skipped.
    if (!collector || k >= gameConfig.Collectors.size() || !gameConfig.Collectors[k]) continue;
    // Seconds left by the server's clock, summed in 64 bits. Last collected at 1000 with a
    // collection time of 600 and a server time of 1200, the collector is done in 400 seconds.
    const int64_t remaining = static_cast<int64_t>(collector->LastCollectionTimeStamp) +
                              gameConfig.Collectors[k]->CollectionTime - userConfig.ServerTime;
    if (remaining <= 0 || collector->state != CollectorState::Mining) continue;
    // Gives each collector its own id range. With an offset of 10, the first collector starts at
    // 10 and the second at 20; the ranges stay apart as long as a series is no longer than the
    // offset.
    const int firstId = settings.DecimalOffset * static_cast<int>(k + 1);
    ScheduleSeries(firstId, remaining, settings, gameConfig.Collectors[k]->Name,
                   "RefreshCollectorsNotifications id ");
  }
}

void LocalNotificationManager::RefreshReadyToCollectNotification(const UserConfigClass& userConfig,
                                                                 const GameConfigClass& gameConfig) {
  if (!service) return;
  const auto& settings = *gameConfig.CollectorsNotification;
  // Withdraws the finished collectors' own series, using the same id formula as the mining case.
  // One common series then replaces them, however many collectors are waiting.
  for (size_t k = 0; k < userConfig.Collectors.size(); ++k) {
    const auto& collector = userConfig.Collectors[k];
    if (!collector || collector->state != CollectorState::MiningComplete) continue;
    for (int j = 0; j < settings.NumberOfForgotNotificationsToSchedule; ++j)
      service->Cancel(j + settings.DecimalOffset * static_cast<int>(k + 1));
  }
  ScheduleSeries(static_cast<int>(NotificationId::ReadyToCollect), settings.ForgotToExtractTime, settings,
                 kForgotToCollect, "Refresh Ready To Collect Notification : ");
}

void LocalNotificationManager::RefreshNoMiningNotification(const UserConfigClass& userConfig,
                                                           const GameConfigClass& gameConfig) {
  (void)userConfig;
  if (!service) return;
  const auto& settings = *gameConfig.CollectorsNotification;
  // Cancelling has to come before scheduling: the two series share ids, so the reverse order would
  // remove reminders just set.
  for (int j = 0; j < settings.NumberOfForgotNotificationsToSchedule; ++j)
    service->Cancel(static_cast<int>(NotificationId::ReadyToCollect) + j);
  ScheduleSeries(static_cast<int>(NotificationId::NoMining), settings.ForgotToExtractTime, settings,
                 kForgotToRequest, "Refresh No Mining Notification : ");
}

// Schedules consecutive ids at a fixed spacing after the first delay. A first delay of 400 and an
// interval of 3600 give reminders at 400, 4000 and 7600 seconds. A count of zero schedules
// nothing.
void LocalNotificationManager::ScheduleSeries(int firstId, int64_t firstDelay,
                                              const CollectorsNotificationClass& settings,
                                              const std::string& message, const char* logText) {
  for (int j = 0; j < settings.NumberOfForgotNotificationsToSchedule; ++j) {
    const auto delay = std::chrono::seconds(firstDelay + static_cast<int64_t>(j) *
                                                             settings.ForgotToExtractRepeatingIntervalTime);
    const int answer = ScheduleNotification(firstId + j, delay, Translated(kTitle), Translated(message),
                                            notificationColor, true, true, true, kLargeIcon);
    Log().d(logText, answer);
  }
}

namespace {

// Shared by the single and the repeating schedule, so both kinds look alike and use the same
// channel.
Notification Describe(const std::string& title, const std::string& message, Color bgColor, bool sound,
                      bool vibrate, bool lights, const std::string& bigIcon) {
  Notification notification;
  notification.title = title;
  notification.message = message;
  notification.color = bgColor;
  notification.sound = sound;
  notification.vibrate = vibrate;
  notification.lights = lights;
  notification.largeIcon = bigIcon;
  notification.channel = "default";
  return notification;
}

}  // namespace

int LocalNotificationManager::ScheduleNotification(int id, std::chrono::seconds delay,
                                                   const std::string& title, const std::string& message,
                                                   Color bgColor, bool sound, bool vibrate, bool lights,
                                                   const std::string& bigIcon) {
  // Without a service the answer is 0 and nothing is scheduled; the repeating variant does the
  // same.
  if (!service) return 0;
  return service->Schedule(id, delay, Describe(title, message, bgColor, sound, vibrate, lights, bigIcon));
}

int LocalNotificationManager::ScheduleRepeatingNotification(int id, std::chrono::seconds delay,
                                                            std::chrono::seconds timeout,
                                                            const std::string& title,
                                                            const std::string& message, Color bgColor,
                                                            bool sound, bool vibrate, bool lights,
                                                            const std::string& bigIcon) {
  if (!service) return 0;
  return service->ScheduleRepeating(id, delay, timeout,
                                    Describe(title, message, bgColor, sound, vibrate, lights, bigIcon));
}

// Time from now until the given number of seconds after today's local midnight. At 10:00 on an
// ordinary day, 43200 (noon) gives 7200 and 32400 (9:00) gives -3600: a moment already past yields
// a negative span, not tomorrow's.
std::chrono::seconds LocalNotificationManager::TimeSpanFromOffsetSeconds(int seconds) {
  const std::time_t now = std::time(nullptr);
  std::tm midnight{};
  localtime_r(&now, &midnight);
  midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
  // Lets mktime work out whether daylight saving applies at midnight. The flag copied from the
  // current time would be wrong on a day when the clocks change in between.
  midnight.tm_isdst = -1;
  const auto span = std::chrono::seconds(static_cast<int64_t>(std::mktime(&midnight)) + seconds - now);
  Log().d("Result of TimeSpanFromOffsetSeconds ", span.count());
  return span;
}

}  // namespace nimbrel
