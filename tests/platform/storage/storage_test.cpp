/*
 * Checks what the program keeps on disk: where its directories lie, how preferences survive
 * restarts and damaged files, and how secrets are sealed. The tests work on real files in a
 * temporary folder and look at them from outside, through permissions and raw contents, as well as
 * through the classes. Inner blocks matter here: leaving one destroys the store, which writes
 * pending preferences, and the next instance then has to read everything back from the file.
 */
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/storage/data_directories.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secret_store.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

// Masks off the file type bits so that the result compares directly with a mode such as 0600. If
// stat fails, the zeroed struct gives 0, which matches none of the expected modes.
mode_t Permissions(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

// Reads byte for byte, white space included. A file that cannot be opened reads as empty.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::filesystem::path& path, const std::string& text) {
  // Replaces any earlier contents. The temporary stream closes at the end of the statement, so the
  // text can be read straight afterwards.
  std::ofstream(path) << text;
}

TEST(DataDirectories, FollowTheXdgVariablesAndFallBackUnderHome) {
  // Each variable is judged on its own: in the last row the data path is relative and is passed
  // over for the one under home, while the absolute state path is still used.
  const struct {
    const char *data, *cache, *state;
    const char* expectedData;
    const char* expectedCache;
    const char* expectedState;
  } cases[] = {
      {nullptr, nullptr, nullptr, "/home/p/.local/share/nimbrel", "/home/p/.cache/nimbrel",
       "/home/p/.local/state/nimbrel"},
      {"/d", "/c", "/s", "/d/nimbrel", "/c/nimbrel", "/s/nimbrel"},
      {"relative/data", "", "/s", "/home/p/.local/share/nimbrel", "/home/p/.cache/nimbrel", "/s/nimbrel"},
  };
  for (const auto& c : cases) {
    // Looks the names up in the current row, so the test neither reads nor changes the environment
    // of the process.
    const auto environment = [&](const char* name) -> const char* {
      const std::string variable = name;
      if (variable == "HOME") return "/home/p";
      if (variable == "XDG_DATA_HOME") return c.data;
      if (variable == "XDG_CACHE_HOME") return c.cache;
      if (variable == "XDG_STATE_HOME") return c.state;
      return nullptr;
    };
    const auto directories = DataDirectories::FromEnvironment("nimbrel", environment);
    EXPECT_EQ(directories.data, c.expectedData);
    EXPECT_EQ(directories.cache, c.expectedCache);
    EXPECT_EQ(directories.state, c.expectedState);
  }
}

TEST(DataDirectories, WithoutHomeAskForADataDirectory) {
  const auto nothing = [](const char*) -> const char* { return nullptr; };
  EXPECT_THROW(DataDirectories::FromEnvironment("nimbrel", nothing), std::runtime_error);
}

TEST(DataDirectories, OneRootHoldsEverythingAndIsPrivate) {
  TempFolder folder;
  const auto directories = DataDirectories::Under(folder / "game");
  directories.Create();
  EXPECT_EQ(directories.cache, folder / "game" / "cache");
  for (const auto& path : {directories.data, directories.cache, directories.state}) {
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The directories are open to the owner alone.
    EXPECT_EQ(Permissions(path), 0700u) << path;
  }
}

TEST(Preferences, KeepEachKindAcrossRunsInAPrivateFile) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  {
    Preferences preferences(file);
    preferences.SetString("ID", "5f1c");
    preferences.SetInt("Language", 10);
    preferences.SetFloat("Volume", 0.4f);
    // A whole float must stay a float in the file: read back as an integer it gives the fallback
    // 7, not 5.
    preferences.SetFloat("Whole", 5.0f);
    // JSON has no way to write NaN. The save still succeeds, and the key is missing afterwards.
    preferences.SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(preferences.Save());
  }
  EXPECT_EQ(Permissions(file), 0600u);
  Preferences again(file);
  EXPECT_EQ(again.GetString("ID"), "5f1c");
  EXPECT_EQ(again.GetInt("Language", 1), 10);
  // Compared exactly, so the written digits must lead back to the same float.
  EXPECT_EQ(again.GetFloat("Volume"), 0.4f);
  EXPECT_EQ(again.GetFloat("Whole"), 5.0f);
  EXPECT_FALSE(again.HasKey("Broken"));
  // Asked as another kind, or missing: the fallback.
  EXPECT_EQ(again.GetInt("Volume", 7), 7);
  EXPECT_EQ(again.GetInt("Whole", 7), 7);
  EXPECT_EQ(again.GetString("Language", "none"), "none");
  EXPECT_EQ(again.GetInt("Missing", 1), 1);
}

TEST(Preferences, PendingChangesAreSavedOnClosingAndDeletionsPersist) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  {
    Preferences preferences(file);
    preferences.SetString("ID", "a");
    // There is no call to Save in either block; closing must write the changes, and the deletion
    // below must leave this key alone.
    preferences.SetString("Password", "b");
  }
  {
    Preferences preferences(file);
    preferences.DeleteKey("ID");
  }
  Preferences again(file);
  EXPECT_FALSE(again.HasKey("ID"));
  EXPECT_TRUE(again.HasKey("Password"));
}

