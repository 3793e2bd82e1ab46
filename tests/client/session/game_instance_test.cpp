// What the session does for the rest of the game: design events, records that wait for the connection,
// the bundle manifest with its loading screens, and the replay of a recorded session.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/host/instance.h"
#include "foundation/json/json_value.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/serialization/serialization.h"
#include "support/session_fixture.h"
#include "test_server.h"

namespace nimbrel::test {
namespace {

// Runs the session frame by frame against a fake server and checks its events, replay, watchdog
// and manifest handling. Two views of the traffic are compared: the outbox shows records as they
// pass the local handlers, the server shows what arrived, and DesignEvents picks events by name
// from either list. Time moves only as tests run frames, which lets RunTo stop at a chosen engine
// second. Hooks and extra handlers are put in place before the game boots, configurations may also
// be pushed later, and results that cross the network are awaited with RunUntil.
std::vector<std::shared_ptr<ReqDesignEvent>> DesignEvents(
    const std::vector<std::shared_ptr<MessageBase>>& records, const std::string& name) {
  std::vector<std::shared_ptr<ReqDesignEvent>> found;
  for (const auto& record : records) {
    auto event = std::dynamic_pointer_cast<ReqDesignEvent>(record);
    if (event && event->name == name) found.push_back(event);
  }
  return found;
}

class SessionServices : public SessionTest {
 protected:
  // Being signed in is not the end of the exchange, so this also waits for the answer to the user
  // configuration. Tests then start with that push already handled.
  void SignIn() {
    Boot();
    ASSERT_TRUE(
        RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));
  }
  /// Runs frames until the engine time reaches `seconds`; a frame adds at most a third of a second.
  void RunTo(double seconds) {
    // Full steps are taken only while one more stays short of the target, and the last frame
    // covers the rest. With steps of a third, going from 0 to 0.9 takes two full frames and one of
    // about 0.23. The target must not lie behind the clock, or the last step would be negative.
    while (scene->GetClock().PreciseTime() + Clock::kMaximumDeltaTime < seconds)
      Frame(Clock::kMaximumDeltaTime);
    Frame(seconds - scene->GetClock().PreciseTime());
  }
  // Reads the whole file again on each call, one JSON value a line; if the file cannot be opened
  // the list is empty.
  std::vector<JsonValue> AnalyticsEvents() {
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<JsonValue> events;
    for (std::string line; std::getline(in, line);) events.push_back(JsonValue::Parse(line));
    return events;
  }
};

TEST_F(SessionServices, ADesignEventWithoutAValueCarriesTheEngineSeconds) {
  SignIn();
  // A time of 12.9 tells cutting off from rounding: the record must carry 12. The analytics file,
  // checked below, keeps the 0 that was passed in.
  RunTo(12.9);
  Session().DesignEvent("Tapped", 0);
  Session().DesignEvent("Counted", 5);

  const auto sent = outbox.get()->Records();
  ASSERT_EQ(DesignEvents(sent, "Tapped").size(), 1u);
  EXPECT_EQ(DesignEvents(sent, "Tapped")[0]->value, 12);
  EXPECT_EQ(DesignEvents(sent, "Counted").at(0)->value, 5);
  // Keyed by label, so events logged during sign-in do not disturb the lookups; a repeated label
  // would keep its last value.
  std::map<std::string, int64_t> analytics;
  for (const auto& event : AnalyticsEvents()) {
    EXPECT_EQ(event.Get("category").AsText(), "DesignEvent");
    EXPECT_EQ(event.Get("action").AsText(), "Called");
    analytics[event.Get("label").AsText()] = event.Get("value").AsInt();
  }
  EXPECT_EQ(analytics.at("Tapped"), 0);
  EXPECT_EQ(analytics.at("Counted"), 5);
  ASSERT_TRUE(RunUntil(
      [&] { return DesignEvents(server.RecordsOf(MsgType::ReqDesignEvent), "Counted").size() == 1; }));
}

TEST_F(SessionServices, SettingTheBattleEndRaisesItsEventEveryTime) {
  Boot();
  std::vector<bool> raised;
  Session().BattleStatuschanged.Add([&raised](bool ended) { raised.push_back(ended); });
  // The repeated false must be reported too: the event follows each call, not a change of the
  // value.
  Session().SetIsBattleEnded(false);
  Session().SetIsBattleEnded(false);
  Session().SetIsBattleEnded(true);
  EXPECT_EQ(raised, (std::vector<bool>{false, false, true}));
}

TEST_F(SessionServices, ARecordedListNamesTheReplayedSessionByItsHelloOrAsAReplay) {
  Boot();
  EXPECT_TRUE(Session().SessionId().empty());
  ResHello hello;
  hello.SessionId = "5f3a";
  // The hello is second in the list, so its id is found only if the search goes on past an entry
  // that is no hello.
  Session().SetSessionMessages({ByteArray{0x01, 0x02}, hello.Bytes()});
  EXPECT_EQ(Session().SessionId(), "5f3a");
  // A second list goes on under the same name.
  Session().SetSessionMessages({});
  EXPECT_EQ(Session().SessionId(), "5f3a");
}

TEST_F(SessionServices, ARecordedListWithoutAnIdStillMarksTheReplay) {
  Boot();
  // A ping brings no id, so the name falls back to the constant instead of staying empty as it is
  // after Boot.
  Session().SetSessionMessages({ResPing().Bytes()});
  EXPECT_EQ(Session().SessionId(), GameInstance::kReplayedSession);
}

TEST_F(SessionServices, ADeadWatchdogIsReportedEveryFifteenthFrameAndRestartsUnlessOnlyWarning) {
  for (const bool warnOnly : {true, false}) {
    // A watchdog that allows no dropped ping gives up at its first look.
    const auto giveUpAtOnce = [warnOnly](GameConfigClass& config) {
      config.Ping->CountDroppedPingsToDisconnect = 0;
      config.Ping->WarnModeOnly = warnOnly;
    };
    // Kept so that it can be put back at the end of the round; otherwise the second round would
    // wrap the first round's hook.
    const auto deployment = hooks.applyDeploymentSettings;
    hooks.applyDeploymentSettings = [deployment, giveUpAtOnce](GameConfigClass& config) {
      deployment(config);
      giveUpAtOnce(config);
    };
    // The same values go into the configuration the server pushes, so that its arrival does not
    // bring the default watchdog settings back.
    auto pushed = std::make_shared<GameConfigClass>();
    giveUpAtOnce(*pushed);
    server.SetGameConfig(pushed);
    // Baselines for this round, so that lines logged in the round before are not counted again.
    const size_t warnedBefore = LogCount("ping.IsDisconnected is true");
    const size_t restartsBefore = LogCount("Restarting Game...");
    Boot();

    ASSERT_TRUE(RunUntil([&] { return LogCount("ping.IsDisconnected is true") > warnedBefore; })) << warnOnly;
    if (warnOnly) {
      // In warning mode the reports must not keep the game from signing in.
      ASSERT_TRUE(RunUntil([&] { return SignedIn(); }));
      const size_t warned = LogCount("ping.IsDisconnected is true");
      // Two full check periods hold exactly two checks wherever in a period the loop starts, so
      // the count can be exact.
      for (int frame = 0; frame < 2 * GameInstance::kPingCheckFrames; ++frame) Frame();
      EXPECT_EQ(LogCount("ping.IsDisconnected is true"), warned + 2);
      EXPECT_EQ(LogCount("Restarting Game..."), restartsBefore);
    } else {
      EXPECT_TRUE(RunUntil([&] { return LogCount("Restarting Game...") > restartsBefore; }));
    }
    hooks.applyDeploymentSettings = deployment;
    EndRun();
  }
}

// The server does not listen until the test says so, which leaves time to send a record without a
// connection.
class EarlyRecord : public SessionTest {
 protected:
  EarlyRecord() : SessionTest(/*serverListening=*/false) {}
};

TEST_F(EarlyRecord, WaitsForTheConnectionAndPassesTheLocalHandlersAgain) {
  Boot();
  auto early = std::make_shared<ReqDesignEvent>();
  early->name = "early";
  early->value = 1;
  Session().Send(early);
  // Taken as a plain number now, because the record passes the handlers again on connecting and
  // the time that arrives is a later one.
  const float sentAt = early->time;
  EXPECT_EQ(DesignEvents(outbox->Records(), "early").size(), 1u);
  Frame();
  server.Listen();
  ASSERT_TRUE(WaitUntil([&] { return server.Connections() == 1; }));
  ASSERT_TRUE(
      RunUntil([&] { return DesignEvents(server.RecordsOf(MsgType::ReqDesignEvent), "early").size() == 1; }));

  EXPECT_EQ(DesignEvents(outbox->Records(), "early").size(), 2u);
  const auto records = server.Records();
  ASSERT_GE(records.size(), 2u);
  // The description was at hand, so the hello left first; both carry the time of the connection.
  EXPECT_EQ(records[0].record->msgType, MsgType::ReqHello);
  const auto arrived = DesignEvents(server.RecordsOf(MsgType::ReqDesignEvent), "early").at(0);
  EXPECT_GT(arrived->time, sentAt);
  // Exact equality of floats is intended: both records must carry one and the same clock reading.
  EXPECT_EQ(arrived->time, records[0].record->time);
}

class Manifest : public SessionServices {
 protected:
  Manifest() {
    http->Get("/manifest.json", [this](const httplib::Request&, httplib::Response& response) {
      // Every download gets the next version number, so the test can tell the second manifest from
      // a repeat of the first.
      response.set_content(R"({"version": )" + std::to_string(++served) + "}", "application/json");
    });
    // One request a connection, so that stopping the server waits for no idle download connection.
    http->set_keep_alive_max_count(1);
    http.Start();
    hooks.updateBundleManifest = [this](const std::string& manifest) { manifests.push_back(manifest); };
    hooks.instantiateBuiltIn = [this](const std::string& path) -> SceneObject* {
      EXPECT_EQ(path, "Interface001Loading/Interface001Loading");
      return &scene->CreateObject("Interface001Loading(Clone)");
    };
    // New screens start hidden. If a later one is found active, it must have taken that state over
    // from the screen before it.
    hooks.bindLoadingScreen = [](GameInstance&, SceneObject& screen) { screen.SetActive(false); };
  }
  // Pushes a default configuration that differs only in its manifest address. Pushing the same
  // path twice is expected to fetch twice.
  void PushConfig(const std::string& path) {
    ResUserSetGameConfig push;
    push.config = std::make_shared<GameConfigClass>();
    push.config->Connection->AssetsManifestUrl = http.Url(path);
    server.Push(push);
  }

