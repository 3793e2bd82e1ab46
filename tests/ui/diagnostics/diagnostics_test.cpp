/*
 * Tests the client's self-test handler and its frame rate collector inside a signed-in UI session.
 * The first fixture gives the handler a recording test lab and passes server records straight to
 * it. The second builds an overlay with two texts and feeds the collector frames of chosen length,
 * so the expected rates can be worked out by hand. Results are read from the lab, the overlay, the
 * log and the records the client sends.
 */
#include <gmock/gmock.h>

#include "client/host/client_services.h"
#include "client/session/game_instance.h"
#include "foundation/records/server_records.h"
#include "platform/storage/preferences.h"
#include "ui/diagnostics/perf_collector.h"
#include "ui/diagnostics/test_run_handler.h"
#include "ui_session_fixture.h"

namespace nimbrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A test lab that keeps what it is told.
class LabStandIn final : public TestLabHarness {
 public:
  explicit LabStandIn(std::optional<int> scenario) : scenario(scenario) {}
  bool IsTestScenarioRunning() const override { return scenario.has_value(); }
  // Without a scenario the number reads 0, which the handler still writes out as "Scenario
  // number0" before it reports that nothing was tested.
  int ScenarioNumber() const override { return scenario.value_or(0); }
  void WriteResult(std::string_view line) override { lines.emplace_back(line); }
  void Complete() override { ++completed; }
  std::optional<int> scenario;
  std::vector<std::string> lines;
  int completed = 0;
};

class Diagnostics : public UiSessionTest {
 protected:
  std::shared_ptr<TestRunHandler> SelfTestHandler(std::optional<int> scenario) {
    // The lab and the hook must be in place before the handler is made. Each call replaces lab, so
    // every case reads only the lines of its own handler.
    lab = std::make_shared<LabStandIn>(scenario);
    UiHooks ui;
    ui.makeTestLab = [this] { return lab; };
    UiHooks::Set(ui);
    auto config = std::make_shared<GameConfigClass>();
    config->Connection->SelfTest = true;
    return std::make_shared<TestRunHandler>(config);
  }
  void Route(MessageHandler& handler, std::shared_ptr<MessageBase> record) {
    // Hands the record to the handler directly, without the network, so its effects on the lab are
    // there when this returns.
    MessageResponse response(Session(), std::move(record));
    handler.Handle(response);
  }

  std::shared_ptr<LabStandIn> lab;
};

TEST_F(Diagnostics, TheServerEndsASelfTestWithTheScenariosOutcome) {
  SignIn();
  // Only scenario 1 is completed by the server's close command. Scenario 2 and a run without a
  // scenario leave their lines but never call Complete.
  const struct {
    std::optional<int> scenario;
    std::vector<std::string> lines;
    int completed;
  } cases[] = {
      {1, {"Test lab harness attached", "Scenario number1", "Scenario completed"}, 1},
      {2, {"Test lab harness attached", "Scenario number2"}, 0},
      {std::nullopt, {"Test lab harness attached", "Scenario number0", "No Scenario tested"}, 0},
  };
  for (const auto& c : cases) {
    auto handler = SelfTestHandler(c.scenario);
    Route(*handler, std::make_shared<ResTestRunCloseGame>());
    // A missing scenario shows as -1 in the failure message, to keep it apart from a real number.
    EXPECT_EQ(lab->lines, c.lines) << c.scenario.value_or(-1);
    EXPECT_EQ(lab->completed, c.completed);
  }
}

TEST_F(Diagnostics, ASelfTestThatIsNeverEndedFailsAfterTenMinutesOfGameTime) {
  SignIn();
  auto handler = SelfTestHandler(1);
  // Measured from here because signing in has already used up some game time.
  const float start = GameTime::Now();
  while (GameTime::Now() - start < 599.0f) Frame(0.3);
  // The two loops close in on the limit of 600 seconds: with steps of 0.3 the first stops no later
  // than about 599.3 and the second just after 601.
  EXPECT_EQ(lab->completed, 0);
  while (GameTime::Now() - start < 601.0f) Frame(0.3);
  EXPECT_EQ(lab->completed, 1);
  // The lab receives the same lines as for a success; only the log says that the run timed out.
  EXPECT_THAT(lab->lines, ElementsAre("Test lab harness attached", "Scenario number1", "Scenario completed"));
  EXPECT_THAT(LogText(), HasSubstr("Scenario Failed time out. Test took more than 600 seconds"));
}

