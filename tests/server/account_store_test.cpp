/*
 * Tests that accounts survive reopening, damaged files and sudden death of the process. Most
 * checks close one store and open another on the same folder, so that they see what reached the
 * disk and not what was in memory. For crashes, KillAfter forks a child that works without pause
 * and reports each finished step on a pipe, then kills it; the parent checks that every reported
 * step is still there. AtomicFile is tested in the same way on its own, beneath the store.
 */
#include "server/account_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "server/atomic_file.h"
#include "temp_folder.h"

namespace nimbrel::server {
namespace {

// A missing file reads as an empty string, just like an empty one.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class AccountStoreTest : public testing::Test {
 protected:
  ~AccountStoreTest() override { std::filesystem::remove_all(folder); }
  // Must stay above `file`, whose initializer uses it.
  std::filesystem::path folder = FreshFolder();
  std::filesystem::path file = folder / AccountStore::kFileName;
};

TEST_F(AccountStoreTest, KeepsAccountsAcrossReopeningWithPasswordsOnlyAsSaltedHashes) {
  UserConfigClass arabic;
  arabic.SettingLanguage = SystemLanguage::Arabic;
  AccountStore::NewAccount first, second;
  {
    AccountStore store(folder);
    first = store.Register("first@example.org", arabic);
    second = store.Register("", UserConfigClass());
  }
  EXPECT_NE(first.id, second.id);
  EXPECT_NE(first.password, second.password);
  EXPECT_NE(first.username, second.username);
  const std::regex pilotName("[A-Za-z]{4,8}[0-9]{4}");
  EXPECT_TRUE(std::regex_match(first.username, pilotName)) << first.username;

  const std::string text = Contents(file);
  EXPECT_EQ(text.find(first.password), std::string::npos);
  EXPECT_EQ(text.find(second.password), std::string::npos);
  const std::regex hash(R"(\$argon2id\$[^"]+)");
  // Each match runs from the hash's prefix to the closing quote, so two accounts give two matches.
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), hash), std::sregex_iterator()), 2);
  // Compares all the permission bits, so any access for group or others fails the test.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  AccountStore reopened(folder);
  EXPECT_EQ(reopened.Size(), 2u);
  const auto signedIn = reopened.SignIn(first.id, first.password);
  ASSERT_TRUE(signedIn);
  EXPECT_EQ(signedIn->username, first.username);
  EXPECT_EQ(signedIn->user->SettingLanguage, SystemLanguage::Arabic);
  EXPECT_EQ(signedIn->user->CountLogins, 1);
  // A new store counts the second sign-in although the first store is still open, so the first
  // count was already on disk.
  EXPECT_EQ(AccountStore(folder).SignIn(first.id, first.password)->user->CountLogins, 2);
  EXPECT_FALSE(reopened.SignIn(first.id, second.password));
  EXPECT_FALSE(reopened.SignIn(second.id, first.password));
  EXPECT_FALSE(reopened.SignIn("unknown", first.password));
}

TEST_F(AccountStoreTest, SetsAnUnreadableFileAsideAndNeverOverwritesIt) {
  // Ranges from an empty file through cut-off JSON and wrong types to plain bytes. The last case
  // gives its length, 12, because it begins with a zero byte: without the length the string would
  // end there and repeat the empty case.
  const std::string cases[] = {
      "",
      "{\"accounts\": [",
      "[]",
      "{\"accounts\": 5}",
      "{\"accounts\": [{\"id\": \"a\", \"passwordHash\": \"h\", \"email\": \"\", \"username\": \"u\"}]}",
      std::string("\x00\xFF\x1F\x8B garbage", 12),
  };
  for (const std::string& unreadable : cases) {
    // A fresh folder for each case, or the file set aside by the previous one would still hold the
    // name checked below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Write(file, unreadable);
    {
      AccountStore store(folder);
      EXPECT_EQ(store.Size(), 0u);
      store.Register("", UserConfigClass());
    }
    const auto setAside = folder / AccountStore::kSetAsideName;
    EXPECT_EQ(Contents(setAside), unreadable);
    EXPECT_EQ(AccountStore(folder).Size(), 1u);

    // A second unreadable file goes beside the first, which keeps its bytes.
    Write(file, "{");
    EXPECT_EQ(AccountStore(folder).Size(), 0u);
    EXPECT_EQ(Contents(setAside), unreadable);
    EXPECT_EQ(Contents(folder / (std::string(AccountStore::kSetAsideName) + ".1")), "{");
  }
}

TEST_F(AccountStoreTest, ATornTemporaryFileNeverReplacesTheRealOne) {
  AccountStore::NewAccount account;
  {
    AccountStore store(folder);
    account = store.Register("", UserConfigClass());
  }
  // Imitates a process that died while writing: a half-written temporary file beside a whole real
  // one. The store must open the real file and still be able to save over the leftover.
  Write(AtomicFile::TemporaryFor(file), "{\"accounts\": [{\"id\": ");
  AccountStore store(folder);
  ASSERT_TRUE(store.SignIn(account.id, account.password));
  const auto another = store.Register("", UserConfigClass());
  EXPECT_TRUE(AccountStore(folder).SignIn(another.id, another.password));
  EXPECT_FALSE(std::filesystem::exists(folder / AccountStore::kSetAsideName));
}

