// The two routers: which handlers see a record, in which order, and what the server's texts look like
// by the time they do.

#include <gtest/gtest.h>

#include <stdexcept>

#include "client/host/client_hooks.h"
#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

// One list shared by all handlers, so that it shows their order across route entries. It lives as
// long as the process and has to be cleared between tests.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes its name down first and only then throws or ends the route, so a handler that fails still
// appears in the list.
class Noting final : public MessageHandler {
 public:
  Noting(std::string name, bool ends = false, bool throws = false)
      : MessageHandler(nullptr), name(std::move(name)), ends(ends), throws(throws) {}
  void Handle(MessageResponse& res) override {
    Calls().push_back(name);
    // Notes the text as it is at this moment; looking at the record after routing could not show
    // whether it was translated before or after the handler ran.
    if (const auto* tutorial = res.As<ResTutorialStart>())
      Calls().push_back(name + " read " + tutorial->translatableMessage);
    if (throws) throw std::runtime_error("handler failed");
    if (ends) res.End();
  }

 private:
  std::string name;
  bool ends;
  bool throws;
};

class NotingLocal final : public MessageLocalHandler {
 public:
  explicit NotingLocal(std::string name) : name(std::move(name)) {}
  void Handle(MessageLocalRequest&) override { Calls().push_back(name); }

 private:
  std::string name;
};

class Routing : public ::testing::Test {
 protected:
  Routing() { Calls().clear(); }
  ~Routing() override {
    // The session goes first, while the tables and hooks it was used with are still set. Those are
    // static and would otherwise reach into the next test.
    session.reset();
    MessageRouter::SetRouteTable({});
    MessageLocalRouter::SetRouteTable({});
    ClientHooks::Set({});
  }

  // Each test sets its route table before this call, and the translation test its hooks as well.
  void Build() {
    session = std::make_shared<GameInstance>(std::make_shared<GameConfigClass>(),
                                             std::make_shared<UserConfigClass>());
  }
  // The record is shared, not copied, so a test that keeps its own pointer sees what routing
  // changed in it.
  void Route(std::shared_ptr<MessageBase> record) {
    MessageResponse response(*session, std::move(record));
    session->Route(response);
  }

  Scene scene;
  std::shared_ptr<GameInstance> session;
};

TEST_F(Routing, OffersARecordToItsHandlersInTableOrder) {
  MessageRouter::SetRouteTable([](MessageRouter& router) {
    router.AddRoute(std::vector<MsgType>{MsgType::ResBattleStart}, std::make_shared<Noting>("battle"));
    router.AddRoute(std::vector<MsgType>{MsgType::ReqAll}, std::make_shared<Noting>("wildcard"));
    router.AddRoute(std::nullopt, std::make_shared<Noting>("unlisted"));
    // A kind listed twice matches twice, so this handler is called two times for a ResBattleStart.
    router.AddRoute(std::vector<MsgType>{MsgType::ResHello, MsgType::ResBattleStart, MsgType::ResBattleStart},
                    std::make_shared<Noting>("twice"));
  });
  Build();
  // ReqAll in a list and a missing list both match every kind. A ResPing, which no entry names,
  // therefore still reaches "wildcard" and "unlisted", while ResHello also reaches "twice", once.
  const struct {
    std::shared_ptr<MessageBase> record;
    std::vector<std::string> calls;
  } cases[] = {
      {std::make_shared<ResBattleStart>(), {"battle", "wildcard", "unlisted", "twice", "twice"}},
      {std::make_shared<ResHello>(), {"wildcard", "unlisted", "twice"}},
      {std::make_shared<ResPing>(), {"wildcard", "unlisted"}},
  };
  for (const auto& c : cases) {
    Calls().clear();
    Route(c.record);
    EXPECT_EQ(Calls(), c.calls) << MsgTypeName(c.record->msgType);
  }
}

