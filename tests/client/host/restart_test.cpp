// Restarts throw the whole session away, and quitting ends the run, also while still connecting.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "client/host/instance.h"
#include "foundation/config/game_config.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "platform/scene/game_time.h"
#include "platform/scene/scene.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

size_t CountEntries(const char* directory) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++count;
  return count;
}

size_t Threads() {
  return CountEntries("/proc/self/task");
}

size_t OpenFiles() {
  return CountEntries("/proc/self/fd");
}

class Restart : public SessionTest {};

TEST_F(Restart, FiftyRestartsLeaveNoThreadSocketOrSessionBehind) {
  constexpr int kRestarts = 50;
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  const size_t threads = Threads();
  const size_t files = OpenFiles();
  std::vector<std::weak_ptr<GameInstance>> dropped;

  for (int restart = 1; restart <= kRestarts; ++restart) {
    dropped.push_back(Session().weak_from_this());
    // Every other time the server goes away; otherwise it asks for the restart itself.
    if (restart % 2) {
      server.CloseAll();
    } else {
      server.Push(ResUserRestartGame());
    }
    // A slow machine may need a second attempt to connect, so more connections than restarts is fine.
    ASSERT_TRUE(RunUntil([&] { return server.Connections() >= restart + 1 && SignedIn(); })) << restart;
  }

  for (const auto& session : dropped) EXPECT_TRUE(session.expired());
  // Nothing is left open: a descriptor that was open only for a moment when the count was taken, such
  // as a connection still closing, may be gone by now.
  EXPECT_TRUE(RunUntil([&] { return Threads() == threads && OpenFiles() <= files; }))
      << Threads() << " threads and " << OpenFiles() << " files, from " << threads << " and " << files;
  EXPECT_TRUE(WaitUntil([&] { return server.OpenConnections() == 1; }));
  EXPECT_EQ(server.Count(MsgType::ReqUserRegister), 1u);
  EXPECT_EQ(scene->FindComponents<Instance>(true).size(), 1u);
}

TEST_F(Restart, TwoRequestsInOneFrameRestartOnce) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  const GameInstance* before = &Session();
  Instance::RestartGame();
  Instance::RestartGame();
  Frame();
  const GameInstance* after = &Session();
  EXPECT_NE(after, before);
  Frame();
  Frame();
  EXPECT_EQ(&Session(), after);
  // Ignored twice: the second request, and the old session's own when the restart closed it.
  EXPECT_EQ(LogCount("Restart already happening"), 2u);
  EXPECT_EQ(LogCount("Restarting Game..."), 1u);
  // The first scene's own copy of the host, loaded again, has removed itself.
  EXPECT_EQ(scene->FindComponents<Instance>(true).size(), 1u);
}

TEST_F(Restart, TakesAwayTheOldSessionsLoadingScreenAndOverlay) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  // Both are kept across scene loads, so the restart's own scene load would leave them behind.
  const struct {
    const char* name;
    Ref<SceneObject> GameInstance::*slot;
  } kept[] = {{"Interface001Loading(Clone)", &GameInstance::interface001Loading},
              {"Perf(Clone)", &GameInstance::perfCollectorObject}};
  std::vector<Ref<SceneObject>> old;
  for (const auto& k : kept) {
    SceneObject& object = scene->CreateObject(k.name);
    object.KeepAcrossLoads();
    Session().*k.slot = &object;
    old.emplace_back(&object);
  }
  Instance::RestartGame();
  Frame();
  Frame();
  for (size_t i = 0; i < old.size(); ++i) {
    EXPECT_FALSE(old[i]) << kept[i].name;
    EXPECT_FALSE(Session().*kept[i].slot) << kept[i].name;
  }
}

