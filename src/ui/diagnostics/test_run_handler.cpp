/*
 * Handles three server messages: a record to send on, the order to end the test, and the start of
 * sign-in. The constructor obtains the harness and starts the time limit, but only in self-test
 * mode; otherwise the harness stays null. The server's order and the expired limit both end in
 * CloseGame, which writes the outcome to harness and log.
 */
#include "ui/diagnostics/test_run_handler.h"

#include <string>

#include "client/host/client_services.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/records/server_records.h"
#include "platform/storage/preferences.h"
#include "ui/ui_hooks.h"

namespace nimbrel {
namespace {

constexpr const char* kHarnessLine = "Test lab harness attached";
constexpr const char* kStoredIdKey = "ID";

}  // namespace

TestRunHandler::TestRunHandler(std::shared_ptr<GameConfigClass> config) : MessageHandler(std::move(config)) {
  Instance* host = Instance::GetInstance();
  // Reads the member through `this->`, because the parameter of the same name has already been
  // moved from.
  if (!host || !this->config->Connection || !this->config->Connection->SelfTest) return;
  if (const auto& make = UiHooks::Current().makeTestLab) harness = make();
  if (!harness) {
    Log.w("Self-test mode is on, but this device has no test lab");
    return;
  }
  harness->WriteResult(kHarnessLine);
  Log.d(kHarnessLine);
  // The task gets its own share of the harness and a copy of the logger, so it does not depend on
  // this handler still existing when it wakes.
  host->StartTask(StopTestRunAfter(kTestTimeLimit, harness, Log));
}

void TestRunHandler::Handle(MessageResponse& res) {
  if (res.As<ResTestRunMessage>()) {
    HandleResTestRunMessage(res);
  } else if (res.As<ResTestRunCloseGame>()) {
    HandleResTestRunCloseGame();
  } else if (res.As<ResUserStartSignIn>()) {
    HandleResUserStartSignIn(res);
  }
}

void TestRunHandler::HandleResTestRunMessage(MessageResponse& res) {
  const ByteArray& data = res.As<ResTestRunMessage>()->msgData;
  std::shared_ptr<MessageBase> record = MessageBase::Read(std::span<const uint8_t>(data.data(), data.size()));
  // Data that yields no record is dropped without an answer.
  if (!record) return;
  res.GameInstance.Send(record, ProtocolType::Tcp, false);
}

void TestRunHandler::HandleResTestRunCloseGame() {
  if (harness) CloseGame(*harness, Log);
}

void TestRunHandler::HandleResUserStartSignIn(MessageResponse& res) {
  const auto game = res.GameInstance.GameConfig();
  // Tests the configuration rather than the harness, so the stored id is removed even on a device
  // without a test lab.
  if (!game->Connection || !game->Connection->SelfTest) return;
  const auto services = ClientServices::Current();
  if (!services || !services->preferences) return;
  // The user handler comes next and, finding no stored id, registers a new account.
  services->preferences->DeleteKey(kStoredIdKey);
  services->preferences->Save();
}

void TestRunHandler::CloseGame(TestLabHarness& harness, Logger& log) {
  const int scenario = harness.ScenarioNumber();
  harness.WriteResult("Scenario number" + std::to_string(scenario));
  log.d("Scenario number ", scenario);
  // A scenario that is running under a number other than 1 gets only the number line written
  // above.
  if (!harness.IsTestScenarioRunning()) {
    harness.WriteResult("No Scenario tested");
    log.d("No Scenario tested");
  } else if (scenario == 1) {
    harness.WriteResult("Scenario completed");
    log.d("Scenario ", scenario, " completed");
    harness.Complete();
  }
}

Task TestRunHandler::StopTestRunAfter(int seconds, std::shared_ptr<TestLabHarness> harness, Logger log) {
  co_await Seconds(static_cast<float>(seconds));
  log.w("Scenario Failed time out. Test took more than ", seconds, " seconds");
  CloseGame(*harness, log);
}

}  // namespace nimbrel