TEST(Preferences, AnUnreadableFileIsSetAsideNotOverwritten) {
  // In order: cut-off JSON, an array in place of an object, a value of a kind that preferences
  // lack, and a whole number above 2147483647.
  const char* unreadable[] = {"{\"ID\": \"abc\"", "[1, 2]", "{\"ID\": true}", "{\"Big\": 9999999999}"};
  for (const char* text : unreadable) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    Write(file, text);
    {
      Preferences preferences(file);
      // Nothing is salvaged: the first text has a readable ID, yet the key counts as absent.
      EXPECT_FALSE(preferences.HasKey("ID")) << text;
      preferences.SetInt("Language", 1);
      EXPECT_TRUE(preferences.Save());
    }
    EXPECT_EQ(Contents(folder / "preferences.json.unreadable"), text);
    EXPECT_EQ(Preferences(file).GetInt("Language"), 1);
  }
}

TEST(Preferences, AFileThatCannotBeSetAsideIsNeverOverwritten) {
  TempFolder folder;
  const auto file = folder / "preferences.json";
  Write(file, "not json");
  // Every name it could be set aside under is taken already.
  Write(folder / "preferences.json.unreadable", "older");
  // Together with the plain name, the suffixes 1 to 99 take up 100 names.
  for (int copy = 1; copy < 100; ++copy)
    Write(folder / ("preferences.json.unreadable." + std::to_string(copy)), "older");
  {
    Preferences preferences(file);
    preferences.SetInt("Language", 1);
    EXPECT_FALSE(preferences.Save());
  }
  // Checked after the block, so it covers the attempt to save on closing as well as the explicit
  // one.
  EXPECT_EQ(Contents(file), "not json");
}

TEST(SecretStore, KeepsSecretsSealedAndPrivate) {
  TempFolder folder;
  const auto keyFile = folder / "device.key";
  const auto machine = folder / "machine-id";
  Write(machine, "0123456789abcdef\n");
  const auto file = folder / "secrets.json";
  {
    // The test does not write the key file itself; creating it, with the private mode checked
    // below, is left to this call.
    SecretStore secrets(file, Sealer::ForDevice(keyFile, machine));
    EXPECT_TRUE(secrets.Set("Password", "hunter2-very-secret"));
    EXPECT_TRUE(secrets.Set("Other", "x"));
    EXPECT_TRUE(secrets.Delete("Other"));
  }
  EXPECT_EQ(Permissions(file), 0600u);
  EXPECT_EQ(Permissions(keyFile), 0600u);
  EXPECT_EQ(Contents(file).find("hunter2"), std::string::npos);

  // A second sealer from the same key file and machine id must arrive at the same key, or the
  // earlier secret could not be opened.
  SecretStore again(file, Sealer::ForDevice(keyFile, machine));
  EXPECT_EQ(again.Get("Password"), "hunter2-very-secret");
  EXPECT_EQ(again.Get("Other"), std::nullopt);
}

TEST(SecretStore, SecretsFromAnotherDeviceOrAlteredReadAsAbsent) {
  TempFolder folder;
  const auto keyFile = folder / "device.key";
  const auto machine = folder / "machine-id";
  Write(machine, "first machine\n");
  const auto file = folder / "secrets.json";
  SecretStore(file, Sealer::ForDevice(keyFile, machine)).Set("Password", "p");

  // The key file stays the same, so this shows that the machine id takes part in the key.
  Write(machine, "second machine\n");
  EXPECT_EQ(SecretStore(file, Sealer::ForDevice(keyFile, machine)).Get("Password"), std::nullopt);

  // Puts the first id back, so that the last check can fail to open the secret only because of the
  // altered character.
  Write(machine, "first machine\n");
  std::string text = Contents(file);
  // With a space after the colon this is the first character inside the quotes, without one the
  // second.
  const size_t quote = text.find(':') + 3;  // inside the sealed text
  // Picks a letter that differs from the present one, so the text does change, and the JSON around
  // it still parses.
  text[quote] = text[quote] == 'A' ? 'B' : 'A';
  Write(file, text);
  EXPECT_EQ(SecretStore(file, Sealer::ForDevice(keyFile, machine)).Get("Password"), std::nullopt);
}

TEST(Sealer, BindsAValueToItsName) {
  Sealer::Key key{};
  key[0] = 1;
  const Sealer sealer(key);
  const std::vector<uint8_t> plain = {1, 2, 3};
  const auto sealed = sealer.Seal(plain, "Password");
  EXPECT_EQ(sealer.Open(sealed, "Password"), plain);
  // The name takes part in the seal, so a sealed value moved to another name does not open.
  EXPECT_EQ(sealer.Open(sealed, "ID"), std::nullopt);
  // Input that was cut short gives no value instead of an error.
  EXPECT_EQ(sealer.Open(std::span(sealed).first(10), "Password"), std::nullopt);
}

}  // namespace
}  // namespace nimbrel