TEST_F(Routing, AnEndedRouteSkipsTheHandlersBehindButNotASecondMatch) {
  MessageRouter::SetRouteTable([](MessageRouter& router) {
    // The entry matches a ResBattleStart by its own kind and again by the wildcard. Ending the
    // route keeps "battle" from being called, but the second match within the same entry still
    // runs, so "tutorial" appears twice.
    router.AddRoute(std::vector<MsgType>{MsgType::ResBattleStart, MsgType::ReqAll},
                    std::make_shared<Noting>("tutorial", /*ends=*/true));
    router.AddRoute(std::vector<MsgType>{MsgType::ResBattleStart}, std::make_shared<Noting>("battle"));
  });
  Build();
  Route(std::make_shared<ResBattleStart>());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"tutorial", "tutorial"}));
}

TEST_F(Routing, AFailingHandlerEndsTheRouteWithItsError) {
  MessageRouter::SetRouteTable([](MessageRouter& router) {
    router.AddRoute(std::nullopt, std::make_shared<Noting>("first", false, /*throws=*/true));
    router.AddRoute(std::nullopt, std::make_shared<Noting>("second"));
  });
  Build();
  // The error passes through the session to the caller, and "second" is never reached.
  EXPECT_THROW(Route(std::make_shared<ResPing>()), std::runtime_error);
  EXPECT_EQ(Calls(), std::vector<std::string>{"first"});
}

TEST_F(Routing, TranslatesTheShownTextOfTheListedKindsBeforeAnyHandler) {
  ClientHooks hooks;
  // The brackets show how often a text was translated: a second pass would give "<<Fly>>".
  hooks.translate = [](const std::string& text) { return "<" + text + ">"; };
  ClientHooks::Set(hooks);
  MessageRouter::SetRouteTable(
      [](MessageRouter& router) { router.AddRoute(std::nullopt, std::make_shared<Noting>("handler")); });
  Build();

  auto tutorial = std::make_shared<ResTutorialStart>();
  tutorial->name = "Hint";
  tutorial->translatableMessage = "Fly";
  Route(tutorial);
  EXPECT_EQ(tutorial->translatableMessage, "<Fly>");
  // Only the message is translated; the name beside it stays as the server sent it.
  EXPECT_EQ(tutorial->name, "Hint");
  // Entry 0 is the handler's name and entry 1 what it read, which proves that the translation came
  // first.
  EXPECT_EQ(Calls().at(1), "handler read <Fly>");

  auto popUp = std::make_shared<ResBuyItemPopUp>();
  popUp->translatableMessage = "No Enough Gold";
  Route(popUp);
  EXPECT_EQ(popUp->translatableMessage, "<No Enough Gold>");
  // A kind the router does not translate keeps its text, though it carries the same field.
  auto streak = std::make_shared<ResBattleKillStreak>();
  streak->translatableMessage = "Triple";
  Route(streak);
  EXPECT_EQ(streak->translatableMessage, "Triple");
  // Listed, but with no such field: it passes unchanged.
  EXPECT_NO_THROW(Route(std::make_shared<ResBattleKillEnemy>()));
}

TEST_F(Routing, EveryMatchingLocalHandlerSeesWhatTheClientSends) {
  MessageLocalRouter::SetRouteTable([](MessageLocalRouter& router) {
    router.AddRoute(std::vector<MsgType>{MsgType::ReqDesignEvent}, std::make_shared<NotingLocal>("assets"));
    router.AddRoute(std::vector<MsgType>{MsgType::ReqBattlePlayerShot},
                    std::make_shared<NotingLocal>("battle"));
    router.AddRoute(std::vector<MsgType>{MsgType::ReqDesignEvent}, std::make_shared<NotingLocal>("buying"));
    router.AddRoute(std::nullopt, std::make_shared<NotingLocal>("every"));
  });
  Build();
  // Sending offers the record to the local handlers in table order; "battle" is passed over
  // because its list names another kind.
  session->Send(std::make_shared<ReqDesignEvent>());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"assets", "buying", "every"}));
  Calls().clear();
  // With the local router skipped, even "every", which has no list and matches any kind, is not
  // called.
  session->Send(std::make_shared<ReqPing>(), ProtocolType::Udp, /*skipLocalRouter=*/true);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace nimbrel
