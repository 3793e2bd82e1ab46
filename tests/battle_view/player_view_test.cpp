/*
 * Flies PlayerView ships without devices or a running clock and compares the scene object, the
 * Player model behind it and the events it raises. The fixture builds a ship with its child
 * objects and a model steered by a stub stick, and the tests then call UpdateTime with times of
 * their own, so each step's length is exact. Later tests replace the stick with recorded controls,
 * move the follow camera between ships, and destroy and respawn a ship. Tests that put ships into
 * the static Registry clear it themselves before they end.
 */
#include "battle_view/ship/player_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/player.h"
#include "battle/weapon.h"
#include "battle_view/camera/camera_utils.h"
#include "battle_view/input/replay_input_controller.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/mesh_renderer.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

/// Steers with whatever the test sets.
class Stick : public IPlayerController {
 public:
  Vector3 GetDirection() override { return direction; }
  bool GetButton1() override { return fire; }
  float GetSpeed() override { return 7; }
  Vector3 direction{0};
  bool fire = false;
};

class PlayerViewTest : public ::testing::Test {
 protected:
  PlayerViewTest() : scene(std::make_shared<ManualTimeSource>()) {
    Registry::Hooks hooks;
    // The registry finds out through this hook which ship is the local one, so it is installed
    // before any test registers a ship.
    hooks.isLocalPlayer = &PlayerView::IsLocalPlayer;
    Registry::SetHooks(hooks);
  }

  /// A ship with the muzzle points named, flown by the stick.
  PlayerView& Ship(std::vector<const char*> muzzles, PlayerTypeEnum type = PlayerTypeEnum::LOCAL,
                   BoundaryClass box = BoundaryClass(Vector3(0.0f), Vector3(100.0f))) {
    SceneObject& ship = scene.CreateObject("ship");
    // The children have to exist before the view is set up, because setting it up looks for the
    // muzzle points and throws when Spawn1 is missing.
    for (const char* name : muzzles) scene.CreateObject(name, &ship).SetLocalPosition(Vector3(0, 0, 1));
    scene.CreateObject("AfterBurner", &ship);
    scene.CreateObject("SmokesContainer", &ship);
    PlayerTemplate from;
    from.Config = std::make_shared<SpaceshipClass>();
    from.Config->MaxHealth = 100;
    from.Config->Health = 100;
    from.UserId = "pilot";
    from.Name = "Pilot";
    from.PlayerType = type;
    from.IsAI = type == PlayerTypeEnum::AI;
    from.Boundary = box;
    from.PlayerController = stick;
    auto& view = ship.AddComponent<PlayerView>();
    view.Init(Player::Create(from));
    view.SetStationary(true);
    return view;
  }

  Scene scene;
  // Shared by the ships that Ship builds, so a test changes the input of a ship already flying by
  // writing to this object between two steps.
  std::shared_ptr<Stick> stick = std::make_shared<Stick>();
};

TEST_F(PlayerViewTest, TurnsByTheStickRollsWithTheTurnAndStandsStillOnItsFirstStep) {
  PlayerView& view = Ship({"Spawn1"});
  const Player& player = *view.player;
  stick->direction = Vector3(1, 0, 0.5f);
  view.UpdateTime(10.0f);
  // The first step has no time: no turn, no way made, but the roll follows the stick at once.
  EXPECT_FLOAT_EQ(player.Rotation().y, 0.0f);
  EXPECT_FLOAT_EQ(player.Rotation().z, -player.Config()->Tilt);
  EXPECT_EQ(player.Position(), Vector3(0.0f));
  view.UpdateTime(10.5f);
  // The step lasts 0.5 s, which counts as 30 frames of a sixtieth of a second, so a full stick
  // turns the ship by 30 times RotationSpeed. That speed is thus an amount per sixtieth of a
  // second, not per second.
  EXPECT_FLOAT_EQ(player.Rotation().y, 0.5f * player.RotationSpeed() * 60);
  stick->direction = Vector3(0, 1, 0);
  view.UpdateTime(11.0f);
  // The roll is set from the stick rather than built up over time: with x back at 0 it is gone
  // after a single step.
  EXPECT_FLOAT_EQ(player.Rotation().z, 0.0f);
  EXPECT_LT(player.Rotation().x, 0.0f);  // nose up
}

