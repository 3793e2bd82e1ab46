// The sign-in handler's answers to the configuration pushes and the server's other requests.

#include <gtest/gtest.h>

#include <stdexcept>

#include "client/host/instance.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

/// A text on the screen, as the translated text component keeps it.
class Label : public Component {
 public:
  // A starting text that differs from what the tests expect to be written, so that even an empty
  // text proves a write.
  std::string text = "untouched";
  bool translated = false;
  NIMBREL_COMPONENT(Label, Component)
};

// Fixture that starts the game with text hooks working on Label components, then feeds records
// straight to the session. The tests read the answers from the outbox.
class Handling : public SessionTest {
 protected:
  // The hooks are filled in before Boot, so that the run starts with them. A test that changes one
  // later has to hand them over again with ClientHooks::Set.
  Handling() {
    hooks.findText = [](SceneObject& root) { return Ref<Component>(root.GetComponent<Label>()); };
    hooks.setText = [](Component& text, const std::string& value, bool translate) {
      auto& label = static_cast<Label&>(text);
      label.text = value;
      label.translated = translate;
    };
    // An object without a Label gives no value at all, which differs from a Label whose text is
    // empty.
    hooks.inputText = [](SceneObject& field) -> std::optional<std::string> {
      if (const auto* label = field.GetComponent<Label>()) return label->text;
      return std::nullopt;
    };
    // Notes how many records had been sent when the refresh ran, which lets a test tell whether it
    // came before or after the answer.
    hooks.refreshNotifications = [this](const UserConfigClass&, const GameConfigClass&) {
      refreshedAfter = outbox->Records().size();
    };
    Boot();
  }

  // Passes a record to the session as if it had arrived, without the network. Handling takes place
  // inside the call, so most tests look at the outbox right after it.
  void Route(std::shared_ptr<MessageBase> record) {
    MessageResponse response(Session(), std::move(record));
    Session().Route(response);
  }
  template <class T>
  std::shared_ptr<T> LastSent() {
    // The newest record of the kind wins, and null means that none was sent.
    const auto sent = outbox->RecordsOf(T::kType);
    return sent.empty() ? nullptr : std::dynamic_pointer_cast<T>(sent.back());
  }
  // Flattens each design event to "name=value", in sending order, so that a whole list can be
  // compared at once.
  std::vector<std::string> DesignEventsSent() {
    std::vector<std::string> names;
    for (const auto& record : outbox->RecordsOf(MsgType::ReqDesignEvent)) {
      const auto& event = static_cast<const ReqDesignEvent&>(*record);
      names.push_back(event.name + "=" + std::to_string(event.value));
    }
    return names;
  }

  size_t refreshedAfter = 0;
};

TEST_F(Handling, APushThatCannotBeTakenIsAnsweredWithItsFailure) {
  const auto before = Session().GameConfig();
  // The three pushes go out with no configuration filled in, which is the failure that each answer
  // has to report.
  Route(std::make_shared<ResUserSetGameConfig>());
  Route(std::make_shared<ResUserSetUserConfig>());
  Route(std::make_shared<ResUserSetBattleConfig>());
  const struct {
    std::shared_ptr<Result> answer;
    const char* details;
  } cases[] = {{LastSent<ReqUserSetGameConfigResult>(), "Parsing GameConfig failed"},
               {LastSent<ReqUserSetUserConfigResult>(), "Parsing UserConfig failed"},
               {LastSent<ReqUserSetBattleConfigResult>(), "Parsing BattleConfig failed"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.answer) << c.details;
    EXPECT_EQ(c.answer->resultCode, 1) << c.details;
    EXPECT_NE(c.answer->errorDetails.find(c.details), std::string::npos) << c.answer->errorDetails;
  }
  // Compares the pointers: a push that fails to parse leaves the very same configuration object in
  // force.
  EXPECT_EQ(Session().GameConfig(), before);
}

TEST_F(Handling, AFailingSubscriberFailsThePushAfterTheConfigurationWasReplaced) {
  // The exception is thrown while the push is being handled. It must end up in the answer, with
  // its type in front of its message, and not escape from Route.
  Session().GameConfigChanged.Add([] { throw std::runtime_error("the hangar could not refresh"); });
  auto push = std::make_shared<ResUserSetGameConfig>();
  push->config = std::make_shared<GameConfigClass>();
  Route(push);
  // The replacement is not rolled back when a subscriber throws, so the new configuration is in
  // force although the answer carries result code 1.
  EXPECT_EQ(Session().GameConfig(), push->config);
  const auto answer = LastSent<ReqUserSetGameConfigResult>();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->resultCode, 1);
  EXPECT_NE(answer->errorDetails.find("std::runtime_error: the hangar could not refresh"), std::string::npos);
}

