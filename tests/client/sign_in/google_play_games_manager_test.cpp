// The account in the games service's saved game, against the desktop's own stand-in for the service.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "client/sign_in/google_play_games_manager.h"
#include "platform/device/local_games_service.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

// Checks how the manager writes, reads and deletes the account in a saved game, using a local
// games service in place of the online one. ControlledGames can hold back or fail its answers,
// while the CloudAccount fixture reads and writes the saved bytes without the manager, so that
// each side can be checked against the other. Unless a test holds something back, answers come
// within the call and can be checked on the next line. A hold or failure flag must be set before
// the call it is meant to affect.
constexpr const char* kSave = "UserDataFileproduction";

/// The desktop's games service, with a sign-in and opens the test answers, and an open it can make fail.
class ControlledGames final : public LocalGamesService {
 public:
  using LocalGamesService::LocalGamesService;

  void Authenticate(std::function<void(bool success)> done) override {
    if (!holdSignIn) return LocalGamesService::Authenticate(std::move(done));
    held = std::move(done);
  }
  void AnswerSignIn(bool success) {
    // Moved out first, so the slot is free if the callback starts another sign-in. A sign-in must
    // be held when this is called: invoking an empty std::function throws.
    auto done = std::move(held);
    if (success) {
      LocalGamesService::Authenticate(std::move(done));
    } else {
      done(false);
    }
  }
  void OpenSavedGame(const std::string& name,
                     std::function<void(bool success, SavedGame game)> done) override {
    // Tested before holdOpens, so a failing open answers at once even while other opens are held.
    if (failOpen) return done(false, SavedGame{name});
    if (holdOpens) {
      // The name and callback are captured by value because the open runs after this call has
      // returned. It calls the base class directly, so running it does not hold it a second time.
      heldOpens.push_back([this, name, done] { LocalGamesService::OpenSavedGame(name, done); });
      return;
    }
    LocalGamesService::OpenSavedGame(name, std::move(done));
  }

  bool holdSignIn = false;
  bool failOpen = false;
  /// Opens wait until the test lets them complete, as a service that answers later does.
  bool holdOpens = false;
  std::vector<std::function<void()>> heldOpens;
  std::function<void(bool)> held;
};

struct Read {
  bool success;
  std::string id;
  std::string password;
};

class CloudAccount : public ::testing::Test {
 public:
  CloudAccount()
      : games(std::make_shared<ControlledGames>(
            folder / "games", Sealer::ForDevice(folder / "device.key", folder / "no-machine-id"))) {}

  // An empty result means the callback has not run, which differs from an answer that reports
  // failure. The callback writes to a local variable, so this is only for reads that answer before
  // the call returns.
  std::optional<Read> ReadAccount(GooglePlayGamesManager& manager) {
    std::optional<Read> read;
    manager.ReadFromGoogle(
        kSave, [&read](bool success, const std::string&, const std::string& id, const std::string& password) {
          read = Read{success, id, password};
        });
    return read;
  }
  std::string SavedBytes() {
    std::string text;
    games->OpenSavedGame(kSave, [&](bool, SavedGame game) {
      games->ReadSavedGame(
          game, [&](bool, std::vector<uint8_t> bytes) { text.assign(bytes.begin(), bytes.end()); });
    });
    return text;
  }
  // Goes past the manager, so any text can be stored, whether it is an account or not.
  void Save(const std::string& text) {
    games->OpenSavedGame(kSave, [&](bool, SavedGame game) {
      games->CommitSavedGame(game, std::vector<uint8_t>(text.begin(), text.end()), {});
    });
  }

  // Declared before the service because members are built in this order and the service's paths
  // come from the folder.
  TempFolder folder;
  std::shared_ptr<ControlledGames> games;
};

TEST_F(CloudAccount, KeepsTheAccountAsOneCompactObjectAndReadsItBack) {
  GooglePlayGamesManager manager(games);
  manager.WriteToGoogle(kSave, "pilot-7", "pw");
  const std::string saved = SavedBytes();
  EXPECT_EQ(saved, R"({"UserId":"pilot-7","UserPassword":"pw"})");
  // The braces, keys, quotes, colons and comma take 31 characters; 7 for the id and 2 for the
  // password make 40, which leaves no room for spaces.
  EXPECT_EQ(saved.size(), 31u + 7 + 2);
  const auto read = ReadAccount(manager);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->success);
  EXPECT_EQ(read->id, "pilot-7");
  EXPECT_EQ(read->password, "pw");
}

