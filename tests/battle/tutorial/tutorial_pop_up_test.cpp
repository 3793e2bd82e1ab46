#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/player.h"
#include "battle/tutorial/battle_tutorial.h"
#include "battle/tutorial/tutorial_dialog.h"
#include "battle/tutorial/tutorial_hooks.h"
#include "battle_fixture.h"
#include "bundle_fixture.h"
#include "client/host/client_hooks.h"
#include "client/session/game_instance.h"
#include "platform/core/image.h"
#include "platform/render/image_codec.h"
#include "platform/scene/game_time.h"
#include "platform/window/window.h"

namespace nimbrel::testing {
namespace {

/// The lesson's last pop-up, with its icon from a real bundle; pictures go to the graphics card, so
/// this runs under a headless window.
class TutorialPopUpTest : public BundleTest {
 protected:
  void SetUp() override {
    try {
      window = std::make_unique<Window>(WindowOptions{"tutorial test", 64, 64, false, true});
    } catch (const std::exception& problem) {
      GTEST_SKIP() << "This machine cannot draw offscreen: " << problem.what();
    }
    const auto png = ImageCodec::EncodePng(Image(2, 2, 3));
    const std::string hangar = MakeBundle(
        {{"Assets/Prefabs/Interface002Hangar/Support/HangarSprites/Trophy.png", {png.begin(), png.end()}}});
    Serve("interface002hangar", hangar);
    server.Start();
    Publish({Entry("interface002hangar", "interface002hangar", hangar)});
    SceneObject& dialog = scene.CreateObject(TutorialDialog::kName);
    scene.CreateObject(TutorialDialog::kPanel, &dialog);
    dialog.AddComponent<TutorialDialog>();
    TutorialHooks hooks;
    // Every pop-up open adds its own button to the dialog, and a click reaches them all.
    hooks.clickOnce = [this](SceneObject&, TutorialHooks::Clicked clicked) { buttons.push_back(clicked); };
    TutorialHooks::Set(hooks);
  }
  void TearDown() override {
    TutorialHooks::Set({});
    session.reset();
    ClientHooks::Set({});
    GameTime::SetScale(1);
  }

  std::unique_ptr<Window> window;
  std::shared_ptr<GameConfigClass> config = std::make_shared<GameConfigClass>();
  std::shared_ptr<GameInstance> session =
      std::make_shared<GameInstance>(config, std::make_shared<UserConfigClass>());
  std::vector<TutorialHooks::Clicked> buttons;
};

TEST_F(TutorialPopUpTest, ADeathAfterTheLastGoalOpensThePopUpAgainButOneClickEndsTheLessonOnce) {
  config->TutorialConfig->BattleTutorialEnemiesToKill = 1;
  auto script = std::make_shared<BattleTutorial>(config->TutorialConfig);
  const auto ship = MakeShip("pilot", 0, Vector3(0));
  script->PlayerBindings(session, ship);
  int ends = 0;
  script->OnBattleTutorialEnd.Add([&ends] { ++ends; });

  ship->PlayerDied("enemy", "pilot");
  ship->PlayerDied("enemy", "pilot");
  ASSERT_TRUE(RunUntil([&] { return buttons.size() == 2; }));
  EXPECT_TRUE(session->IsBattleEnded());
  EXPECT_EQ(GameTime::Scale(), BattleTutorial::kPopUpTimeScale);
  for (const auto& click : buttons) click();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(GameTime::Scale(), 1.0f);
}

}  // namespace
}  // namespace nimbrel::testing
