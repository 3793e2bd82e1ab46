// Content that the server lists but cannot hand out, or does not list at all: the game restarts for a
// while, then asks the player, and comes back to a working hangar once the content is there again; a
// battle whose avatars are missing still starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/bundle.h"
#include "temp_folder.h"
#include "ui/dialogs/dialog_message.h"
#include "whole_game.h"

namespace nimbrel {
namespace {

/// The built content with a manifest of the test's own: each bundle file is a link to the built one.
class ContentCopy {
 public:
  explicit ContentCopy(std::filesystem::path folder) : folder(std::move(folder)) {
    std::filesystem::create_directories(this->folder);
    const std::filesystem::path built(NIMBREL_CONTENT);
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
      if (entry.path().filename() != kManifest)
        std::filesystem::create_symlink(entry.path(), this->folder / entry.path().filename());
    }
    std::ifstream in(built / kManifest);
    std::stringstream text;
    text << in.rdbuf();
    original = text.str();
    Publish(original);
  }

  const std::filesystem::path& Folder() const { return folder; }
  /// The built manifest with the first `from` replaced by `to`.
  std::string Changed(const std::string& from, const std::string& to) const {
    std::string manifest = original;
    const size_t at = manifest.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) manifest.replace(at, from.size(), to);
    return manifest;
  }
  /// Replaced whole, as the content server replaces its manifest.
  void Publish(const std::string& manifest) const {
    const std::filesystem::path next = folder / "manifest.json.next";
    std::ofstream(next) << manifest;
    std::filesystem::rename(next, folder / kManifest);
  }

  std::string original;

 private:
  static constexpr const char* kManifest = "manifest.json";
  std::filesystem::path folder;
};

DialogMessage* Dialog(WholeGame& game) {
  return game.GetScene().FindComponent<DialogMessage>();
}

bool InHangar(WholeGame& game) {
  const GameInstance* session = Instance::Get();
  return session && session->ClientState() == ClientStateEnum::SignedIn &&
         game.GetScene().ActiveSceneName().starts_with("Hangar") && game.Button("ToBattle");
}

TEST(MissingContent, ABundleThatCannotBeHadAsksThePlayerAndTheirTryFindsItWhereTheServerListsItNow) {
  TempFolder folder;
  ContentCopy content(folder.path / "content");
  content.Publish(content.Changed("/interface002hangar.bundle", "/gone.bundle"));
  StoreVeteranPilot(folder.path);
  WholeGame game(folder.path, nullptr, GameLink{false, {}, content.Folder()});
  ASSERT_TRUE(game.Start());

  ASSERT_TRUE(game.Loading([&] { return Dialog(game) != nullptr; })) << "the player is never asked";
  EXPECT_EQ(game.LoggedTimes("Bundle : Loading Game Again"),
            static_cast<size_t>(Bundle::kRestartsBeforeAsking));
  EXPECT_EQ(
      game.LoggedTimes("Asking the player to try again: The bundle Interface002Hangar.prefab cannot be had"),
      1u);
  // The dialog stays while the player leaves it: the game does not restart behind it.
  game.Frames(10 * WholeGame::kSecond);
  EXPECT_EQ(game.LoggedTimes("Bundle : Loading Game Again"),
            static_cast<size_t>(Bundle::kRestartsBeforeAsking));

  content.Publish(content.original);
  DialogMessage* dialog = Dialog(game);
  ASSERT_TRUE(dialog && dialog->okButton);
  game.ClickAt(WholeGame::CentreOf(dialog->okButton->Object()));
  ASSERT_TRUE(game.Loading([&] { return InHangar(game); })) << "the player's try leads to no hangar";
  EXPECT_EQ(server::AccountStore(folder.path / "server").Size(), 1u) << "the pilot signed in as someone else";
}

TEST(MissingContent, ABattleWhoseAvatarsAreMissingStarts) {
  TempFolder folder;
  ContentCopy content(folder.path / "content");
  content.Publish(content.Changed(R"("Name": "googleavatars")", R"("Name": "noavatars")"));
  StoreVeteranPilot(folder.path);
  WholeGame game(folder.path, nullptr, GameLink{false, {}, content.Folder()});
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.Loading([&] { return InHangar(game); }));

  Instance::Get()->DesignEvent("PointerClick_ToBattle");
  ASSERT_TRUE(game.Loading([&] { return game.Flying(); })) << "the battle never started";
  EXPECT_GT(game.LoggedTimes("joins without an avatar"), 1u);
}

}  // namespace
}  // namespace nimbrel