TEST_F(CloudAccount, AnswersEveryReadAndFailsRatherThanReadAsNoAccount) {
  // Success and id are checked separately: a game never saved is a success with an empty id, while
  // damaged data or a failed open is a failure. A caller can thus tell that nothing is stored from
  // being unable to know.
  const struct {
    const char* name;
    std::function<void(CloudAccount&)> arrange;
    bool success;
    const char* id;
  } cases[] = {
      {"no saved game yet", [](CloudAccount&) {}, true, ""},
      {"an id alone", [](CloudAccount& t) { t.Save(R"({"UserId":"abc"})"); }, true, "abc"},
      {"bytes that are not an account", [](CloudAccount& t) { t.Save("not json at all"); }, false, ""},
      {"a sealed file altered on disk",
       [](CloudAccount& t) {
         t.Save(R"({"UserId":"abc"})");
         // The file was written properly just before, so what is tested is an existing save whose
         // bytes no longer unseal, not a missing one.
         std::ofstream(t.games->PathOf(kSave), std::ios::binary | std::ios::trunc) << "garbage";
       },
       false, ""},
      {"an open that fails", [](CloudAccount& t) { t.games->failOpen = true; }, false, ""},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left, since a remaining file or failure flag would decide the
    // next result.
    std::filesystem::remove(games->PathOf(kSave));
    games->failOpen = false;
    GooglePlayGamesManager manager(games);
    c.arrange(*this);
    const auto read = ReadAccount(manager);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->success, c.success) << c.name;
    EXPECT_EQ(read->id, c.id) << c.name;
  }
}

TEST_F(CloudAccount, AReadWaitsForTheSignInAndFailsWithIt) {
  for (const bool signedIn : {false, true}) {
    // Each round has its own folder, so the second does not find the first one's files.
    auto held =
        std::make_shared<ControlledGames>(folder / (signedIn ? "held-yes" : "held-no"),
                                          Sealer::ForDevice(folder / "device.key", folder / "no-machine-id"));
    held->holdSignIn = true;
    GooglePlayGamesManager manager(held);
    games = held;
    std::optional<Read> read;
    manager.ReadFromGoogle(
        kSave, [&read](bool success, const std::string&, const std::string& id, const std::string& password) {
          read = Read{success, id, password};
        });
    // Nothing may be reported while the sign-in is open, not even a failure.
    EXPECT_FALSE(read);
    held->AnswerSignIn(signedIn);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->success, signedIn);
    // Once the sign-in has failed, a later read answers at once.
    if (!signedIn) {
      EXPECT_FALSE(ReadAccount(manager)->success);
    }
  }
}

TEST_F(CloudAccount, EachOpenCompletesAsWhatItWasStartedFor) {
  GooglePlayGamesManager manager(games);
  manager.WriteToGoogle(kSave, "pilot-1", "old");
  games->holdOpens = true;
  std::optional<Read> read;
  manager.ReadFromGoogle(
      kSave, [&read](bool success, const std::string&, const std::string& id, const std::string& password) {
        read = Read{success, id, password};
      });
  manager.WriteToGoogle(kSave, "pilot-2", "new");
  // Both opens of the same name are now pending, and neither the read nor the write has gone
  // further. Mixing up their callbacks would show in the checks below.
  ASSERT_EQ(games->heldOpens.size(), 2u);
  for (const auto& open : games->heldOpens) open();
  // Must be cleared before SavedBytes, which opens the game too; its open would be held and the
  // text would come back empty.
  games->holdOpens = false;
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, "pilot-1");
  EXPECT_EQ(SavedBytes(), R"({"UserId":"pilot-2","UserPassword":"new"})");
}

TEST_F(CloudAccount, DeletesTheSavedGame) {
  GooglePlayGamesManager manager(games);
  manager.WriteToGoogle(kSave, "pilot-7", "pw");
  // Starts empty, so a callback that never ran fails the check just as a reported failure does.
  std::optional<bool> deleted;
  manager.DeleteGameData(kSave, [&deleted](bool success) { deleted = success; });
  EXPECT_EQ(deleted, true);
  EXPECT_FALSE(std::filesystem::exists(games->PathOf(kSave)));
  // After the deletion a read gives the same empty id as when nothing was ever saved.
  EXPECT_EQ(ReadAccount(manager)->id, "");
}

}  // namespace
}  // namespace nimbrel
