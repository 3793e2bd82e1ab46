/*
 * Exercises the desktop versions of the device services: saved games, analytics, notifications,
 * test lab and sending the window to the background. Those that keep files work in a temporary
 * folder, and a second object opened on the same path plays the part of the next run. Time comes
 * from a local variable that the tests move by hand. Callbacks are answered before the call
 * returns, so results are read on the next line.
 */
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/device/analytics.h"
#include "platform/device/background.h"
#include "platform/device/desktop_notifications.h"
#include "platform/device/local_games_service.h"
#include "platform/device/test_lab.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

// Reads the whole file with its line ends. A file that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the nine permission bits. The struct starts zeroed, so a failed stat gives 0 and fails the
// comparison with 0600.
mode_t Permissions(const std::filesystem::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mode & 0777;
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Services made by one test share the folder, and with it the key file and machine id, so a later
// one can unseal what an earlier one wrote.
class GamesServiceTest : public ::testing::Test {
 protected:
  Sealer MakeSealer() { return Sealer::ForDevice(folder / "device.key", folder / "machine-id"); }
  std::unique_ptr<LocalGamesService> Service() {
    return std::make_unique<LocalGamesService>(folder / "games", MakeSealer());
  }
  TempFolder folder;
};

TEST_F(GamesServiceTest, KeepsTheSavedGameSealedAcrossRuns) {
  const std::string credentials = R"({"UserId":"5f1c","UserPassword":"p4ss"})";
  {
    auto games = Service();
    // Starts as true, so the check passes only if the callback really reports a failure.
    bool opened = true;
    games->OpenSavedGame("UserDataFileproduction", [&](bool success, SavedGame) { opened = success; });
    EXPECT_FALSE(opened) << "not signed in yet";
    EXPECT_EQ(games->Avatar(), nullptr);

    bool signedIn = false;
    games->Authenticate([&](bool success) { signedIn = success; });
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(games->IsAuthenticated());
    EXPECT_EQ(games->PlayerEmail(), "");
    games->OpenSavedGame("UserDataFileproduction", [&](bool success, SavedGame game) {
      // Inside a lambda this returns from the lambda alone, not from the test.
      ASSERT_TRUE(success);
      // A game never saved still reads successfully, with no bytes. Failure is kept for saves that
      // exist but cannot be read.
      games->ReadSavedGame(game, [](bool read, std::vector<uint8_t> bytes) {
        EXPECT_TRUE(read);
        EXPECT_TRUE(bytes.empty()) << "nothing saved yet";
      });
      games->CommitSavedGame(game, Bytes(credentials), [](bool written) { EXPECT_TRUE(written); });
    });
  }
  auto games = Service();
  const auto file = games->PathOf("UserDataFileproduction");
  EXPECT_EQ(Permissions(file), 0600u);
  // The password must not stand in the file as plain text.
  EXPECT_EQ(Contents(file).find("p4ss"), std::string::npos);
  // An empty callback is accepted.
  games->Authenticate({});
  std::vector<uint8_t> read;
  // A saved game is known by its name alone, so it can be read without being opened first.
  games->ReadSavedGame({"UserDataFileproduction"}, [&](bool success, std::vector<uint8_t> bytes) {
    EXPECT_TRUE(success);
    read = std::move(bytes);
  });
  EXPECT_EQ(read, Bytes(credentials));

  games->DeleteSavedGame({"UserDataFileproduction"});
  // After a deletion the game reads as one that was never saved.
  games->ReadSavedGame({"UserDataFileproduction"}, [&](bool success, std::vector<uint8_t> bytes) {
    EXPECT_TRUE(success);
    EXPECT_TRUE(bytes.empty());
  });
}

TEST_F(GamesServiceTest, ADamagedSavedGameFailsToRead) {
  auto games = Service();
  games->Authenticate({});
  games->CommitSavedGame({"UserDataFileproduction"}, Bytes("{}"), {});
  // One extra byte at the end is enough: the read must fail, neither returning the contents nor
  // passing as an empty save.
  std::ofstream(games->PathOf("UserDataFileproduction"), std::ios::app) << "x";
  bool succeeded = true;
  games->ReadSavedGame({"UserDataFileproduction"},
                       [&](bool success, std::vector<uint8_t>) { succeeded = success; });
  EXPECT_FALSE(succeeded);
}

TEST_F(GamesServiceTest, ThePlayerKeepsTheirPicture) {
  auto first = Service();
  first->Authenticate({});
  const Image* avatar = first->Avatar();
  ASSERT_TRUE(avatar);
  EXPECT_EQ(avatar->width, LocalGamesService::kAvatarSize);
  EXPECT_EQ(avatar->height, LocalGamesService::kAvatarSize);
  // Compares the four bytes of the pixel at (0, 0) with those at (48, 48).
  EXPECT_NE(std::vector<uint8_t>(avatar->Row(0), avatar->Row(0) + 4),
            std::vector<uint8_t>(avatar->Row(48) + 48 * 4, avatar->Row(48) + 49 * 4))
      << "a picture, not a plain square";
  auto again = Service();
  again->Authenticate({});
  // The pointer leads into the first service, which must still be alive here.
  EXPECT_EQ(again->Avatar()->pixels, avatar->pixels);
}

TEST(FileAnalytics, WritesEventsLocallyAndKeepsTheFileSmall) {
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  int64_t now = 1700000000000;
  // The limit of 200 bytes holds one event but not two: the first line takes 108 bytes and the
  // second 100, together 208.
  FileAnalytics analytics(
      file, [&] { return now; }, 200);
  analytics.Event("DesignEvent", "Called", "PointerClick_ToBattle", 0);
  EXPECT_EQ(
      Contents(file),
      R"({"action":"Called","category":"DesignEvent","label":"PointerClick_ToBattle","time":1700000000000,"value":0})"
      "\n");
  EXPECT_EQ(Permissions(file), 0600u);
  now += 1000;
  analytics.Event("DesignEvent", "Called", "BattleAvgFPS", 55);
  // The second event would pass the limit, so the first has moved to the file ending in .1 and the
  // main file starts again.
  EXPECT_NE(Contents(folder / "analytics.jsonl.1").find("PointerClick_ToBattle"), std::string::npos);
  EXPECT_NE(Contents(file).find("BattleAvgFPS"), std::string::npos);
  EXPECT_LE(std::filesystem::file_size(file), 200u);
}

TEST(DesktopNotifications, KeepTheScheduleAcrossRunsAndShowWhatIsDue) {
  TempFolder folder;
  const auto file = folder / "notifications.json";
  int64_t now = 1000;
  const auto clock = [&] { return now; };
  Notification collected{"Vaskar Wardens", "You forgot to Collect supplies!", Color::Hex(0x0A6583FF)};
  {
    DesktopNotifications notifications(file, clock);
    // Times are in seconds, so this falls due at 1000 + 900 = 1900. The id given is the id
    // returned.
    EXPECT_EQ(notifications.Schedule(4, std::chrono::seconds(900), collected), 4);
    EXPECT_EQ(notifications.Schedule(5, std::chrono::seconds(900 + 86400), collected), 5);
    Notification first = collected;
    first.message = "Collector 1";
    notifications.Schedule(100, std::chrono::seconds(600), first);
    notifications.Schedule(100, std::chrono::seconds(700), first);  // replaces the pending one
    // Cancelling a pending id removes it, while an unknown one such as 77 changes nothing.
    notifications.Cancel(5);
    notifications.Cancel(77);
    EXPECT_TRUE(notifications.Poll().empty());
  }
  EXPECT_EQ(Permissions(file), 0600u);
  // What this object knows comes from the file: id 4 due at 1900 and id 100 due at 1700.
  DesktopNotifications notifications(file, clock);
  ASSERT_EQ(notifications.Pending().size(), 2u);
  // At 1800 only id 100 is due. Its replaced time would have been 1600, the new one is 1700.
  now += 800;
  const auto due = notifications.Poll();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].id, 100);
  EXPECT_EQ(due[0].notification.message, "Collector 1");
  EXPECT_EQ(due[0].notification.color, collected.color);
  // No channel was set, so the default name has come through the file.
  EXPECT_EQ(due[0].notification.channel, "default");
  // Exactly 1900: a notification is due at its very second, not one later. Poll moves what it
  // returns from pending to shown.
  now += 100;
  notifications.Poll();
  EXPECT_EQ(notifications.Shown().size(), 2u);
  notifications.ClearShown();
  EXPECT_TRUE(notifications.Shown().empty());
  EXPECT_TRUE(DesktopNotifications(file, clock).Pending().empty());
}

