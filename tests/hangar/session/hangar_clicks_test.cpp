/*
 * Runs hangar clicks, the collectors' countdown and the orbit camera through a signed-in client
 * and checks what is shown, routed and sent. A design event passes the two local click handlers
 * before it reaches the outbox, so the tests can compare both the effect on the scene and the
 * order of the records that leave. The fixture swaps dialogs, quitting and panel placement for
 * hooks that record or do the simplest thing. Each test calls SignIn before it touches the session
 * or the registry.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/host/instance.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "hangar/assets_local_handler.h"
#include "hangar/buy_items_local_handler.h"
#include "hangar/hangar_cameras.h"
#include "hangar/hangar_hooks.h"
#include "hangar/interface002_hangar.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/events/pointer_event_data.h"
#include "platform/ui/graphics/ui_text.h"
#include "support/session_fixture.h"
#include "ui/ui_utils.h"

namespace nimbrel::test {
namespace {

/// Takes every server record that the client routes, also those the client routes to itself.
class RoutedRecords final : public MessageHandler {
 public:
  RoutedRecords() : MessageHandler(std::make_shared<GameConfigClass>()) {}
  // Records are kept in order of arrival, so records.back() is the latest one routed.
  void Handle(MessageResponse& response) override { records.push_back(response.Message); }
  std::vector<std::shared_ptr<MessageBase>> records;
};

/// A signed-in client whose local router carries the hangar's two click handlers before the outbox.
class HangarClicks : public SessionTest {
 protected:
  // The handlers and hooks are in place before SignIn boots the client.
  HangarClicks() {
    extraHandlers.push_back(routed);
    extraLocalHandlers = {std::make_shared<AssetsLocalHandler>(), std::make_shared<BuyItemsLocalHandler>()};
    // No dialog opens here: the message is noted and the OK action is held, so that a test presses
    // OK by calling confirmOk itself.
    hooks.setConfirmDialog = [this](SceneObject&, const std::string& msg, std::function<void()> ok) {
      confirmations.push_back(msg);
      confirmOk = std::move(ok);
      return true;
    };
    // A panel counts as shown when it sits at the origin; the tests take any other position as
    // hidden.
    hooks.showPanel = [](const std::string& panel) { UIUtils::SetUIPositionElement(panel, Vector3(0.0f)); };
    HangarHooks hangar;
    hangar.quit = [this] { ++quits; };
    hangar.moveToBackground = [this] { ++backgrounds; };
    HangarHooks::Set(hangar);
  }
  // The hooks are shared by the whole process and hold a pointer to this fixture, and the registry
  // refers to objects of its scene. Both are emptied so that the next test does not reach into a
  // destroyed one.
  ~HangarClicks() override {
    HangarHooks::Set({});
    Registry::Clear();
  }

  // Waits for the sign-in and for the server to have received the one result record of the user
  // configuration, so that the tests start from a settled session.
  void SignIn() {
    Boot();
    ASSERT_TRUE(
        RunUntil([&] { return SignedIn() && server.Count(MsgType::ReqUserSetUserConfigResult) == 1; }));
    // The registry reads and moves panels through these hooks, which need a RectTransform on the
    // panel; Root adds one.
    Registry::Hooks registry;
    registry.anchoredPosition = [](SceneObject& panel) {
      return panel.GetComponent<RectTransform>()->AnchoredPosition3D();
    };
    registry.setAnchoredPosition = [](SceneObject& panel, glm::vec3 at) {
      panel.GetComponent<RectTransform>()->SetAnchoredPosition3D(at);
    };
    Registry::SetHooks(registry);
  }
  /// An interface root as the hangar's creation command files it, with its panel first.
  SceneObject& Root(const std::string& name, const std::string& panel, glm::vec3 at) {
    // Returns the panel and not the root, since the panel's position tells whether the interface
    // is shown. Tests pass 1e9 to start hidden and 0 to start open.
    SceneObject& root = scene->CreateObject(name);
    SceneObject& child = scene->CreateObject(panel, &root);
    child.AddComponent<RectTransform>().SetAnchoredPosition3D(at);
    Registry::Add(root);
    return child;
  }
  // Lists design events and set-active results in the order they were sent and skips other
  // records. The prefix keeps the two kinds apart, as in "SetActiveResult:Hangar".
  std::vector<std::string> SentNames() const {
    std::vector<std::string> names;
    for (const auto& record : outbox->Records()) {
      if (const auto* event = dynamic_cast<const ReqDesignEvent*>(record.get())) names.push_back(event->name);
      if (const auto* result = dynamic_cast<const ReqAssetSetActiveResult*>(record.get()))
        names.push_back("SetActiveResult:" + result->id);
    }
    return names;
  }

  std::shared_ptr<RoutedRecords> routed = std::make_shared<RoutedRecords>();
  std::vector<std::string> confirmations;
  // Empty until a dialog has been asked for, and calling an empty function throws, so a test
  // checks confirmations first.
  std::function<void()> confirmOk;
  int quits = 0, backgrounds = 0;
};

TEST_F(HangarClicks, APurchaseIsCheckedConfirmedOrExplainedAndABadNumberIsNoPurchase) {
  SignIn();
  Root("ConfirmationMessage", "ConfirmationMessagePanel", glm::vec3(1e9f));
  SceneObject& popUp = Root("PopUpMessage", "PopUpMessagePanel", glm::vec3(1e9f));
  // The session's configuration is not edited in place: a clone is changed and handed back as an
  // update. With this much gold and so many trophies, the unlock order is what separates ship 2
  // from ship 4 below.
  auto user = std::static_pointer_cast<UserConfigClass>(Session().UserConfig()->Clone());
  user->Gold = 10'000;
  user->Trophies = 10'000;
  Session().UpdateUserConfigClass(user);

  // Number missing, zero, beyond the list, not a number, and then the first ship: none of them may
  // throw or ask for a confirmation.
  for (const char* click : {"PointerClick_Spaceship", "PointerClick_Spaceship0", "PointerClick_Spaceship99",
                            "PointerClick_WeaponX", "PointerClick_Spaceship1"})
    EXPECT_NO_THROW(Session().DesignEvent(click));
  EXPECT_TRUE(confirmations.empty());

  Session().DesignEvent("PointerClick_Spaceship2");
  ASSERT_EQ(confirmations.size(), 1u);
  // Pressing OK is what sends ConfirmBuySpaceship2; the click alone only asks.
  confirmOk();
  Session().DesignEvent("PointerClick_Spaceship4");  // beyond the next one
  // The refusal has moved the pop-up from 1e9 to the origin.
  EXPECT_EQ(popUp.GetComponent<RectTransform>()->AnchoredPosition3D(), glm::vec3(0));
  Session().DesignEvent("PointerClick_PopUpOk");
  EXPECT_NE(popUp.GetComponent<RectTransform>()->AnchoredPosition3D(), glm::vec3(0));

  // Every click still leaves for the server, refused or not.
  const std::vector<std::string> expected{
      "PointerClick_Spaceship", "PointerClick_Spaceship0", "PointerClick_Spaceship99",
      "PointerClick_WeaponX",   "PointerClick_Spaceship1", "PointerClick_Spaceship2",
      "ConfirmBuySpaceship2",   "PointerClick_Spaceship4", "PointerClick_PopUpOk"};
  std::vector<std::string> sent = SentNames();
  // Other design events and the set-active results share the outbox, so only names with "Click" or
  // "Confirm" are compared.
  std::erase_if(sent, [](const std::string& name) {
    return name.find("Click") == std::string::npos && name.find("Confirm") == std::string::npos;
  });
  EXPECT_EQ(sent, expected);
}

TEST_F(HangarClicks, ClosingTheWarehouseRebuildsTheShipAndTellsTheServerFirst) {
  SignIn();
  SceneObject& ship = scene->CreateObject("HangarSpaceship0");
  ship.SetTag("HangarSpaceship");
  // The click looks for the old ship in the registry, so it has to be filed there as well as made
  // in the scene.
  Registry::Add(ship);

  Session().DesignEvent("PointerClick_WarehouseCloseButton");
  EXPECT_FALSE(Registry::HangarSpaceship());
  ASSERT_FALSE(routed->records.empty());
  // The handler sends the order for the new ship to the client itself. The cast gives null for
  // another record type, which the assertion catches before the fields are read.
  const auto* create = dynamic_cast<const ResAssetsCreate*>(routed->records.back().get());
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->id, "Spaceship");
  ASSERT_EQ(create->assets.size(), 1u);
  const auto& entry = *create->assets[0];
  // Name and prefab both follow the selected index: index 1 would give "HangarSpaceship1" and the
  // prefab of the second configured ship.
  const int32_t index = Session().UserConfig()->SelectedSpaceshipIndex;
  EXPECT_EQ(entry.name, "HangarSpaceship" + std::to_string(index));
  EXPECT_EQ(entry.tag, "HangarSpaceship");
  EXPECT_EQ(entry.asset,
            Session().GameConfig()->SpaceshipsContainer[static_cast<size_t>(index)]->Name + ".prefab");
  const auto sent = SentNames();
  ASSERT_GE(sent.size(), 2u);
  // The handler runs before the click reaches the outbox, so its own result is sent ahead of the
  // click that caused it.
  EXPECT_EQ(sent[sent.size() - 2], "SetActiveResult:Hangar");
  EXPECT_EQ(sent.back(), "PointerClick_WarehouseCloseButton");
}

TEST_F(HangarClicks, ConfirmingTheExitClosesThePopUpsFirstThenLeavesAsConfigured) {
  SignIn();
  SceneObject& popUp = Root("PopUpMessage", "PopUpMessagePanel", glm::vec3(0));
  Session().DesignEvent("ConfirmCloseGame");
  // An open pop-up uses up the first confirmation: it is moved away and the game stays.
  EXPECT_EQ(quits + backgrounds, 0);
  EXPECT_NE(popUp.GetComponent<RectTransform>()->AnchoredPosition3D(), glm::vec3(0));

  Session().DesignEvent("ConfirmCloseGame");
  // With the pop-up gone, and IsExit not yet set, the second confirmation sends the game to the
  // background.
  EXPECT_EQ(backgrounds, 1);
  auto game = std::static_pointer_cast<GameConfigClass>(Session().GameConfig()->Clone());
  game->EscapeButtonConfig->IsExit = true;
  Session().UpdateGameConfigClass(game);
  Session().DesignEvent("ConfirmCloseGame");
  Session().DesignEvent("confirmclosegame");  // names match exactly
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(backgrounds, 1);
}

TEST_F(HangarClicks, TheCollectorsCountdownShowsTheLastMiningCollectorAndReportsOneThatIsDone) {
  SignIn();
  const auto game = Session().GameConfig();
  auto user = std::static_pointer_cast<UserConfigClass>(Session().UserConfig()->Clone());
  ASSERT_EQ(user->Collectors.size(), 2u);
  // Both mine; the first ends sooner, yet the timer shows the second.
  const auto mining = [&](size_t k, int32_t left) {
    // Replaced by a copy, as clones may share their collectors and a change in place could then
    // alter the configuration the session already has.
    user->Collectors[k] = std::make_shared<CollectorClass>(*user->Collectors[k]);
    user->Collectors[k]->state = CollectorState::Mining;
    user->Collectors[k]->LastCollectionTimeStamp =
        user->ServerTime + left - game->Collectors[k]->CollectionTime;
  };
  mining(0, 100);
  mining(1, 3725);
  Session().UpdateUserConfigClass(user);

  // The screen is made as its template makes it: its parts set before it first runs.
  const auto open = [this]() -> Interface002Hangar& {
    SceneObject& root = scene->CreateObject("Interface002Hangar");
    // Inactive while it is put together, so that the component does not run before Timer is set.
    root.SetActive(false);
    auto& made = root.AddComponent<Interface002Hangar>();
    SceneObject& timer = scene->CreateObject("Timer", &root);
    made.Timer = Ref<UiText>(&timer.AddComponent<UiText>());
    root.SetActive(true);
    return made;
  };
  Interface002Hangar& screen = open();
  // 3725 seconds are one hour, two minutes and five seconds; the first collector's 100 would read
  // "00:01:40".
  EXPECT_EQ(screen.Timer->Text(), "01:02:05");
  ASSERT_TRUE(RunUntil([&] { return screen.Timer->Text() != "01:02:05"; }));
  EXPECT_EQ(screen.Timer->Text(), "01:02:04");

  const auto completions = [this] {
    size_t count = 0;
    for (const auto& record : outbox->RecordsOf(MsgType::ReqDesignEvent))
      count += static_cast<const ReqDesignEvent&>(*record).name == "MiningCompleted";
    return count;
  };
  EXPECT_EQ(completions(), 0u);
  // The first collector's time runs out: it is reported once a second until the server answers,
  // and the timer goes on with the second one.
  user = std::static_pointer_cast<UserConfigClass>(user->Clone());
  // Nothing left means done, though the state still says Mining; that pair is what gets reported.
  mining(0, 0);
  Session().UpdateUserConfigClass(user);
  // The first report comes with the update itself, before another frame is run.
  EXPECT_EQ(completions(), 1u);
  const std::string shown = screen.Timer->Text();
  ASSERT_TRUE(RunUntil([&] { return completions() == 2; }));
  EXPECT_NE(screen.Timer->Text(), shown);
  user = std::static_pointer_cast<UserConfigClass>(user->Clone());
  user->Collectors[0] = std::make_shared<CollectorClass>(*user->Collectors[0]);
  // Once the state is MiningComplete, the reports stop. The 150 frames span two ticks of the
  // timer, as the end of this test shows, so a further report would have been counted.
  user->Collectors[0]->state = CollectorState::MiningComplete;
  Session().UpdateUserConfigClass(user);
  for (int frame = 0; frame < 150; ++frame) Frame();
  EXPECT_EQ(completions(), 2u);

  // A collector the configuration does not describe is neither shown nor reported.
  scene->DestroyNow(screen.Object());
  auto fewer = std::static_pointer_cast<GameConfigClass>(game->Clone());
  // Leaves a description for collector 0 only. The lambda still reads collection times from the
  // earlier configuration, so collector 1 can be set up all the same.
  fewer->Collectors.resize(1);
  Session().UpdateGameConfigClass(fewer);
  user = std::static_pointer_cast<UserConfigClass>(user->Clone());
  mining(0, 3725);
  mining(1, 0);
  Session().UpdateUserConfigClass(user);
  Interface002Hangar& again = open();
  for (int frame = 0; frame < 150; ++frame) Frame();
  // Collector 0 is shown although collector 1 comes last: two ticks take 3725 to 3723.
  EXPECT_EQ(again.Timer->Text(), "01:02:03");
  EXPECT_EQ(completions(), 2u);
}

TEST_F(HangarClicks, TheOrbitCameraKeepsItsRadiusAndElevationLimitsAndGlidesAfterTheFingersLift) {
  SignIn();
  SceneObject& camera = Registry::CreateDefaultCamera();
  // Starts at radius 4, twice the minimum, so the pinch has some way to bring it in.
  camera.SetPosition(Vector3(Spherical(4, 30, 10)));
  SceneObject& area = scene->CreateObject("SphericalCameraController");
  auto& orbit = area.AddComponent<SphericalCameraController>();
  Frame();

  // Two fingers spread far apart: the camera comes in, but no nearer than radius 2.
  PointerEventData first, second;
  first.pointerId = 0;
  first.position = {500, 300};
  second.pointerId = 1;
  second.position = {520, 300};
  orbit.OnBeginDrag(first);
  orbit.OnBeginDrag(second);
  for (int step = 0; step < 200; ++step) {
    // Only the second finger moves: the gap grows from 20 to 8020, far more than the limit needs.
    second.position.x += 40;
    orbit.OnDrag(second);
    Frame();
  }
  EXPECT_NEAR(Spherical(camera.Position()).r, SphericalCameraController::kMinRadius, 1e-3f);
  // The first finger stays down, so the drags that follow turn the camera instead of changing its
  // distance.
  orbit.OnEndDrag(second);

  // One finger dragged far down turns the camera over the ship, up to the elevation limit.
  for (int step = 0; step < 300; ++step) {
    first.position.y -= 30;
    orbit.OnDrag(first);
    Frame();
  }
  EXPECT_NEAR(Spherical(camera.Position()).e, SphericalCameraController::kMaxElevation, 1e-2f);
  // After a fast sideways drag is let go, the camera goes on turning, slower every frame.
  for (int step = 0; step < 60; ++step) {
    first.position.x -= 20;
    orbit.OnDrag(first);
    Frame();
  }
  orbit.OnEndDrag(first);
  // One frame passes before measuring, so that both steps compared below belong to the glide.
  Frame();
  const float polar = Spherical(camera.Position()).p;
  Frame();
  const float turned = Spherical(camera.Position()).p - polar;
  Frame();
  // Taking off the start and the first step leaves the second step alone. The ratio says that each
  // frame turns 0.92 of the one before: a step of 1 degree is followed by 0.92.
  const float turnedNext = Spherical(camera.Position()).p - polar - turned;
  EXPECT_GT(std::abs(turned), 0.0f);
  EXPECT_NEAR(turnedNext / turned, 0.92f, 0.01f);
  EXPECT_NEAR(glm::length(camera.Position()), 2.0f, 1e-3f);

  // Every step of the drags went to the server, from the first finger's begin to its end.
  const auto pointers = outbox->RecordsOf(MsgType::ReqEventPointer);
  // Two begins, 200 pinch steps, one end, 300 and 60 one-finger steps and the last end make 564
  // records; the glide adds none.
  ASSERT_EQ(pointers.size(), 2u + 200 + 1 + 300 + 60 + 1);
  const auto& begin = static_cast<const ReqEventPointer&>(*pointers.front());
  EXPECT_EQ(begin.eventId, 13);
  EXPECT_EQ(begin.gameObjectName, "SphericalCameraController");
  EXPECT_EQ(begin.positionX, 500);
  EXPECT_EQ(static_cast<const ReqEventPointer&>(*pointers.back()).eventId, 14);
}

}  // namespace
}  // namespace nimbrel::test