TEST_F(Handling, ChangedBalancesBecomeDesignEventsBeforeTheAnswer) {
  // Each case lists the events its change should raise. A level is reported in hundredths, so 0.35
  // becomes 35, and 1e30 is held at 2147483647, the largest 32-bit signed integer. A level of
  // 0.2000001 is near enough to the one in force to raise none.
  const struct {
    const char* name;
    std::function<void(UserConfigClass&)> change;
    std::vector<std::string> events;
  } cases[] = {
      {"gold", [](UserConfigClass& user) { user.Gold = 900; }, {"Gold=900"}},
      {"level", [](UserConfigClass& user) { user.AIlevel = 0.35f; }, {"AILevel=35"}},
      {"same level", [](UserConfigClass& user) { user.AIlevel = 0.2000001f; }, {}},
      {"a level past any number",
       [](UserConfigClass& user) { user.AIlevel = 1e30f; },
       {"AILevel=2147483647"}},
      {"all",
       [](UserConfigClass& user) { user.EnergyCubes = 31, user.Gold = 1, user.Trophies = 401; },
       {"energyCubes=31", "Gold=1", "Trophy=401"}},
  };
  for (const auto& c : cases) {
    Route([&] {
      // Back to the defaults first, so that each case compares with them.
      auto reset = std::make_shared<ResUserSetUserConfig>();
      reset->config = std::make_shared<UserConfigClass>();
      return reset;
    }());
    // Both counts are taken after the reset, so events raised by going back to the defaults are
    // not charged to the case.
    const size_t before = outbox->Records().size();
    const size_t eventsBefore = DesignEventsSent().size();
    auto push = std::make_shared<ResUserSetUserConfig>();
    push->config = std::make_shared<UserConfigClass>();
    c.change(*push->config);
    Route(push);
    const auto events = DesignEventsSent();
    EXPECT_EQ(std::vector<std::string>(events.begin() + eventsBefore, events.end()), c.events) << c.name;
    const auto sent = outbox->Records();
    // The events plus one answer: the case named "all" adds three events and so four records. The
    // answer has to be the last of them.
    ASSERT_EQ(sent.size(), before + c.events.size() + 1) << c.name;
    EXPECT_EQ(sent.back()->msgType, MsgType::ReqUserSetUserConfigResult) << c.name;
    // The refresh saw the full count, answer included, so it ran after the answer was sent.
    EXPECT_EQ(refreshedAfter, sent.size()) << c.name;
    EXPECT_EQ(Session().UserConfig(), push->config) << c.name;
  }
}

TEST_F(Handling, AnAiLevelThatStaysAtZeroIsNoChange) {
  const auto push = [this] {
    auto record = std::make_shared<ResUserSetUserConfig>();
    record->config = std::make_shared<UserConfigClass>();
    record->config->AIlevel = 0.0f;
    Route(record);
  };
  // The first push may itself change the level, so the count is taken after it. The two that
  // follow go from zero to zero and must add nothing.
  push();
  const size_t events = DesignEventsSent().size();
  push();
  push();
  EXPECT_EQ(DesignEventsSent().size(), events);
}

TEST_F(Handling, ABattleConfigurationIsKeptAndItsUsersFiled) {
  // Counts the notifications, so that a second one for the same push would show.
  int changed = 0;
  Session().BattleChanged.Add([&changed] { ++changed; });
  auto push = std::make_shared<ResUserSetBattleConfig>();
  push->battle = std::make_shared<BattleConfig>();
  push->battle->BattleType = std::make_shared<BattleType>();
  auto user = std::make_shared<BattleUser>();
  user->_id = "pilot-9";
  push->battle->battleUsers.push_back(user);
  Route(push);
  EXPECT_EQ(Session().Battle(), push->battle);
  EXPECT_EQ(changed, 1);
  // The registry must hold the same object that the push carried, filed under its _id, and not a
  // copy.
  EXPECT_EQ(Registry::IdBattleUsers().At("pilot-9"), user);
  EXPECT_EQ(LastSent<ReqUserSetBattleConfigResult>()->resultCode, 0);
}

