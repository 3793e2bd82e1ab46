// The server's scene commands through a whole signed-in client, against the client tests' server
// stand-in: what loading the hangar arms.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "assets/commands/scene_handler.h"
#include "foundation/config/foundation_config.h"
#include "foundation/records/server_records.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

constexpr int32_t kBuiltInWatchdog = 300000;

// The watchdog period is one value for the whole process, which every tree the server sends carries.
// It is set before the game starts and put back once it has ended, so that no thread of the game or of
// the server stand-in reads it meanwhile.
class SceneCommandsSession : public SessionTest {
 protected:
  SceneCommandsSession() {
    extraHandlers.push_back(std::make_shared<SceneHandler>(std::make_shared<GameConfigClass>()));
  }
  void TearDown() override {
    EndRun();
    ServerConfigClass::WatchdogThreadSleepTime = kBuiltInWatchdog;
  }

  void SignInWithTheHangars() {
    ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
    // Both hangars of the day, besides the first scene, which a restart loads again.
    scene->SetSceneSource(
        {"Boot", "HangarEarth", "HangarRed"}, [](const std::string& name) -> std::optional<SceneData> {
          if (name == "Boot")
            return SceneData::Parse(
                R"({"name": "Boot", "objects": [{"name": "Instance", "components": [{"type": "Instance"}]}]})",
                name);
          return SceneData::Parse(R"({"name": ")" + name + R"(", "objects": []})", name);
        });
  }
  void LoadHangar() {
    ResSceneLoad load;
    load.scene = "Hangar";
    server.Push(load);
  }
  bool WatchdogArmedFor(float seconds) const {
    const PauseDetect* watchdog = Session().pauseDetect.get();
    return watchdog && watchdog->Enabled() && watchdog->MaxDifference() == seconds;
  }
};

TEST_F(SceneCommandsSession, TheHangarArmsThePauseWatchdogWithTheServersPeriodInEverySession) {
  ServerConfigClass::WatchdogThreadSleepTime = 120900;
  Boot();
  SignInWithTheHangars();
  EXPECT_FALSE(Session().pauseDetect->Enabled());
  LoadHangar();
  EXPECT_TRUE(RunUntil([&] { return WatchdogArmedFor(120); })) << "whole seconds of the period";

  server.Push(ResUserRestartGame());
  ASSERT_TRUE(RunUntil([&] { return server.Connections() >= 2 && SignedIn(); }));
  LoadHangar();
  EXPECT_TRUE(RunUntil([&] { return WatchdogArmedFor(120); })) << "a restart keeps the period";
}

}  // namespace
}  // namespace nimbrel::test