TEST_F(PlayerViewTest, AnAIShipTurnsItsFullRateEvenOnItsFirstStep) {
  PlayerView& view = Ship({"Spawn1"}, PlayerTypeEnum::AI);
  stick->direction = Vector3(1, 0, 0);
  view.UpdateTime(3.0f);
  // A turn scaled by elapsed time would give 0 here, as it does for the local ship on its first
  // step.
  EXPECT_FLOAT_EQ(view.player->Rotation().y, view.player->RotationSpeed());
}

TEST_F(PlayerViewTest, SlidesAlongTheFaceOfItsBoxAndReportsEachStep) {
  PlayerView& view =
      Ship({"Spawn1"}, PlayerTypeEnum::LOCAL, BoundaryClass(Vector3(0.0f), Vector3(10, 10, 10)));
  SceneObject& ship = view.Object();
  ship.SetEulerAngles(Vector3(0, 45, 0));
  // Object and model each hold a rotation, so both are given the same heading before the first
  // step.
  view.player->SyncRotation(Vector3(0, 45, 0));
  std::vector<ReqBattlePlayerControl> records;
  auto listening =
      view.RecordControlInput.Subscribe([&](const ReqBattlePlayerControl& r) { records.push_back(r); });
  stick->direction = Vector3(0, 0, 0.25f);
  stick->fire = true;
  // Frames 0 to 120 make 121 steps, and the first one, which has no elapsed time, is reported like
  // the others. At a heading of 45 degrees x and z grow alike, so both arrive at 5, half of the
  // box's size of 10.
  for (int frame = 0; frame <= 120; ++frame) view.UpdateTime(static_cast<float>(frame) / 60);
  const Vector3 at = view.player->Position();
  EXPECT_FLOAT_EQ(at.x, 5.0f);  // held at the face
  EXPECT_FLOAT_EQ(at.z, 5.0f);
  ASSERT_EQ(records.size(), 121u);
  // The record keeps the way made apart from what was asked for: the ship held at the face reports
  // no movement, yet the stick's 0.25 is still in directionInput.
  EXPECT_EQ(records.back().movementInput, Vector3(0.0f));
  EXPECT_FLOAT_EQ(records.back().directionInput.z, 0.25f);
  EXPECT_EQ(records.back().isFiringInput, 1);
  EXPECT_EQ(records.back().UserId, "pilot");
}

TEST_F(PlayerViewTest, FindsMuzzlesUpToTheFirstGapAndHandsThemOutInTurn) {
  PlayerView& view = Ship({"Spawn1", "Spawn2", "Spawn4"});
  // Gives each muzzle its own x so that the order can be read from the returned positions. The
  // ship stands unturned at the origin, which makes local and world x the same.
  view.ShotSpawnPoints()[0]->SetLocalPosition(Vector3(1, 0, 0));
  view.ShotSpawnPoints()[1]->SetLocalPosition(Vector3(2, 0, 0));
  ASSERT_EQ(view.ShotSpawnPoints().size(), 2u);
  const float xs[] = {1, 2, 1, 2};
  for (float x : xs) EXPECT_FLOAT_EQ(view.GetNextShotSpawnPoint().x, x);
  // The search starts at Spawn1, so a ship with only Spawn2 counts as having no muzzle at all.
  EXPECT_THROW(Ship({"Spawn2"}), std::runtime_error);
}