TEST_F(Diagnostics, WithoutSelfTestTheServerStillMakesTheClientSendARecordButNothingElseHappens) {
  SignIn();
  // A default configuration has self-test off, so the handler gets no harness.
  TestRunHandler handler(std::make_shared<GameConfigClass>());
  EXPECT_EQ(handler.Harness(), nullptr);
  ReqDesignEvent event;
  event.name = "PointerClick_CollectorsButton";
  auto enclosing = std::make_shared<ResTestRunMessage>();
  // The inner record travels as bytes inside the outer one. The handler has to decode it and send
  // it as though the client had made it.
  enclosing->msgData = event.Bytes();
  Route(handler, enclosing);
  auto broken = std::make_shared<ResTestRunMessage>();
  // Bytes that make no record must be dropped without an exception. The single entry in SentClicks
  // below confirms that nothing was sent for them.
  broken->msgData = {0xFF, 0xFF, 0x01};
  Route(handler, broken);
  EXPECT_THAT(SentClicks(), ElementsAre("design PointerClick_CollectorsButton"))
      << "the local handlers see it";
  // The record reaches the server only while frames run, hence the wait instead of a direct check.
  // The name is compared because other design events may arrive as well.
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& record : server.RecordsOf(MsgType::ReqDesignEvent))
      if (static_cast<const ReqDesignEvent&>(*record).name == event.name) return true;
    return false;
  }));

  // The stored account is kept, and a close command without a harness does nothing.
  services.preferences->SetString("ID", "pilot");
  Route(handler, std::make_shared<ResUserStartSignIn>());
  EXPECT_TRUE(services.preferences->HasKey("ID"));
  Route(handler, std::make_shared<ResTestRunCloseGame>());

  // In self-test mode every sign-in starts from a fresh account.
  Session().GameConfig()->Connection->SelfTest = true;
  Route(handler, std::make_shared<ResUserStartSignIn>());
  EXPECT_FALSE(services.preferences->HasKey("ID"));
}

class Performance : public UiSessionTest {
 protected:
  std::shared_ptr<PerfCollector> Collector(int sampleCount, bool uiEnabled = true) {
    // Each call makes a new overlay and points the member at it, so PerfText always reads the
    // latest collector's text. The collector finds its texts by name, and the object starts
    // inactive.
    PerfCollectorClass config;
    config.SampleCount = sampleCount;
    config.UIEnabled = uiEnabled;
    overlay = &Make(R"({"name": "Overlay", "active": false, "components": [{"type": "RectTransform"}],
        "children": [{"name": "PerfText", "components": [{"type": "RectTransform"}, {"type": "UiText"}]},
                     {"name": "DebugText", "components": [{"type": "RectTransform"}, {"type": "UiText"}]}]})");
    return std::make_shared<PerfCollector>(config, overlay, &Session());
  }
  /// Frames of that length, each sampled.
  void Sample(PerfCollector& collector, int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
      // The frame has to run before UpdateTime, which then samples the length just set.
      Frame(seconds);
      collector.UpdateTime();
    }
  }
  std::string PerfText() const { return overlay->FindChild("PerfText")->GetComponent<UiText>()->Text(); }

  SceneObject* overlay = nullptr;
};

