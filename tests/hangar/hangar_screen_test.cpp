/*
 * Checks the hangar screen and its swipe controller without a running game. The fixture builds
 * shared game and user records, publishes them as the current session and gives each test a fresh
 * scene. A screen test edits those records, then opens the prefab from the bundle and reads the
 * resulting widgets, so edits meant for the opening state must come before Open. The swipe test
 * needs no prefab and feeds pointer events straight to a controller on an empty object.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "built_bundle.h"
#include "client/session/session_configs.h"
#include "foundation/scene/registry.h"
#include "hangar/interface002_hangar.h"
#include "hangar/ui_swipe_controller.h"
#include "platform/ui/events/pointer_event_data.h"
#include "platform/ui/ui_components.h"
#include "platform/window/window.h"
#include "scene/scene_fixture.h"

namespace nimbrel::testing {
namespace {

/// The hangar screen from the built bundle, in a scene on a hand-turned clock, with the user and game
/// configuration the test sets.
class HangarScreenTest : public SceneTest {
 protected:
  HangarScreenTest() {
    RegisterUiComponents();
    RegisterRecordingButton();
    // The fixture is built anew for each test while registered types stay known to the process, so
    // a type is registered only if it is not found.
    for (const auto& type :
         {&I18nText::StaticType(), &Interface002Hangar::StaticType(), &CollectorsDialog::StaticType(),
          &PlayerStats::StaticType(), &HangarController::StaticType(), &UISwipeController::StaticType()})
      if (!ComponentTypes::Find(type->Name())) ComponentTypes::Register(*type);
    FileHangarScreens();
    // The tests compare button captions with literal English text.
    user->SettingLanguage = SystemLanguage::English;
    user->ServerTime = 50'000;
    ConfigProvider::SetCurrentSession(configs);
  }
  // The screen's pictures go to the graphics card, so the tests draw under an offscreen window.
  void SetUp() override {
    try {
      // The window is made here and not in the constructor because GTEST_SKIP returns from the
      // function it stands in, with an expression a constructor may not return.
      window = std::make_unique<Window>(WindowOptions{"hangar test", 64, 64, false, true});
    } catch (const std::exception& problem) {
      GTEST_SKIP() << "This machine cannot draw offscreen: " << problem.what();
    }
  }
  ~HangarScreenTest() override {
    // The registry and the current session are static and outlive the fixture, so both are emptied
    // lest the next test see this one's screen or records.
    Registry::Clear();
    ConfigProvider::SetCurrentSession({});
  }

  /// Made as the creation command makes it: filed while inactive, then activated.
  Interface002Hangar& Open() {
    SceneObject& root = bundle->Create(scene, "Interface002Hangar.prefab", bundle);
    root.SetName("Interface002Hangar");
    Registry::Add(root);
    root.SetActive(true);
    return *root.GetComponent<Interface002Hangar>();
  }
  // Sets the first ship's last use so that its preparation ends the given number of seconds after
  // the server time. With 60 remaining and a preparation of 60 the last use is 50,000; with 0
  // remaining it is 49,940. PreparationTime is read here, so it must be set before the call.
  void PrepareFor(int64_t remaining) {
    const auto& ship = *game->SpaceshipsContainer[0];
    user->SpaceshipLastUsed[0] = static_cast<int32_t>(user->ServerTime + remaining - ship.PreparationTime);
  }
  static bool Interactable(SceneObject* object) { return object->GetComponent<Button>()->Interactable(); }

  std::unique_ptr<Window> window;
  std::shared_ptr<GameConfigClass> game = std::make_shared<GameConfigClass>();
  std::shared_ptr<UserConfigClass> user = std::make_shared<UserConfigClass>();
  // Built from the two records above, so it must stay declared after them.
  std::shared_ptr<SessionConfigs> configs = std::make_shared<SessionConfigs>(game, user);
  std::shared_ptr<BuiltBundle> bundle = std::make_shared<BuiltBundle>(
      std::string(NIMBREL_CONTENT_DIR) + "/interface002hangar.bundle", "Interface002Hangar");
};

TEST_F(HangarScreenTest, TheToBattleButtonShowsThePreparationCountingDown) {
  game->SpaceshipsContainer[0]->PreparationTime = 60;
  game->ClassicBattle->BattleTime = 120;
  PrepareFor(60);
  Interface002Hangar& screen = Open();
  EXPECT_EQ(screen.toBattleText->Text(), "Preparing Spaceship");
  EXPECT_TRUE(screen.refuelTimer->Object().IsActiveSelf());
  EXPECT_EQ(screen.refuelTimer->Text(), "01:00");
  // The fill is 121/180 while 01:00 shows and 122/180 at 00:59, one 180th more for the second
  // gone; 180 equals the preparation of 60 plus the battle of 120 set above.
  EXPECT_NEAR(screen.inactive->FillAmount(), 2.0f / 3 + 1.0f / 180, 1e-5f);
  // Stops at the first change of the text; the bound of 600 frames turns a stuck timer into a
  // failure, not an endless loop.
  for (int frame = 0; frame < 600 && screen.refuelTimer->Text() == "01:00"; ++frame) Step(0.1);
  EXPECT_EQ(screen.refuelTimer->Text(), "00:59");
  EXPECT_NEAR(screen.inactive->FillAmount(), 2.0f / 3 + 2.0f / 180, 1e-5f);

  // A ship that is ready shows at once that it can go.
  PrepareFor(0);
  // No frame is stepped after this call, so the checks below see what the refresh itself sets.
  screen.RefreshToBattleState();
  EXPECT_EQ(screen.toBattleText->Text(), "To Battle");
  EXPECT_FALSE(screen.refuelTimer->Object().IsActiveSelf());
  EXPECT_EQ(screen.inactive->FillAmount(), 1);
}

TEST_F(HangarScreenTest, TheCollectorsShowWhereTheirCycleStands) {
  // One collector still mining blocks the buttons and shows the timer, even when the other is
  // complete. The indicator needs a completed collector and none mining.
  const struct {
    CollectorState first, second;
    bool buttons, timer, indicator;
  } cases[] = {
      {CollectorState::ReadyToMine, CollectorState::ReadyToMine, true, false, false},
      {CollectorState::Mining, CollectorState::ReadyToMine, false, true, false},
      {CollectorState::MiningComplete, CollectorState::Mining, false, true, false},
      {CollectorState::MiningComplete, CollectorState::ReadyToMine, true, false, true},
  };
  for (const auto& c : cases) {
    user->Collectors[0]->state = c.first;
    user->Collectors[1]->state = c.second;
    Interface002Hangar& screen = Open();
    // A number that tells the cases apart in a failure message.
    const auto at = static_cast<int>(c.first) * 3 + static_cast<int>(c.second);
    EXPECT_EQ(Interactable(screen.collector1.Get()), c.buttons) << at;
    EXPECT_EQ(screen.collectorsContainerbtn->Interactable(), c.buttons) << at;
    EXPECT_EQ(screen.Timer->IsEnabled(), c.timer) << at;
    EXPECT_EQ(screen.collectIndicator->IsActiveSelf(), c.indicator) << at;
    // Each case opens its own screen under the same name, so the old one leaves both the scene and
    // the registry first.
    scene.DestroyNow(screen.Object());
    Registry::Clear();
  }
}

TEST_F(HangarScreenTest, ACollectorWithoutAConfigurationEntryIsLeftOutAndTheRestWork) {
  // Only the game's list is shortened; the user's record is left as it was.
  game->Collectors.resize(1);
  Interface002Hangar& screen = Open();
  EXPECT_EQ(screen.collector1->GetComponentInChildren<UiText>(true)->Text(),
            std::to_string(game->Collectors[0]->CollectionTime / 3600));
  EXPECT_EQ(Exceptions(), 0u);
  // The panel button still opens and closes the collectors panel.
  screen.ShowHideCollectors();
  for (int frame = 0; frame < 120; ++frame) Step();
  // The slide's curve ends within a hair of its target.
  EXPECT_NEAR(screen.collectorsPnl->LocalPosition().y, -3, 1);
  screen.ShowHideCollectors();
  for (int frame = 0; frame < 120; ++frame) Step();
  EXPECT_NEAR(screen.collectorsPnl->LocalPosition().y, -271, 1);
}

TEST_F(HangarScreenTest, ASwipeFiresForEachStretchBeyondTheDistanceByTheFirstFingerOnly) {
  SceneObject& area = scene.CreateObject("Swipe");
  auto& swipe = area.AddComponent<UISwipeController>();
  std::vector<bool> swipes;
  swipe.OnSwipe.Add([&swipes](bool left) { swipes.push_back(left); });
  // Begins a drag and moves it in steps until the target is reached, but does not end it. The
  // caller gets the last event back to end the drag itself, which lets another finger come in
  // between. The sign of the step must match the direction.
  const auto drag = [&swipe](int finger, float from, float to, float step) {
    PointerEventData data;
    data.pointerId = finger;
    data.position = {from, 300};
    swipe.OnBeginDrag(data);
    for (float x = from; step > 0 ? x < to : x > to;) {
      x += step;
      data.position.x = x;
      swipe.OnDrag(data);
    }
    return data;
  };
  PointerEventData first = drag(0, 500, 400, -100);  // exactly 100: no swipe
  swipe.OnEndDrag(first);
  EXPECT_TRUE(swipes.empty());
  first = drag(0, 500, 399, -101);
  EXPECT_EQ(swipes, std::vector<bool>{true});
  // This finger travels 500, far beyond the distance, yet adds no swipe because the first finger
  // has not been lifted.
  PointerEventData second = drag(1, 100, 600, 50);  // another finger meanwhile
  swipe.OnEndDrag(second);
  swipe.OnEndDrag(first);
  EXPECT_EQ(swipes.size(), 1u);
  swipes.clear();
  first = drag(0, 100, 450, 10);  // a long drag to the right
  swipe.OnEndDrag(first);
  // Counted afresh from each swipe in steps of 10, the distance is first exceeded at 210, then at
  // 320 and 430; the 20 left over give no fourth swipe. False stands for a drag to the right.
  EXPECT_EQ(swipes, (std::vector<bool>{false, false, false}));

  UISwipeController::EnableDrag = false;
  swipes.clear();
  first = drag(0, 500, 100, -50);
  swipe.OnEndDrag(first);
  // The switch is static, so it is turned back on for whatever test runs next in this process.
  UISwipeController::EnableDrag = true;
  EXPECT_TRUE(swipes.empty());
}

}  // namespace
}  // namespace nimbrel::testing
