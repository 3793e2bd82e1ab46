// The whole sign-in with the games service switched on, against the desktop's stand-in for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/host/instance.h"
#include "foundation/records/client_records.h"
#include "platform/device/local_games_service.h"
#include "platform/storage/preferences.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

constexpr const char* kSave = "UserDataFileproduction";

// Fixture for a run whose deployment settings turn the Google login on. It keeps what the game
// asked of the crop and message hooks, so that the tests can check the requests themselves.
class GamesSignIn : public SessionTest {
 protected:
  GamesSignIn() {
    const auto deploy = hooks.applyDeploymentSettings;
    // The fixture's own settings run first through the captured copy of the hook, so the login
    // flag set after them is the one that stands.
    hooks.applyDeploymentSettings = [deploy](GameConfigClass& config) {
      deploy(config);
      config.GooglePlayGames->EnableGoogleLogin = true;
    };
    // Hands the picture back uncut and records the numbers in the order height, width, radius, x,
    // y.
    hooks.cropToCircle = [this](const Image& picture, int height, int width, int radius, int x, int y) {
      crops.push_back({height, width, radius, x, y});
      return picture;
    };
    // Nothing is shown. The text is kept as "title: text", and the button's callback waits until a
    // test calls dialogOk.
    hooks.showMessage = [this](const std::string& title, const std::string& text, std::function<void()> ok) {
      dialogs.push_back(title + ": " + text);
      dialogOk = std::move(ok);
    };
  }
  LocalGamesService& Games() { return static_cast<LocalGamesService&>(*services.games); }
  std::string Saved() {
    std::string text;
    Games().OpenSavedGame(kSave, [&](bool, SavedGame game) {
      Games().ReadSavedGame(
          game, [&](bool, std::vector<uint8_t> bytes) { text.assign(bytes.begin(), bytes.end()); });
    });
    return text;
  }

  std::vector<std::vector<int>> crops;
  std::vector<std::string> dialogs;
  std::function<void()> dialogOk;
};

TEST_F(GamesSignIn, ANewPlayerIsRegisteredAndTheAccountKeptInTheSavedGame) {
  Boot();
  ASSERT_TRUE(Session().GooglePlay());
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  EXPECT_EQ(server.Count(MsgType::ReqUserRegister), 1u);
  EXPECT_EQ(Saved(), R"({"UserId":"pilot-1","UserPassword":")" + server.IssuedPasswords().at(0) + R"("})");
}

TEST_F(GamesSignIn, AReinstalledGameFindsTheAccountInTheSavedGame) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  EndRun();
  // With both local files gone after the first run, the saved game is what still ties the second
  // run to pilot-1. The services are made again after the removal, so they start without those
  // files.
  std::filesystem::remove(folder / "preferences.json");
  std::filesystem::remove(folder / "secrets.json");
  MakeServices();
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));

  // The same server counts across both runs, so one registration means that the second run made
  // none. Its sign-in is the record at index 1.
  EXPECT_EQ(server.Count(MsgType::ReqUserRegister), 1u);
  const auto signIns = server.RecordsOf(MsgType::ReqUserSignIn);
  ASSERT_EQ(signIns.size(), 2u);
  EXPECT_EQ(static_cast<const ReqUserSignIn&>(*signIns[1])._id, "pilot-1");
  EXPECT_EQ(services.preferences->GetString("ID"), "pilot-1");
}

TEST_F(GamesSignIn, GivesTheAvatarCutToACircleOnceAndKeepsIt) {
  Boot();
  std::vector<std::shared_ptr<const Image>> avatars;
  Session().GooglePlay()->GetPlayerAvatar([&](const auto& avatar) { avatars.push_back(avatar); });
  ASSERT_TRUE(RunUntil([&] { return avatars.size() == 1; }));
  // No frames are run before the next check, so the second request has to be answered within the
  // call, with the very same image object.
  Session().GooglePlay()->GetPlayerAvatar([&](const auto& avatar) { avatars.push_back(avatar); });
  ASSERT_EQ(avatars.size(), 2u);
  EXPECT_EQ(avatars[1], avatars[0]);
  EXPECT_EQ(avatars[0]->width, LocalGamesService::kAvatarSize);
  ASSERT_FALSE(crops.empty());
  // A square of 96 by 96, with half of 96 as the radius and as both x and y.
  EXPECT_EQ(crops[0], (std::vector<int>{96, 96, 48, 48, 48}));
}

TEST_F(GamesSignIn, AnUnreadableSavedGameStopsAtTheFailureDialogInsteadOfRegistering) {
  Games();  // makes its folder
  std::ofstream(Games().PathOf(kSave), std::ios::binary) << "not a sealed saved game";
  Boot();
  ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
  EXPECT_EQ(dialogs[0], "Sign In Failed: Please sign in using a google play account.");
  EXPECT_EQ(server.Count(MsgType::ReqUserRegister), 0u);
  // Taken before the button is pressed. The failure event is in the outbox as soon as dialogOk
  // returns, while the instance is compared after one more frame.
  const GameInstance* before = &Session();
  dialogOk();
  const auto events = outbox->RecordsOf(MsgType::ReqDesignEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(static_cast<const ReqDesignEvent&>(*events[0]).name, "GoogleSignInFailed");
  Frame();
  EXPECT_NE(&Session(), before);
}

TEST_F(GamesSignIn, AFailedSignInThatIsTheServersTroubleKeepsTheSavedGame) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  const std::string saved = Saved();
  ASSERT_NE(saved.find("pilot-1"), std::string::npos);
  const int connections = server.Connections();
  // One refusal is armed by default, so the first sign-in after the restart fails and the next is
  // judged by its account.
  server.RefuseSignIn(static_cast<uint16_t>(ResultCode::UNEXPECTED));
  Instance::RestartGame();
  // One connection for the refused sign-in and one for the accepted one. The count also keeps the
  // wait from ending on the sign-in made before the restart.
  ASSERT_TRUE(RunUntil([&] { return SignedIn() && server.Connections() == connections + 2; }));
  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(server.Count(MsgType::ReqUserRegister), 1u);
  EXPECT_EQ(static_cast<const ReqUserSignIn&>(*server.RecordsOf(MsgType::ReqUserSignIn).back())._id,
            "pilot-1");
  EXPECT_EQ(services.preferences->GetString("ID"), "pilot-1");
}

}  // namespace
}  // namespace nimbrel::test