  TestServer http;
  // Atomic because the HTTP server answers on its own threads, not on the test's.
  std::atomic<int> served = 0;
  std::vector<std::string> manifests;
};

TEST_F(Manifest, EveryConfigurationFetchesItAndEachNewLoadingScreenTakesOverTheLastOne) {
  SignIn();
  int changed = 0;
  Session().BundleManifestChanged.Add([&] {
    EXPECT_TRUE(Session().BundleManifestSet());
    ++changed;
  });
  PushConfig("/manifest.json");
  ASSERT_TRUE(RunUntil([&] { return manifests.size() == 1; }));
  const Ref<SceneObject> first = Session().interface001Loading;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsKeptAcrossLoads());
  first->SetActive(true);  // the loading screen is up when the next manifest comes

  PushConfig("/manifest.json");
  ASSERT_TRUE(RunUntil([&] { return manifests.size() == 2; }));
  Frame();
  EXPECT_EQ(manifests[1], R"({"version": 2})");
  // Both manifests have reached the hook by now, yet the event was raised just once.
  EXPECT_EQ(changed, 1);
  // The reference taken from the first screen must have gone empty, so the old screen is destroyed
  // and not merely hidden.
  EXPECT_FALSE(first);
  const Ref<SceneObject> second = Session().interface001Loading;
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->IsActiveSelf());
}

