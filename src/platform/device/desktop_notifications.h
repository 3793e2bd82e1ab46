#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/notifications.h"

namespace nimbrel {

/// Local notifications on a desktop: the schedule is kept in a file of the data directory, readable
/// by the user alone, so reminders survive the game's end; they are shown while the game runs, by the
/// window, which polls for those whose time has come. A reminder that fell due while the game was not
/// running is shown at the next start. The file is written only when the schedule has changed, and a
/// group of changes is written once, at its end. Main thread only.
class DesktopNotifications : public NotificationService {
 public:
  /// Seconds since the Unix epoch, from the caller's clock.
  using Clock = std::function<int64_t()>;

  struct Entry {
    int id = 0;
    int64_t due = 0;
    int64_t every = 0;  // seconds between showings of a repeating reminder; 0 shows it once
    Notification notification;
  };

  DesktopNotifications(std::filesystem::path file, Clock clock);

  void ClearShown() override;
  void Cancel(int id) override;
  int Schedule(int id, std::chrono::seconds delay, const Notification& notification) override;
  int ScheduleRepeating(int id, std::chrono::seconds delay, std::chrono::seconds interval,
                        const Notification& notification) override;
  void BeginChanges() override;
  void EndChanges() override;

  /// Moves the reminders whose time has come from the schedule to those shown, and returns them. A
  /// repeating one is shown once, however many of its times have passed, and stays scheduled for the
  /// next time still to come.
  std::vector<Entry> Poll();
  const std::vector<Entry>& Shown() const { return shown; }
  const std::vector<Entry>& Pending() const { return pending; }

 private:
  void Load();
  void Store();
  std::string Document() const;

  std::filesystem::path file;
  Clock clock;
  std::vector<Entry> pending;
  std::vector<Entry> shown;
  bool mustNotOverwrite = false;
  /// The schedule as the file holds it, so that an unchanged one is not written again.
  std::string stored;
  /// Groups of changes still open; the file waits for the last to end.
  int openChanges = 0;
};

}  // namespace nimbrel
