#pragma once

#include <chrono>

#include <string>

#include "platform/core/color.h"

namespace nimbrel {

/// A reminder the player sees outside the game, such as that a collector has finished mining.
struct Notification {
  std::string title;
  std::string message;
  Color color;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string largeIcon;
  std::string channel = "default";
};

/// The platform's local notifications: reminders scheduled ahead under an id, which outlive the game.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  /// Removes the reminders that are being shown.
  virtual void ClearShown() = 0;
  /// Drops the pending reminder of that id, if there is one.
  virtual void Cancel(int id) = 0;
  /// Shows the reminder after `delay` under `id`, replacing a pending one of the same id. Returns the id.
  virtual int Schedule(int id, std::chrono::seconds delay, const Notification& notification) = 0;
  /// As Schedule, and then again every `interval` until it is cancelled. Returns the id.
  virtual int ScheduleRepeating(int id, std::chrono::seconds delay, std::chrono::seconds interval,
                                const Notification& notification) = 0;
  /// The changes made from here to the matching EndChanges reach the device's store together, once,
  /// and only when they changed the schedule. The two may nest.
  virtual void BeginChanges() {}
  virtual void EndChanges() {}
};

/// Groups the changes to the schedule made during its life (see BeginChanges).
class NotificationChanges {
 public:
  explicit NotificationChanges(NotificationService& service) : service(service) { service.BeginChanges(); }
  ~NotificationChanges() { service.EndChanges(); }
  NotificationChanges(const NotificationChanges&) = delete;
  NotificationChanges& operator=(const NotificationChanges&) = delete;

 private:
  NotificationService& service;
};

}  // namespace nimbrel