TEST(DesktopNotifications, ARepeatingReminderComesBackUntilCancelledAndAcrossRuns) {
  TempFolder folder;
  const auto file = folder / "notifications.json";
  int64_t now = 0;
  const auto clock = [&] { return now; };
  // This object is gone at the end of the statement, so the reminder lives on only in the file.
  DesktopNotifications(file, clock)
      .ScheduleRepeating(7, std::chrono::seconds(60), std::chrono::seconds(100),
                         {"Vaskar Wardens", "Daily supplies"});
  DesktopNotifications notifications(file, clock);  // the next run keeps it
  now = 59;
  EXPECT_TRUE(notifications.Poll().empty());
  now = 60;
  EXPECT_EQ(notifications.Poll().size(), 1u);
  EXPECT_TRUE(notifications.Poll().empty()) << "once for each time it falls due";
  now = 400;  // three times have passed meanwhile: it shows once, and waits for the next
  EXPECT_EQ(notifications.Poll().size(), 1u);
  ASSERT_EQ(notifications.Pending().size(), 1u);
  // The reminder keeps to the rhythm of its first time: 60, 160, 260, 360, then 460. Counting from
  // the late poll would give 500.
  EXPECT_EQ(notifications.Pending()[0].due, 460);
  EXPECT_EQ(DesktopNotifications(file, clock).Pending()[0].due, 460);
  notifications.Cancel(7);
  now = 1000;
  EXPECT_TRUE(notifications.Poll().empty());
}

