#pragma once

#include <memory>

#include "client/routing/message_handler.h"
#include "foundation/log/logger.h"
#include "platform/device/test_lab.h"
#include "platform/scene/task.h"

namespace nimbrel {

/// Serves automated runs of the game on a device test lab. In self-test mode it attaches to the lab's
/// harness, reports the scenario's outcome when the server ends the test, fails the scenario by itself
/// when the test takes longer than ten minutes of game time, and makes every sign-in start from a fresh
/// account. In every mode it lets the server make the client send a record the server supplies, as if
/// the client had made it itself.
class TestRunHandler : public MessageHandler {
 public:
  /// The longest a test may take, in game seconds.
  static constexpr int kTestTimeLimit = 600;

  explicit TestRunHandler(std::shared_ptr<GameConfigClass> config);

  void Handle(MessageResponse& res) override;

  /// The harness, when self-test mode was on for this session.
  const std::shared_ptr<TestLabHarness>& Harness() const { return harness; }

 private:
  void HandleResTestRunMessage(MessageResponse& res);
  void HandleResTestRunCloseGame();
  void HandleResUserStartSignIn(MessageResponse& res);
  static void CloseGame(TestLabHarness& harness, Logger& log);
  static Task StopTestRunAfter(int seconds, std::shared_ptr<TestLabHarness> harness, Logger log);

  Logger Log = Logger::Get("TestRunHandler");
  std::shared_ptr<TestLabHarness> harness;
};

}  // namespace nimbrel