/// Runs `work` in a child process that reports each step done with one line on a pipe, and kills it
/// at a random moment after `steps` lines have come. Gives back the lines.
std::vector<std::string> KillAfter(int steps, std::chrono::microseconds delay,
                                   const std::function<void(FILE* report)>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    FILE* report = fdopen(pipeEnds[1], "w");
    // Line buffering sends each report as soon as it is written. With a full buffer, finished
    // steps would be lost in the kill and the parent would wait for them.
    setvbuf(report, nullptr, _IOLBF, 0);
    work(report);
    // Leaves without running the exit handlers or flushing the output buffers copied from the test
    // process.
    _exit(0);
  }
  // Otherwise the parent itself would hold the pipe open, and fgets would wait forever if the
  // child ended early.
  close(pipeEnds[1]);
  FILE* reports = fdopen(pipeEnds[0], "r");
  std::vector<std::string> lines;
  char line[256];
  while (static_cast<int>(lines.size()) < steps && fgets(line, sizeof line, reports))
    lines.emplace_back(line);
  // The child goes on working during the delay, so the kill can fall anywhere in a later step.
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  // Once the child is reaped nothing writes to the folder any more, and the caller can check the
  // files.
  waitpid(child, nullptr, 0);
  fclose(reports);
  return lines;
}

TEST(AtomicFile, AKillAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  const std::filesystem::path folder = FreshFolder();
  const std::filesystem::path path = folder / "record";
  // Large versions, numbered in a fixed width, so that kills land inside the writing as well as
  // around it.
  const auto version = [](int number) {
    std::string text(1 << 20, 'x');
    const std::string digits = std::to_string(number);
    text.replace(0, digits.size(), digits);
    text.replace(text.size() - 3, 3, "end");
    return text;
  };
  // A fixed seed repeats the same step counts and delays, though the exact moment of each kill
  // still varies.
  std::mt19937 random(2024);
  int lastReported = -1;
  for (int round = 0; round < 40; ++round) {
    // Numbers go on from the version found last, so a higher number is always a newer file.
    const int first = lastReported + 1;
    const auto reported = KillAfter(static_cast<int>(random() % 3) + 1,
                                    std::chrono::microseconds(random() % 3000), [&](FILE* report) {
                                      // The megabyte is built once and just the digits change, so
                                      // the child spends its time in Replace. Numbers only grow,
                                      // so no digit of an older one is left behind.
                                      std::string text = version(0);
                                      for (int number = first;; ++number) {
                                        const std::string digits = std::to_string(number);
                                        text.replace(0, digits.size(), digits);
                                        AtomicFile::Replace(path, text);
                                        fprintf(report, "%d\n", number);
                                      }
                                    });
    ASSERT_FALSE(reported.empty());
    const std::string found = AtomicFile::Read(path).value_or("");
    ASSERT_FALSE(found.empty()) << "round " << round;
    // Reading stops at the first x, so "12xxx" gives 12. Comparing with the full text of that
    // version then reveals a mixture of two writes or a missing end.
    const int number = std::stoi(found);
    EXPECT_EQ(found, version(number)) << "round " << round;
    // The file may be ahead of the reports: after the parent has read 4, the child can finish 5 or
    // 6 before the kill.
    EXPECT_GE(number, std::stoi(reported.back()));
    lastReported = number;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(AccountStoreTest, AKillAtAnyMomentLosesNoAccount) {
  std::mt19937 random(7);
  // Grows over the rounds, so accounts from earlier rounds are checked again after each later
  // kill.
  std::vector<std::pair<std::string, std::string>> accounts;
  for (int round = 0; round < 3; ++round) {
    const auto reported = KillAfter(
        static_cast<int>(random() % 2) + 1, std::chrono::microseconds(random() % 50000), [&](FILE* report) {
          AccountStore store(folder);
          for (;;) {
            const auto created = store.Register("", UserConfigClass());
            // Reported only after Register has returned, so each line names an account that the
            // store has promised to keep.
            fprintf(report, "%s %s\n", created.id.c_str(), created.password.c_str());
          }
        });
    for (const std::string& line : reported) {
      std::istringstream words(line);
      std::string id, password;
      words >> id >> password;
      accounts.emplace_back(id, password);
    }
    AccountStore store(folder);
    // At least as many, because the child may have saved an account whose line was never read.
    EXPECT_GE(store.Size(), accounts.size());
    for (const auto& [id, password] : accounts) EXPECT_TRUE(store.SignIn(id, password)) << id;
    EXPECT_FALSE(std::filesystem::exists(folder / AccountStore::kSetAsideName));
  }
}

}  // namespace
}  // namespace nimbrel::server