TEST_F(Restart, ANewSessionIsBuiltWhileThePreviousTreesAnswer) {
  using Trees = std::pair<std::shared_ptr<GameConfigClass>, std::shared_ptr<UserConfigClass>>;
  std::vector<Trees> seenWhileBuilding;
  hooks.initTranslations = [&] {
    seenWhileBuilding.emplace_back(ConfigProvider::GetGameConfig(), ConfigProvider::GetUserConfig());
  };
  const Trees builtIn(ConfigProvider::GetGameConfig(), ConfigProvider::GetUserConfig());
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  const Trees previous(Session().GameConfig(), Session().UserConfig());
  Instance::RestartGame();
  Frame();

  ASSERT_EQ(seenWhileBuilding.size(), 2u);
  EXPECT_EQ(seenWhileBuilding[0], builtIn) << "the first session is built while no session is current";
  EXPECT_EQ(seenWhileBuilding[1], previous) << "a restarted one while the old session still is";
  EXPECT_EQ(ConfigProvider::GetGameConfig(), Session().GameConfig());
}

TEST_F(Restart, GivesBackTheFullSpeedOfTheClockThatAnOpenDialogSlowed) {
  bool screensReleased = false;
  hooks.releaseScreens = [&] { screensReleased = true; };
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  const struct {
    const char* open;
    float scale;
  } dialogs[] = {{"the lesson's last pop-up", 0.5f}, {"a message box", 0.05f}};
  for (const auto& dialog : dialogs) {
    screensReleased = false;
    const GameInstance* before = &Session();
    // Only the dialog's click would give the speed back, and the restart takes the dialog away.
    GameTime::SetScale(dialog.scale);
    Instance::RestartGame();
    ASSERT_TRUE(RunUntil([&] { return &Session() != before; })) << dialog.open;
    EXPECT_EQ(GameTime::Scale(), 1.0f) << dialog.open;
    EXPECT_TRUE(screensReleased) << dialog.open;
    ASSERT_TRUE(RunUntil([&] { return SignedIn(); })) << dialog.open;
  }
}

TEST_F(Restart, QuittingSendsTheGoodbyeBeforeTheConnectionCloses) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
  scene->NotifyQuit();
  EndRun();
  EXPECT_TRUE(WaitUntil([&] { return server.Count(MsgType::ReqDisconnect) >= 1; }));
}

TEST_F(Restart, AGivenUpConnectionRestartsOnlyWhenTheServersSettingsAskForIt) {
  constexpr float kPushedSilence = 3.5f;
  for (const bool warnOnly : {true, false}) {
    EndRun();
    // A watchdog that allows no unanswered ping gives up at its first check.
    const auto deploy = hooks.applyDeploymentSettings;
    hooks.applyDeploymentSettings = [deploy](GameConfigClass& config) {
      deploy(config);
      config.Ping->CountDroppedPingsToDisconnect = 0;
    };
    auto pushed = std::make_shared<GameConfigClass>();
    pushed->Connection->AssetsManifestUrl = "http://127.0.0.1:1/manifest.json";
    pushed->Ping->WarnModeOnly = warnOnly;
    // Marks the server's configuration; the watchdog keeps the settings it was built with.
    pushed->Ping->SecondsToSendPing = kPushedSilence;
    server.SetGameConfig(pushed);
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Session().GameConfig()->Ping->SecondsToSendPing == kPushedSilence; }))
        << warnOnly;
    const GameInstance* before = &Session();
    const size_t warnings = LogCount("ping.IsDisconnected is true");
    if (warnOnly) {
      EXPECT_TRUE(RunUntil([&] { return LogCount("ping.IsDisconnected is true") >= warnings + 3; }));
      EXPECT_EQ(&Session(), before);
    } else {
      EXPECT_TRUE(RunUntil([&] { return &Session() != before; }));
      EXPECT_GT(LogCount("ping.IsDisconnected is true"), warnings);
    }
    hooks.applyDeploymentSettings = deploy;
  }
}

class QuitWhileConnecting : public SessionTest {
 protected:
  QuitWhileConnecting() : SessionTest(/*serverListening=*/false) {}
};

TEST_F(QuitWhileConnecting, EndsTheAttemptsAtOnce) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return LogCount("Try to connect") >= 1; }));
  const size_t threads = Threads();
  scene->NotifyQuit();
  EndRun();

  // The connecting thread was stopped between attempts, not left to try six times and fail.
  EXPECT_LT(LogCount("Try to connect"), 6u);
  EXPECT_EQ(LogCount("Exception while trying to connect"), 0u);
  EXPECT_EQ(Instance::GetInstance(), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return Threads() < threads; }));
}

}  // namespace
}  // namespace nimbrel::test