TEST_F(Manifest, AFailedDownloadChangesNothing) {
  SignIn();
  // No handler is registered for this path, so the HTTP server answers 404.
  PushConfig("/missing.json");
  ASSERT_TRUE(RunUntil([&] { return LogCount("Error downloading bundles manifest: HTTP error 404") == 1; }));
  EXPECT_TRUE(manifests.empty());
  EXPECT_FALSE(Session().BundleManifestSet());
  EXPECT_FALSE(Session().interface001Loading);
}

TEST_F(SessionServices, ReplaysARecordedSessionByTheTimeOfEachRecord) {
  SignIn();
  const double start = scene->GetClock().PreciseTime();
  const float due = static_cast<float>(start + 1.0);
  auto replayed = std::make_shared<ReqDesignEvent>();
  replayed->name = "replayed";
  replayed->time = due;
  ResUserWatchdog sameTime;
  sameTime.time = due;
  ResUserWatchdog later;
  later.time = due + 1.0f;
  ResUserSessionDetails details;
  // Two bytes that are no usable record lead the list, and the replay has to get past them. The
  // next two records share one due time and the last is due a second later.
  details.sessionData =
      Serialization::ToByteArray({ByteArray{0xFF, 0xFF}, replayed->Bytes(), sameTime.Bytes(), later.Bytes()});
  server.Push(details);
  ASSERT_TRUE(RunUntil([&] { return Session().SessionMessages().has_value(); }));
  // Guards the check after it: that nothing was replayed yet means something only while the clock
  // is still short of the due time.
  EXPECT_LT(scene->GetClock().Time(), due);
  EXPECT_TRUE(outbox->RecordsOf(MsgType::ReqUserWatchdog).empty());

  RunTo(due);
  const auto sent = outbox->Records();
  ASSERT_EQ(DesignEvents(sent, "replayed").size(), 1u);
  ASSERT_EQ(outbox->RecordsOf(MsgType::ReqUserWatchdog).size(), 1u);
  // With equal times the order of the list decides, so the replayed event must come before the
  // answer to the watchdog record behind it.
  const auto replayedAt = std::find(sent.begin(), sent.end(), DesignEvents(sent, "replayed")[0]);
  const auto answeredAt = std::find(sent.begin(), sent.end(), outbox->RecordsOf(MsgType::ReqUserWatchdog)[0]);
  EXPECT_LT(replayedAt, answeredAt);

  RunTo(due + 1.0);
  EXPECT_EQ(outbox->RecordsOf(MsgType::ReqUserWatchdog).size(), 2u);
}

/// Fails on every ping it is given.
class FailingOnPing final : public MessageHandler {
 public:
  FailingOnPing() : MessageHandler(nullptr) {}
  void Handle(MessageResponse& res) override {
    if (!res.As<ResPing>()) return;
    // Counted before the throw, so that a failed attempt is counted as well.
    ++calls;
    throw std::runtime_error("the handler failed");
  }
  int calls = 0;
};

TEST_F(SessionServices, AReplayedRecordWhoseHandlingFailsIsNotReplayedAgain) {
  auto failing = std::make_shared<FailingOnPing>();
  extraHandlers.push_back(failing);
  SignIn();
  ResPing ping;
  // Stamped with the current time, so the record is due at once. Five frames then give it five
  // chances to come round again, and a single call shows that the failure did not leave it in the
  // queue.
  ping.time = scene->GetClock().Time();
  Session().SetSessionMessages({ping.Bytes()});
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(failing->calls, 1);
}

}  // namespace
}  // namespace nimbrel::test