TEST(DesktopNotifications, AnUnreadableScheduleIsSetAside) {
  TempFolder folder;
  const auto file = folder / "notifications.json";
  // This is valid JSON, but the id is text where a number belongs, and that makes the schedule
  // unreadable.
  std::ofstream(file) << R"({"pending": [{"id": "four"}]})";
  DesktopNotifications notifications(file, [] { return int64_t{0}; });
  EXPECT_TRUE(notifications.Pending().empty());
  EXPECT_EQ(Contents(folder / "notifications.json.unreadable"), R"({"pending": [{"id": "four"}]})");
  // Scheduling works again after the bad file is set aside, and the new entry is saved.
  notifications.Schedule(3, std::chrono::seconds(1), {});
  EXPECT_EQ(DesktopNotifications(file, [] { return int64_t{0}; }).Pending().size(), 1u);
}

TEST(FileTestLab, WritesResultsAndQuitsOnceWhenComplete) {
  TempFolder folder;
  int quits = 0;
  FileTestLab lab(folder / "results.txt", 1, [&] { ++quits; });
  EXPECT_TRUE(lab.IsTestScenarioRunning());
  EXPECT_EQ(lab.ScenarioNumber(), 1);
  lab.WriteResult("Scenario number1");
  lab.WriteResult("Scenario completed");
  EXPECT_EQ(Contents(folder / "results.txt"), "Scenario number1\nScenario completed\n");
  lab.Complete();
  // Completing twice must not call the quit hook twice.
  lab.Complete();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(lab.IsComplete());

  // Without a scenario the number is 0, and an empty quit hook is accepted.
  FileTestLab idle(folder / "idle.txt", std::nullopt, {});
  EXPECT_FALSE(idle.IsTestScenarioRunning());
  EXPECT_EQ(idle.ScenarioNumber(), 0);
}

TEST(WindowBackground, MinimisesThroughTheWindowsHook) {
  WindowBackground background;
  // With no hook set there is nothing to minimise, and the result says so.
  EXPECT_FALSE(background.MoveToBackground());
  int minimised = 0;
  background.SetHook([&] { ++minimised; });
  EXPECT_TRUE(background.MoveToBackground());
  EXPECT_EQ(minimised, 1);
}

}  // namespace
}  // namespace nimbrel