TEST_F(Performance, EachWindowShowsTheLowestAverageAndHighestFrameRateAndLogsASlowOne) {
  SignIn();
  auto collector = Collector(60);
  EXPECT_EQ(overlay->Name(), "Perf");
  // Sixty frames of 0.02 seconds fill exactly one window at 50 frames a second. The text is
  // checked only now, when the window is complete.
  Sample(*collector, 60, 0.02);
  EXPECT_THAT(PerfText(), HasSubstr("minfps 50 averagefps 50 maxfps 50 "));
  EXPECT_THAT(PerfText(), ::testing::StartsWith("build 10621 cpu "));
  EXPECT_THAT(PerfText(), ::testing::MatchesRegex("build 10621 cpu [0-9]+\\.[0-9][0-9] mem [0-9]+\\.0MB .*"));
  // 50 is not below the limit, so this window is shown but not logged.
  EXPECT_EQ(LogCount("minfps 50"), 0u);

  Sample(*collector, 59, 0.02);
  // The window lasts 59 * 0.02 + 0.1 = 1.28 seconds, and 60 / 1.28 = 46.9 is cut to 46. The
  // average is frames over time; the mean of the single rates would give 49.
  Sample(*collector, 1, 0.1);
  EXPECT_THAT(PerfText(), HasSubstr("minfps 10 averagefps 46 maxfps 50 "));
  EXPECT_EQ(LogCount("minfps 10 averagefps 46"), 1u) << "below MinFPS, the line is logged";
}

TEST_F(Performance, AFrameOfNoLengthLeavesTheLowestAndHighestFrameRatesToTheOthers) {
  SignIn();
  auto collector = Collector(60);
  // The first frame after start lasts no time at all; it still counts in the average.
  Sample(*collector, 1, 0.0);
  Sample(*collector, 58, 0.02);
  Sample(*collector, 1, 0.1);
  // The window lasts 58 * 0.02 + 0.1 = 1.26 seconds, and 60 / 1.26 = 47.6 is cut to 47. Were the
  // empty frame left out of the count, 59 / 1.26 would give 46.
  EXPECT_THAT(PerfText(), HasSubstr("minfps 10 averagefps 47 maxfps 50 "));
}

TEST_F(Performance, ABattleReportsItsAverageFrameRateOnlyWhenAWholeWindowWasMeasured) {
  SignIn();
  auto collector = Collector(10);
  // Three whole windows of ten frames, so there is an average to report when the battle ends.
  Sample(*collector, 30, 0.02);
  Session().SetIsBattleEnded(true);
  ASSERT_TRUE(RunUntil(
      [&] { return server.Count(MsgType::ReqDesignEvent) > 0 && LogCount("battle average fps 50") == 1; }));
  const auto averages = [&] {
    std::vector<int32_t> values;
    // Reads the client's outbox, so the check does not depend on when the server receives the
    // event. Other design events are filtered out by name.
    for (const auto& record : outbox->RecordsOf(MsgType::ReqDesignEvent)) {
      const auto& event = static_cast<const ReqDesignEvent&>(*record);
      if (event.name == "BattleAvgFPS") values.push_back(event.value);
    }
    return values;
  };
  EXPECT_THAT(averages(), ElementsAre(50));

  // Ended again before a window is complete: there is no average to report.
  Session().SetIsBattleEnded(false);
  // Five of the ten frames a window needs. The windows of the first battle must not count for this
  // one, so the list of averages stays as it was and the log says why.
  Sample(*collector, 5, 0.02);
  Session().SetIsBattleEnded(true);
  EXPECT_THAT(averages(), ElementsAre(50));
  EXPECT_EQ(LogCount("ended before a whole window"), 1u);
}

TEST_F(Performance, NoWindowLengthOrFrameTimeDoesHarmAndAHiddenOverlayStaysEmpty) {
  SignIn();
  // A length of zero or less must neither divide by zero nor keep a window open forever.
  for (const int sampleCount : {0, -4}) {
    auto collector = Collector(sampleCount, false);
    Sample(*collector, 3, 0.02);
    Sample(*collector, 2, 0.0);
    EXPECT_EQ(PerfText(), "");
    EXPECT_FALSE(overlay->FindChild("PerfText")->IsActiveSelf());
    // The last two frames had no length, and the 50 of the earlier ones is gone from the line, so
    // such a window ends after two frames at the most.
    EXPECT_THAT(collector->LastLine(), HasSubstr("maxfps 0 ")) << "a frame of no time counts as none";
  }
  EXPECT_EQ(PerfCollector::WholeFps(0), 0);
  // 1 / 1e-30 is far beyond an int32_t, and converting it directly would be undefined behaviour,
  // so the result is held at the largest value.
  EXPECT_EQ(PerfCollector::WholeFps(1e-30f), INT32_MAX);
}

}  // namespace
}  // namespace nimbrel::test
