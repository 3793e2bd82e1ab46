/*
 * Checks the battle camera: its zoom, its count of recent hits on the local ship, and the way it
 * turns behind a ship. The fixture owns a clock turned by hand, a scene and one main camera, and
 * Frames moves clock and scene together so that durations can be counted in sixtieths of a second.
 * Zoom tests work on the lens and the camera's local place alone, while the others add a
 * registered local ship and a rig.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "battle/player.h"
#include "battle/shot.h"
#include "battle_view/camera/camera_follower.h"
#include "battle_view/camera/camera_utils.h"
#include "battle_view/camera/zooming.h"
#include "battle_view/ship/player_view.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

constexpr double kFrame = 1.0 / 60;

/// Holds the stick hard right.
class TurningStick : public IPlayerController {
 public:
  Vector3 GetDirection() override { return Vector3(1, 0, 0); }
  bool GetButton1() override { return false; }
  float GetSpeed() override { return 7; }
};

/// The heading of a direction about the vertical axis, in degrees.
float Heading(Vector3 direction) {
  // Zero lies along +z and 90 along +x, within -180 to 180. Height plays no part.
  return glm::degrees(std::atan2(direction.x, direction.z));
}

/// How far one heading lies from another, 0 to 180 degrees.
float Apart(float from, float to) {
  // The remainder folds the difference across the wrap: from 170 to -170 is -340, which becomes
  // 20.
  return std::abs(std::remainder(to - from, 360.0f));
}

/// The main camera behind a ship, on a hand-turned clock of sixty frames a second.
class BattleCameraTest : public ::testing::Test {
 protected:
  // The scene is built on the clock, so the clock has to be declared before it among the members.
  BattleCameraTest() : time(std::make_shared<ManualTimeSource>()), scene(time) {
    Registry::Hooks hooks;
    hooks.isLocalPlayer = &PlayerView::IsLocalPlayer;
    // Must be set before the default camera is created: this hook attaches the component that lens
    // points to.
    hooks.camera.addCamera = [](SceneObject& object, float fieldOfView, Color) {
      object.AddComponent<CameraComponent>().fieldOfView = fieldOfView;
    };
    Registry::SetHooks(std::move(hooks));
    camera = &Registry::CreateDefaultCamera();
    // The resting place from which the zoom tests measure the slide.
    camera->SetLocalPosition(Vector3(0, 1.5f, -6));
    lens = camera->GetComponent<CameraComponent>();
    Frames(1);  // the clock's first frame only sets its start
  }
  ~BattleCameraTest() override {
    // Registry and hooks are shared by the whole process. They are reset here, while the scene is
    // still alive, because members are destroyed after this body.
    Registry::Clear();
    Registry::SetHooks({});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock moves first, so the frame sees the new time. Sixty calls make one second.
      time->Advance(kFrame);
      scene.Frame();
    }
  }

  // Makes the model alone, without a scene object or a registry entry, which is enough for an
  // enemy that just fires.
  std::shared_ptr<Player> Ship(const std::string& id, int32_t team, PlayerTypeEnum type) {
    PlayerTemplate from;
    from.Config = std::make_shared<SpaceshipClass>();
    from.UserId = id;
    from.Name = id;
    from.TeamId = team;
    from.PlayerType = type;
    return Player::Create(from);
  }

  /// The local ship, registered as the battle's ships are.
  std::shared_ptr<Player> LocalShip() {
    SceneObject& ship = scene.CreateObject("local");
    scene.CreateObject("Spawn1", &ship);
    ship.SetTag("Player");
    auto& view = ship.AddComponent<PlayerView>();
    view.Init(Ship("local", 0, PlayerTypeEnum::LOCAL));
    view.SetStationary(true);
    Registry::Add(ship);
    return view.player;
  }

  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
  SceneObject* camera = nullptr;
  CameraComponent* lens = nullptr;
};

// Half-way in time is a quarter of the way in effect: 0.5 squared is 0.25, so the field of view
// goes from 40 to 35 on its way to 20, and the camera slides 0.375 sideways and 0.125 down.
TEST_F(BattleCameraTest, ZoomsInEasedAndBackOutOnlyAfterItsDelayWithNoFinalJump) {
  Zooming zoom(std::make_shared<CameraZoomClass>(), *lens);
  zoom.ZoomIn(false);
  EXPECT_TRUE(zoom.IsZoomedIn());
  Frames(30);  // half-way through the zoom in, eased by the square of the time
  EXPECT_NEAR(lens->fieldOfView, 40 - 20 * 0.25f, 0.01f);
  EXPECT_NEAR(camera->LocalPosition().x, 1.5f * 0.25f, 0.001f);
  EXPECT_NEAR(camera->LocalPosition().y, 1.5f - 0.5f * 0.25f, 0.001f);
  EXPECT_FLOAT_EQ(camera->LocalPosition().z, -6);

  zoom.ZoomOut();
  EXPECT_FALSE(zoom.IsZoomedIn());
  // The zoom in is cut off half-way, so the zoom out starts from here and not from the fully
  // zoomed view.
  const float stopped = lens->fieldOfView;
  const Vector3 place = camera->LocalPosition();
  Frames(54);  // within the zoom-out delay nothing moves
  EXPECT_FLOAT_EQ(lens->fieldOfView, stopped);
  EXPECT_EQ(camera->LocalPosition(), place);
  // Two and a half seconds more outlast the rest of the delay and the zoom itself. The view ends a
  // little short of 40 because it is not snapped to the final value.
  Frames(150);
  EXPECT_GT(lens->fieldOfView, 39.5f);
  EXPECT_LT(lens->fieldOfView, 40) << "the last eased frame stands";
  EXPECT_NEAR(camera->LocalPosition().x, 0, 0.05f);
  EXPECT_NEAR(camera->LocalPosition().y, 1.5f, 0.05f);
}

TEST_F(BattleCameraTest, EachZoomSaysItStartsBeforeItEnds) {
  std::vector<std::string> lines;
  Logger::SetEngineSink([&lines](LogLevel, const std::string& line) {
    for (const char* said : {"Start zoomIn", "Start zoomOut", "Zooming in ended", "Zooming out ended"})
      if (line.find(said) != std::string::npos) lines.push_back(said);
  });
  // Without delay or duration a zoom ends inside the call that starts it.
  auto settings = std::make_shared<CameraZoomClass>();
  settings->ZoomInDuration = settings->ZoomOutDuration = settings->ZoomOutDelay = 0;
  Zooming zoom(settings, *lens);
  zoom.ZoomIn(false);
  zoom.ZoomOut();
  // The sink is global and refers to the local vector, so it is taken out before the test ends.
  Logger::SetEngineSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"Start zoomIn", "Zooming in ended", "Start zoomOut",
                                             "Zooming out ended"}));
}

TEST_F(BattleCameraTest, HoldsOnToAMovingTargetOnlyWhileAZoomInRuns) {
  auto settings = std::make_shared<CameraZoomClass>();
  settings->DontLoseDynamicTarget = true;
  Zooming zoom(settings, *lens);
  EXPECT_FALSE(zoom.KeepTargetLocked()) << "idle";
  zoom.ZoomIn(true);
  EXPECT_TRUE(zoom.KeepTargetLocked()) << "from the zoom in's set-up";
  // Seventy frames are about 1.17 s, past the end of the one-second zoom in.
  Frames(70);
  EXPECT_FALSE(zoom.KeepTargetLocked()) << "once the zoom in has ended";
  EXPECT_LT(camera->LocalPosition().x, -1.4f) << "a left zoom slides the camera left";

  zoom.ZoomIn(true);
  Frames(10);
  // After ten frames the zoom in is still running, so this interrupts it.
  zoom.ZoomOut();
  EXPECT_TRUE(zoom.KeepTargetLocked()) << "an interrupted zoom in holds on through the zoom-out delay";
  Frames(70);
  EXPECT_FALSE(zoom.KeepTargetLocked()) << "until the zoom out sets up";

  // The zoom shares this settings object and sees the change without being rebuilt.
  settings->DontLoseDynamicTarget = false;
  zoom.ZoomIn(false);
  EXPECT_FALSE(zoom.KeepTargetLocked()) << "unless the settings ask for it";
}

TEST_F(BattleCameraTest, ADisabledZoomIgnoresBothWays) {
  auto settings = std::make_shared<CameraZoomClass>();
  settings->EnableZoom = false;
  Zooming zoom(settings, *lens);
  zoom.ZoomIn(false);
  // Longer than a whole zoom in takes, so a zoom that had merely started late would show.
  Frames(70);
  EXPECT_FALSE(zoom.IsZoomedIn());
  EXPECT_FLOAT_EQ(lens->fieldOfView, 40);
  EXPECT_EQ(camera->LocalPosition(), Vector3(0, 1.5f, -6));
}

TEST_F(BattleCameraTest, EachHitOnTheLocalShipCountsForAFractionOfASecond) {
  struct Case {
    const char* what;
    bool shake;
    int afterTwoHits;
  };
  const std::vector<Case> cases = {{"with the shake on", true, 2}, {"with the shake off", false, 0}};
  for (const Case& c : cases) {
    // The local ship is registered before the rig is set up.
    const std::shared_ptr<Player> local = LocalShip();
    const std::shared_ptr<Player> enemy = Ship("enemy", 1, PlayerTypeEnum::AI);
    auto jitter = std::make_shared<JitterClass>();
    jitter->Enabled = c.shake;
    auto& rig = scene.CreateObject("CameraPivot").AddComponent<CameraFollower>();
    rig.Init(nullptr, jitter);
    // An enemy is needed because a shot without a shooter throws. With no stats given, the shot
    // takes those of the user's selected weapon.
    auto hit = [&] { local->WasShot(Shot(nullptr, Vector3(0), enemy, local, std::nullopt)); };

    hit();
    // Integer halves give the count after one hit: 1 with the shake on, 0 with it off.
    EXPECT_EQ(rig.CountHits(), c.afterTwoHits / 2) << c.what;
    Frames(3);
    hit();
    EXPECT_EQ(rig.CountHits(), c.afterTwoHits) << c.what;
    // The first hit is now five frames old, about 0.083 s.
    Frames(2);  // under a tenth of a second after the first hit, neither has worn off
    EXPECT_EQ(rig.CountHits(), c.afterTwoHits) << c.what;
    // The second hit is now twenty frames old, about 0.33 s.
    Frames(18);  // more than three tenths after the second hit, both have
    EXPECT_EQ(rig.CountHits(), 0) << c.what;
    Registry::Clear();
  }
}

// At 1 degree a frame the ship turns 60 degrees a second and the camera keeps up; at 3 it turns
// 180, which is beyond the camera's limit, and the view stays near its first heading.
TEST_F(BattleCameraTest, TurnsWithAShipPinnedAgainstTheLimitsWithinItsTurnLimit) {
  const struct {
    const char* what;
    float degreesPerFrame;
    bool follows;
  } cases[] = {
      {"a ship turning at its own rate", 1, true},
      {"a ship spinning faster than the turn limit", 3, false},
  };
  // Ten seconds at most, so a ship that fails to turn ends in a failed check instead of an endless
  // loop. At 1 degree a frame, 270 degrees take about 270 frames.
  constexpr int kTurningFrames = 60 * 10;
  for (const auto& c : cases) {
    // Limits that leave the ship no room across the level: like a ship pressed into a corner of the
    // arena, it cannot move, only turn.
    SceneObject& ship = scene.CreateObject("local");
    scene.CreateObject("Spawn1", &ship);
    ship.SetTag("Player");
    PlayerTemplate from;
    from.Config = std::make_shared<SpaceshipClass>();
    from.Config->RotationSpeedPerFrame = c.degreesPerFrame;
    from.UserId = from.Name = "local";
    from.PlayerType = PlayerTypeEnum::LOCAL;
    from.Boundary = BoundaryClass(Vector3(0.0f), Vector3(0, 120, 0));
    const auto stick = std::make_shared<TurningStick>();  // the ship holds it weakly
    from.PlayerController = stick;
    auto& view = ship.AddComponent<PlayerView>();
    view.Init(Player::Create(from));
    Registry::Add(ship);
    CameraUtils::AddCameraToPlayer(camera, ship, true);
    SceneObject* rig = camera->Parent();
    ASSERT_NE(rig, nullptr) << c.what;
    const float startHeading = Heading(rig->Forward());

    float turned = 0, widestGap = 0;
    for (int frame = 0; frame < kTurningFrames && turned < 270; ++frame) {
      const float before = Heading(ship.Forward());
      Frames(1);
      ASSERT_LT(glm::length(view.player->Position()), 0.001f) << c.what << ": the ship is pinned";
      // The turn is summed frame by frame because a single comparison with the start tops out at
      // 180 and could not reach 270.
      turned += Apart(before, Heading(ship.Forward()));
      // The first 45 degrees are left out of the gap, to give the camera time to get moving.
      if (turned > 45)
        widestGap = std::max(widestGap, Apart(Heading(rig->Forward()), Heading(ship.Forward())));
    }
    ASSERT_GE(turned, 270) << c.what << ": the ship turns in place";
    if (c.follows) {
      EXPECT_LT(widestGap, 30) << c.what << ": the view turns with the ship, a little behind";
    } else {
      EXPECT_LT(Apart(startHeading, Heading(rig->Forward())), 20) << c.what << ": the view holds still";
    }
    // The camera serves the next case too, so it leaves the rig before the rig is destroyed.
    CameraUtils::CameraToScene(*camera);
    scene.DestroyNow(*rig);
    scene.DestroyNow(ship);
    Registry::Clear();
  }
}

}  // namespace
}  // namespace nimbrel