TEST_F(PlayerViewTest, SmokesMoreAsHealthFallsAndClearsAtDeath) {
  // The healths are reported one after the other, and level is what must remain after the last.
  // With a maximum of 100 they read as percentages: 50 already smokes while 51 does not. Smoke
  // does not thin out again, so 8 followed by 60 stays heavy. A health of 0.9, below one point,
  // counts as death and clears it.
  const struct {
    std::vector<float> healths;
    SmokeLevel level;
  } cases[] = {
      {{50}, SmokeLevel::LightSmoke},     {{30}, SmokeLevel::MediumSmoke},
      {{10}, SmokeLevel::HeavySmoke},     {{5}, SmokeLevel::HeavySmoke},
      {{45, 40}, SmokeLevel::LightSmoke}, {{45, 25}, SmokeLevel::MediumSmoke},
      {{8, 60}, SmokeLevel::HeavySmoke},  {{20, 0.9f}, SmokeLevel::None},
      {{51}, SmokeLevel::None},
  };
  for (const auto& c : cases) {
    // A new ship for each case, since the smoke level depends on the hits that came before.
    PlayerView& view = Ship({"Spawn1"});
    // Raising the event by hand makes the view react to an exact health value without a real shot.
    for (float health : c.healths) view.player->WasShoot.Raise("enemy", "pilot", health);
    EXPECT_EQ(view.GetSmokeLevel(), c.level) << c.healths.back();
  }
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

TEST_F(PlayerViewTest, TheFollowCameraKeepsOneRigAcrossShipsAndFollowsExactlyOneShip) {
  PlayerView& first = Ship({"Spawn1"});
  first.Object().SetTag("Player");
  Registry::Add(first.Object());
  PlayerView& second = Ship({"Spawn1"}, PlayerTypeEnum::AI);
  second.Object().SetTag("Player");
  second.Object().SetPosition(Vector3(0, 0, 20));
  Registry::Add(second.Object());
  SceneObject& camera = scene.CreateObject("MainCamera");
  // Starts away from 40, the value expected at the end, so that check can only pass if
  // CameraToScene sets the field of view.
  camera.AddComponent<CameraComponent>().fieldOfView = 20;

  CameraUtils::AddCameraToPlayer(&camera, first.Object(), true);
  SceneObject* rig = camera.Parent();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->Name(), "CameraPivot");
  EXPECT_EQ(rig->Position(), first.Object().Position() + first.Object().Forward() * -10.0f);
  EXPECT_EQ(camera.LocalPosition(), Vector3(0, 1.5f, -6));
  CameraUtils::AddCameraToPlayer(&camera, second.Object(), false);
  // The same pointer as before: the existing rig is moved over to the new ship instead of a second
  // one being made.
  EXPECT_EQ(camera.Parent(), rig);
  EXPECT_FALSE(first.player->IsCameraFollowing());
  EXPECT_TRUE(second.player->IsCameraFollowing());

  CameraUtils::CameraToScene(camera);
  EXPECT_EQ(camera.Parent(), nullptr);
  EXPECT_FLOAT_EQ(camera.GetComponent<CameraComponent>()->fieldOfView, 40);
  Registry::Clear();
}

TEST_F(PlayerViewTest, AReplayedShipTakesItsRecordedPlaceWithTheModelOneStepBehind) {
  SceneObject& ship = scene.CreateObject("ship");
  scene.CreateObject("Spawn1", &ship);
  auto& replay = ship.AddComponent<ReplayInputController>();
  replay.Init("pilot");
  PlayerTemplate from;
  from.Config = std::make_shared<SpaceshipClass>();
  from.UserId = "pilot";
  from.Name = "Pilot";
  from.PlayerType = PlayerTypeEnum::LOCAL;
  // The controller is a component that the scene shares ownership of, so the template receives a
  // share of that same object. The pointer it hands out is of a base type, hence the cast.
  from.PlayerController = std::dynamic_pointer_cast<ReplayInputController>(replay.shared_from_this());
  auto& view = ship.AddComponent<PlayerView>();
  view.Init(Player::Create(from));
  int records = 0;
  view.RecordControlInput.Add([&records](const ReqBattlePlayerControl&) { ++records; });

  view.UpdateTime(1.0f);  // nothing recorded yet: the ship waits where it is
  EXPECT_EQ(ship.Position(), Vector3(0.0f));
  const Vector3 course[] = {{10, 0, 0}, {20, 0, 0}, {30, 5, 0}};
  Vector3 before(0.0f);
  for (const Vector3& place : course) {
    ReqBattlePlayerControl record;
    record.UserId = "pilot";
    record.position = place;
    record.rotation = Vector3(0, 90, 0);
    ASSERT_TRUE(ReplayInputController::Feed(record));
    // The time stays at 1.0 throughout, so the ship's movement comes from the records alone. After
    // the first record the ship is at x = 10 and the model still at 0; after the second they are
    // at 20 and 10. Only the position lags: the rotation reaches the model in the same step.
    view.UpdateTime(1.0f);
    EXPECT_EQ(ship.Position(), place);
    EXPECT_EQ(view.player->Position(), before);
    EXPECT_EQ(view.player->Rotation(), Vector3(0, 90, 0));
    before = place;
  }
  EXPECT_EQ(records, 0) << "a replayed ship reports nothing";
}

