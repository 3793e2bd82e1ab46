/*
 * Checks how the state of the player's collectors turns into scheduled desktop reminders. A test
 * puts a collector into a state, refreshes through LocalNotificationManager and looks up what the
 * notification service has pending by id. The service's clock stands still at kNow, so due times
 * are exact sums. The manager reaches the service through a pointer shared by the whole process,
 * which the fixture sets and takes back. Further tests count the writes to the schedule's file and
 * check the span to a time of day.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "file_writes.h"
#include "hangar/local_notification_manager.h"
#include "platform/device/desktop_notifications.h"
#include "temp_folder.h"
#include "ui/i18n/i18n.h"

namespace nimbrel {
namespace {

constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kDay = 86400;

/// Reminders speak the player's language.
std::string Translated(const char* text) {
  // Texts are compared through the same translation the reminders use, so the tests do not depend
  // on which language is set.
  return I18n::Instance().__(text, false, false);
}

/// The reminders of a real desktop schedule, kept in a temporary folder, on a fixed clock.
class CollectorReminders : public ::testing::Test {
 protected:
  CollectorReminders() : service(folder / "reminders.json", [] { return kNow; }) {
    LocalNotificationManager::SetService(&service);
    game.Collectors = {std::make_shared<CollectorsClass>(), std::make_shared<CollectorsClass>()};
    game.Collectors[1]->Name = "Collector2";
    // The server's time is unrelated to kNow. A collector's remaining time is worked out on this
    // clock, and only that remainder is added to kNow.
    user.ServerTime = 50'000;
  }
  // Clears the manager's pointer before the service it leads to is destroyed.
  ~CollectorReminders() override { LocalNotificationManager::SetService(nullptr); }

  void SetCollector(size_t k, CollectorState state, int64_t secondsLeft = 0) {
    user.Collectors[k]->state = state;
    // Works back from the time that should be left. With a CollectionTime of 3600 and 600 seconds
    // left, the last collection was at 50000 + 600 - 3600 = 47000. With 0 left, mining ends at
    // this very moment.
    user.Collectors[k]->LastCollectionTimeStamp =
        static_cast<int32_t>(user.ServerTime + secondsLeft - game.Collectors[k]->CollectionTime);
  }
  void Refresh() { LocalNotificationManager::RefreshAllNotifications(user, game); }

  std::vector<int> PendingIds() const {
    std::vector<int> ids;
    for (const auto& entry : service.Pending()) ids.push_back(entry.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The result points into the service's own list, so look an entry up again after a refresh
  // instead of keeping the pointer. It is null when nothing with that id is pending.
  const DesktopNotifications::Entry* Pending(int id) const {
    for (const auto& entry : service.Pending())
      if (entry.id == id) return &entry;
    return nullptr;
  }
  // Both ends are included: Ids(100, 129) holds 30 ids.
  static std::vector<int> Ids(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
  }

  // Declared before service, so that the folder exists when the service opens its file there and
  // outlives it.
  TempFolder folder;
  DesktopNotifications service;
  GameConfigClass game;
  UserConfigClass user;
};

TEST_F(CollectorReminders, EachStateSchedulesItsSeriesWithItsIdsDelaysAndTexts) {
  SetCollector(0, CollectorState::Mining, 600);
  Refresh();
  // Thirty reminders, the first when mining ends and then one a day, so number 129 comes 29 days
  // after number 100.
  EXPECT_EQ(PendingIds(), Ids(100, 129));
  EXPECT_EQ(Pending(100)->due, kNow + 600);
  EXPECT_EQ(Pending(129)->due, kNow + 600 + 29 * kDay);
  EXPECT_EQ(Pending(100)->notification.title, Translated("Vaskar Wardens"));
  EXPECT_EQ(Pending(100)->notification.message, Translated("Collector1"));
  EXPECT_EQ(Pending(100)->notification.largeIcon, "app_icon");
  EXPECT_EQ(Pending(100)->notification.channel, "default");

  SetCollector(0, CollectorState::MiningComplete);
  Refresh();
  EXPECT_EQ(PendingIds(), Ids(4, 33));
  EXPECT_EQ(Pending(4)->due, kNow + 900);
  EXPECT_EQ(Pending(5)->due, kNow + 900 + kDay);
  EXPECT_EQ(Pending(4)->notification.message, Translated("You forgot to Collect supplies!"));

  SetCollector(0, CollectorState::ReadyToMine);
  Refresh();
  // This series shares ids 4 to 32 with the one before it. That 33 is gone shows that the old
  // series was cancelled and not just written over.
  EXPECT_EQ(PendingIds(), Ids(3, 32));
  EXPECT_EQ(Pending(3)->notification.message, Translated("You forgot to request supplies!"));
}

TEST_F(CollectorReminders, OnlyCollectorsStillMiningAreReminded) {
  SetCollector(0, CollectorState::Mining, 600);
  // Its state still says mining, but no time is left, so it adds no reminder of its own.
  SetCollector(1, CollectorState::Mining, 0);
  Refresh();
  EXPECT_EQ(PendingIds(), Ids(100, 129));

  // A finished collector beside a mining one: the mining series alone.
  SetCollector(1, CollectorState::MiningComplete);
  Refresh();
  EXPECT_EQ(PendingIds(), Ids(100, 129));
}

TEST_F(CollectorReminders, StartingToMineCancelsTheWholeSomethingToCollectSeries) {
  SetCollector(0, CollectorState::MiningComplete);
  Refresh();
  // The last id of the old series has to be there first, or its absence afterwards would prove
  // nothing.
  ASSERT_NE(Pending(33), nullptr);
  SetCollector(0, CollectorState::Mining, 1200);
  Refresh();
  EXPECT_EQ(PendingIds(), Ids(100, 129));
}

TEST_F(CollectorReminders, NoRemindersToScheduleStillClearsTheShownOnes) {
  // Zero is a valid length for a series: the refresh runs through and leaves nothing pending.
  game.CollectorsNotification->NumberOfForgotNotificationsToSchedule = 0;
  Refresh();
  EXPECT_TRUE(service.Pending().empty());
}

TEST_F(CollectorReminders, ARepeatingReminderGoesToTheServiceOnTheDefaultChannel) {
  // The call returns the id it was given. The first reminder comes after a minute, and the later
  // ones a day apart.
  EXPECT_EQ(LocalNotificationManager::ScheduleRepeatingNotification(
                9, std::chrono::seconds(60), std::chrono::seconds(kDay), "Vaskar Wardens", "Daily supplies",
                LocalNotificationManager::notificationColor, false, true, false, "app_icon"),
            9);
  const DesktopNotifications::Entry* daily = Pending(9);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->due, kNow + 60);
  EXPECT_EQ(daily->every, kDay);
  EXPECT_EQ(daily->notification.channel, "default");
  EXPECT_FALSE(daily->notification.sound);
  EXPECT_TRUE(daily->notification.vibrate);
  EXPECT_EQ(daily->notification.largeIcon, "app_icon");
}

TEST_F(CollectorReminders, ARefreshWritesTheScheduleOnceAndOnlyWhenItChanged) {
  FileWrites writes(folder / "reminders.json");
  const struct {
    const char* when;
    CollectorState state;
    int written;
  } refreshes[] = {
      {"the first refresh schedules a whole series", CollectorState::ReadyToMine, 1},
      {"the same state at the same time changes nothing", CollectorState::ReadyToMine, 0},
      {"mining cancels that series and schedules another", CollectorState::Mining, 1},
      {"mining still", CollectorState::Mining, 0},
  };
  for (const auto& refresh : refreshes) {
    // Counting from here measures this refresh alone. As both clocks stand still, the same state
    // gives the same due times, and an unchanged schedule must cause no write.
    const int before = writes.Count();
    SetCollector(0, refresh.state, 600);
    Refresh();
    EXPECT_EQ(writes.Count() - before, refresh.written) << refresh.when;
    // What the next start of the game reads is what the refresh scheduled.
    const DesktopNotifications stored(folder / "reminders.json", [] { return kNow; });
    // Stops the test when the sizes differ, since the loop below uses one index for both lists.
    ASSERT_EQ(stored.Pending().size(), service.Pending().size()) << refresh.when;
    for (size_t i = 0; i < stored.Pending().size(); ++i) {
      EXPECT_EQ(stored.Pending()[i].id, service.Pending()[i].id) << refresh.when;
      EXPECT_EQ(stored.Pending()[i].due, service.Pending()[i].due) << refresh.when;
    }
  }
}

TEST(TimeSpanFromOffsetSeconds, CountsFromNowToTodaysMidnightPlusTheOffset) {
  // Taken twice, in case the day turns between the two calls.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The span is today's midnight plus the offset, minus now. At 15:00 an offset of 0 gives minus
    // 15 hours, and one of 20 hours gives plus 5.
    const auto toMidnight = LocalNotificationManager::TimeSpanFromOffsetSeconds(0);
    const auto toEvening = LocalNotificationManager::TimeSpanFromOffsetSeconds(20 * 3600);
    // Each call reads the clock for itself. If it moved on in between, the difference is not
    // exactly 20 hours and the pair is taken again.
    if (toEvening - toMidnight != std::chrono::hours(20)) continue;
    EXPECT_LE(toMidnight.count(), 0) << "today's midnight has passed";
    EXPECT_GT(toMidnight.count(), -kDay - 3600) << "and was less than a day ago (a day can be 25 hours)";
    return;
  }
  ADD_FAILURE() << "the offset is not added to the span";
}

}  // namespace
}  // namespace nimbrel
