/*
 * Serves three small prefabs from a test bundle server and checks the ships that AssetLoader
 * builds from them. Loading is asynchronous: a test passes a callback, runs frames until the
 * callback has stored the ship, and then inspects its components, its controller and its entry in
 * the registry. The local ship and the AI ship take different templates and end up with different
 * views and controllers.
 */
#include "battle_view/factories/ship_factories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/pilot/ai_player_factory.h"
#include "ai/pilot/ai_player_view.h"
#include "battle/player.h"
#include "battle_view/input/input_controller.h"
#include "battle_view/ship/player_view.h"
#include "bundle_fixture.h"
#include "foundation/scene/registry.h"

namespace nimbrel::testing {
namespace {

constexpr const char* kShip =
    R"({"name": "Spaceship3", "tag": "Player", "children": [{"name": "Spawn1", "position": [0, 0, 1]},
       {"name": "AfterBurner"}]})";
constexpr const char* kRig =
    R"({"name": "CameraRig", "children": [{"name": "Pivot", "position": [0, 1.5, -6]}]})";
constexpr const char* kContainer = R"({"name": "SmokesContainer"})";

class ShipFactoryTest : public BundleTest {
 protected:
  // The registry is shared by the whole process, so it is emptied here and again in the
  // destructor; otherwise ships of an earlier test would upset the size checks. The hook lets it
  // recognise the local player's view.
  ShipFactoryTest() {
    Registry::Hooks hooks;
    hooks.isLocalPlayer = &PlayerView::IsLocalPlayer;
    Registry::SetHooks(hooks);
    Registry::Clear();
    const std::string bundle = MakeBundle({{"Assets/Prefabs/Spaceships/Spaceship3.prefab", kShip},
                                           {"Assets/Prefabs/Spaceships/CameraRig.prefab", kRig},
                                           {"Assets/Prefabs/Spaceships/SmokesContainer.prefab", kContainer}});
    Serve("spaceships.bundle", bundle);
    server.Start();
    // The entry is made from the same bytes that are served, so both must come from the one bundle
    // string.
    Publish({Entry("spaceships", "spaceships.bundle", bundle)});
  }
  ~ShipFactoryTest() override { Registry::Clear(); }
};

TEST_F(ShipFactoryTest, HandsTheLocalShipOverOnlyWithItsCameraRigAndSmokeContainerAttached) {
  PlayerTemplate from;
  from.Config = std::make_shared<SpaceshipClass>();
  from.UserId = "pilot";
  from.Name = "Pilot";
  from.Position = Vector3(1, 2, 3);
  Ref<SceneObject> made;
  // Both flags are recorded inside the callback, since a rig or container attached a little later
  // would pass a check made after the wait.
  bool rigWhenDone = false;
  bool containerWhenDone = false;
  AssetLoader::LocalPlayer(
      from, 3,
      [&](Ref<SceneObject> ship) {
        made = ship;
        rigWhenDone = ship->FindChild("CameraRig(Clone)/Pivot") != nullptr;
        containerWhenDone = ship->FindChild("SmokesContainer") != nullptr;
      },
      InputMethodEnum::KEYBOARD);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(made); }));
  EXPECT_TRUE(rigWhenDone);
  EXPECT_TRUE(containerWhenDone);
  EXPECT_EQ(made->Name(), "Pilot");
  EXPECT_EQ(made->Position(), Vector3(1, 2, 3));
  auto* view = made->GetComponent<PlayerView>();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->SmokeContainer(), nullptr);
  // The cast brings the component to the interface type that the controller is held by, so that
  // both sides compare as the same kind of pointer.
  EXPECT_EQ(view->player->PlayerController().get(),
            static_cast<IPlayerController*>(made->GetComponent<InputController>()));
  ASSERT_EQ(Registry::Players().Size(), 1u);
  EXPECT_EQ(Registry::PlayerCameraRig().Size(), 1u);
  EXPECT_EQ(Registry::LocalPlayer().Get(), view);
}

TEST_F(ShipFactoryTest, AnAIShipNeedsAnAITemplateAndIsFlownByItsPilot) {
  PlayerTemplate from;
  from.Config = std::make_shared<SpaceshipClass>();
  // A template whose PlayerType was left at its default is refused by the call itself, with no
  // frame run. Setting the type to AI below makes the same template usable.
  EXPECT_THROW(AssetLoader::AIPlayer(from, 3, nullptr, false, nullptr), std::invalid_argument);
  from.PlayerType = PlayerTypeEnum::AI;
  from.UserId = "AI1";
  Ref<SceneObject> made;
  AssetLoader::AIPlayer(from, 3, nullptr, false, [&](Ref<SceneObject> ship) { made = ship; });
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(made); }));
  auto* view = made->GetComponent<AIPlayerView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->player->UserId(), "AI1");
  ASSERT_NE(view->AIControl(), nullptr);
  EXPECT_EQ(view->player->PlayerController(), view->AIControl());
  // An AI ship must carry no input component, or it would have a second source of control beside
  // its pilot.
  EXPECT_EQ(made->GetComponent<InputController>(), nullptr);
  // The registry files it as a ship.
  EXPECT_EQ(Registry::Players().Size(), 1u);
}

}  // namespace
}  // namespace nimbrel::testing
