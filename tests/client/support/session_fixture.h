#pragma once
// The whole client on a hand-turned clock: the device services in a temporary folder, the first scene
// with its host, the real routers with the sign-in handler, and a game server stand-in on loopback.
// Every record the client sends is caught on its way out by a local handler.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "client/host/client_hooks.h"
#include "client/host/client_services.h"
#include "client/routing/message_local_handler.h"
#include "client/session/game_instance.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "support/fake_game_server.h"
#include "temp_folder.h"

namespace nimbrel::test {

/// Catches every record the client sends, on whichever thread sends it.
class Outbox final : public MessageLocalHandler {
 public:
  void Handle(MessageLocalRequest& req) override;
  std::vector<std::shared_ptr<MessageBase>> Records() const;
  std::vector<std::shared_ptr<MessageBase>> RecordsOf(MsgType kind) const;

 private:
  mutable std::mutex lock;
  std::vector<std::shared_ptr<MessageBase>> records;
};

class SessionTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  explicit SessionTest(bool serverListening = true);
  ~SessionTest() override;
  /// Ends the run while the test's own members, which its hooks may reach, still live.
  void TearDown() override { EndRun(); }

  /// Fresh device services over the same folder, as the next run of the game finds them.
  void MakeServices();
  /// Loads the first scene, whose host boots the game.
  void Boot();
  /// Destroys the scene, as the end of the run does; the host takes its session down.
  void EndRun();
  void Frame(double seconds = kFrame);
  /// Runs frames until the condition holds; false when it never did.
  bool RunUntil(const std::function<bool()>& condition);
  bool SignedIn() const;

  GameInstance& Session() const;
  /// The engine's log of this test: every line the game wrote.
  std::string LogText() const;
  size_t LogCount(std::string_view text) const;
  /// Every file the game wrote, read whole.
  std::string AllFilesText() const;

  TempFolder folder;
  FakeGameServer server;
  ClientServices services;
  ClientHooks hooks;
  std::shared_ptr<Outbox> outbox = std::make_shared<Outbox>();
  /// Extra server-record handlers, registered after the sign-in handler.
  std::vector<std::shared_ptr<MessageHandler>> extraHandlers;
  /// Extra local handlers for design events, registered in this order before the outbox.
  std::vector<std::shared_ptr<MessageLocalHandler>> extraLocalHandlers;
  std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>();
  std::unique_ptr<Scene> scene;
};

}  // namespace nimbrel::test