TEST_F(PlayerViewTest, TheCameraLeavesTheFollowedShipThatDiedForTheFirstShipAlive) {
  std::vector<std::string> warnings;
  // The sink refers to the local vector, so it is taken out again before the test returns.
  Logger::SetEngineSink([&warnings](LogLevel level, const std::string& line) {
    if (level == LogLevel::WARN) warnings.push_back(line);
  });
  std::vector<PlayerView*> ships;
  for (PlayerTypeEnum type : {PlayerTypeEnum::LOCAL, PlayerTypeEnum::AI, PlayerTypeEnum::AI}) {
    PlayerView& ship = Ship({"Spawn1"}, type);
    ship.Object().SetTag("Player");
    Registry::Add(ship.Object());
    ships.push_back(&ship);
  }
  std::vector<std::shared_ptr<Player>> boards;
  // Listens on the third ship because the ship losing the camera is the one that announces whose
  // control board comes next.
  ships[2]->ChangePlayerControlBoard.Add([&boards](std::shared_ptr<Player> next) { boards.push_back(next); });
  // With the first ship dead, the first one alive is the second, which the camera must then pick.
  ships[0]->player->Destroy();

  // Followed and destroyed, but there is no camera to move.
  ships[2]->player->SetCameraFollowing(true);
  ships[2]->player->Destroy();
  ships[2]->player->OnChangeCamera.Raise();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("There is no main Camera"), std::string::npos);

  SceneObject& camera = Registry::CreateDefaultCamera();
  ships[1]->player->OnChangeCamera.Raise();  // not the followed ship: nothing moves
  EXPECT_TRUE(boards.empty());
  // Now the followed ship is dead and a camera exists: the follow flag passes from the third ship
  // to the second, whose player is also handed to the control board.
  ships[2]->player->OnChangeCamera.Raise();
  Logger::SetEngineSink({});
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0], ships[1]->player);
  EXPECT_TRUE(ships[1]->player->IsCameraFollowing());
  EXPECT_FALSE(ships[2]->player->IsCameraFollowing());
  ASSERT_NE(camera.Parent(), nullptr);
  EXPECT_EQ(camera.Parent()->Name(), "CameraPivot");
  Registry::Clear();
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

TEST_F(PlayerViewTest, HidesWhenDestroyedAndComesBackWhereToldWithTheUsersSelectedWeapon) {
  PlayerView& view = Ship({"Spawn1"}, PlayerTypeEnum::AI);
  // Added after the view was initialised, so hiding the ship cannot rely on a list of renderers
  // gathered during Init.
  auto& hull = scene.CreateObject("Hull", &view.Object()).AddComponent<MeshRenderer>();
  view.player->Equip(WeaponType::Seeker);
  view.player->Destroy();
  EXPECT_FALSE(hull.IsEnabled());
  EXPECT_FALSE(view.Object().FindChild("AfterBurner")->IsActiveSelf());
  view.UpdateTime(1.0f);  // a destroyed ship does not fly
  EXPECT_EQ(view.player->Position(), Vector3(0.0f));

  view.Respawn(Vector3(4, 5, 6), true);
  EXPECT_FALSE(view.player->Destroyed());
  EXPECT_EQ(view.player->Position(), Vector3(4, 5, 6));
  EXPECT_EQ(view.Object().Position(), Vector3(4, 5, 6));
  const float yaw = view.player->Rotation().y;
  // The heading after a respawn is not fixed, so a range is checked: within 60 degrees of straight
  // ahead. The second interval is the same range one full turn further on, as 300 equals -60 and
  // 420 equals 60.
  EXPECT_TRUE((yaw >= -60 && yaw <= 60) || (yaw >= 300 && yaw <= 420)) << yaw;
  EXPECT_EQ(view.player->Weapon()->Config()->Name,
            static_cast<WeaponType>(ConfigProvider::GetUserConfig()->SelectedWeaponIndex));
  EXPECT_TRUE(hull.IsEnabled());
  EXPECT_TRUE(view.Object().FindChild("AfterBurner")->IsActiveSelf());
}

}  // namespace
}  // namespace nimbrel