TEST_F(Handling, EchoesTheWatchdogAndIgnoresPings) {
  const size_t before = outbox->Records().size();
  Route(std::make_shared<ResPing>());
  EXPECT_EQ(outbox->Records().size(), before);
  Route(std::make_shared<ResUserWatchdog>());
  EXPECT_TRUE(LastSent<ReqUserWatchdog>());
}

TEST_F(Handling, RunsTheUsernameExchange) {
  SceneObject& message = scene->CreateObject("SelectUsernameErrorMsg");
  message.AddComponent<Label>();
  SceneObject& field = scene->CreateObject("NameField");
  field.AddComponent<Label>().text = "Ace";
  // Both objects are registered before the start record is routed, because the exchange needs them
  // while that record is handled.
  Registry::Add(message);
  Registry::Add(field);

  Route(std::make_shared<ResUserSetUsernameStart>());
  // The start record clears the old message without translation and sends the name read from the
  // field, here "Ace", in the same call.
  EXPECT_EQ(message.GetComponent<Label>()->text, "");
  EXPECT_FALSE(message.GetComponent<Label>()->translated);
  ASSERT_TRUE(LastSent<ReqUserSetUsername>());
  EXPECT_EQ(LastSent<ReqUserSetUsername>()->username, "Ace");

  auto result = std::make_shared<ResUserSetUsernameResult>();
  result->result = "Username taken";
  Route(result);
  EXPECT_EQ(message.GetComponent<Label>()->text, "Username taken");
  // The server's result goes through translation, unlike the empty text that cleared the message.
  EXPECT_TRUE(message.GetComponent<Label>()->translated);
}

TEST_F(Handling, TakesAScreenshotWhenTheServerAsks) {
  // The first run is ended before the services are replaced, so that the next Boot starts with the
  // new capture and encoder.
  EndRun();
  services.captureScreen = [](std::function<void(const Image&)> done) { done(Image(4, 2, 4)); };
  // Packs the picture's width and the requested quality into two bytes. The expected {4, 60} thus
  // proves both that the captured picture arrived and that quality 60 was asked for.
  services.encodeJpeg = [](const Image& picture, int quality) {
    return ByteArray{static_cast<uint8_t>(picture.width), static_cast<uint8_t>(quality)};
  };
  Boot();
  Route(std::make_shared<ResUserTakeScreenShot>());
  ASSERT_TRUE(RunUntil([&] { return LastSent<ReqScreenShot>() != nullptr; }));
  EXPECT_EQ(LastSent<ReqScreenShot>()->message, "Self Test ScreenShot");
  EXPECT_EQ(LastSent<ReqScreenShot>()->screenshot, (ByteArray{4, 60}));
}

TEST_F(Handling, RestartsWhenTheServerAsks) {
  // The request is routed first and the replacement looked for after a frame, by comparing the
  // instance's address with this one.
  const GameInstance* before = &Session();
  Route(std::make_shared<ResUserRestartGame>());
  Frame();
  EXPECT_NE(&Session(), before);
}

TEST_F(Handling, ConfirmingSendsTheConfirmTypeAndItsData) {
  std::function<void()> ok;
  hooks.setConfirmDialog = [&ok](SceneObject&, const std::string& msg, std::function<void()> confirmed) {
    EXPECT_EQ(msg, "Buy it?");
    ok = std::move(confirmed);
    return true;
  };
  // The run was started with the earlier hooks, so the changed set has to be handed over before
  // Confirm can reach the new dialog hook.
  ClientHooks::Set(hooks);
  Session().Confirm("Buy it?", "ConfirmBuy", "3");
  // With no confirmation object registered, the first call ends in one log line.
  EXPECT_EQ(LogCount("Can't find confirmationMessage UI"), 1u);
  SceneObject& confirmation = scene->CreateObject("ConfirmationMessage");
  scene->CreateObject("ConfirmationMessagePanel", &confirmation);
  Registry::Add(confirmation);
  Session().Confirm("Buy it?", "ConfirmBuy", "3");
  ASSERT_TRUE(ok);
  ok();
  // The event's name is the confirm type followed by its data, "ConfirmBuy" and "3". Searching
  // backwards from position 0 tests for a prefix, so the event's value is left open.
  EXPECT_EQ(DesignEventsSent().back().rfind("ConfirmBuy3=", 0), 0u);
}

}  // namespace
}  // namespace nimbrel::test
