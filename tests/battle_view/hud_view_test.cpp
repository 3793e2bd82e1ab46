/*
 * Checks the player's display against a camera: speed text, target lock, ship and beacon trackers,
 * and the link to the local ship. The fixture sets up a local ship, a board with its view and the
 * camera, and tests place objects at chosen viewport points so that the expected result follows
 * from geometry. Tracker pieces move from the tracker onto the board, where OnHud finds them by
 * name, and Shown judges them by position. Trackers and locks follow changes as frames run, so a
 * test runs frames before it looks. The last two tests destroy a second display and check that it
 * leaves no live callback behind.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "battle/beacon.h"
#include "battle_view/factories/ship_factories.h"
#include "battle_view/hud/hud_hooks.h"
#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/player_control_board_view.h"
#include "battle_view/hud/player_target_view.h"
#include "battle_view_fixture.h"
#include "platform/components/camera_component.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel::testing {
namespace {

// Rows need nothing but their entry component, since no test here reads what they show.
constexpr const char* kRow =
    R"({"name": "Row", "components": [{"type": "PlayerControlBoardPlayerHealthEntry"}]})";
// A ship's tracker: the in-view markers with their health bars, and the off-screen arrows.
constexpr const char* kTracker = R"({"name": "BattleTarget", "components": [{"type": "RectTransform"}],
    "children": [
      {"name": "TrackerEnemyContainer", "components": [{"type": "RectTransform"}], "children": [
        {"name": "HealthBarEnemy", "children": [{"name": "HealthBarFillerEnemy",
          "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]}]},
      {"name": "TrackerFriendContainer", "components": [{"type": "RectTransform"}]},
      {"name": "EnemyIndicator", "components": [{"type": "RectTransform"}]},
      {"name": "FriendIndicator", "components": [{"type": "RectTransform"}]}]})";
// A beacon's tracker: its three markers.
constexpr const char* kBeaconTracker = R"({"name": "BeaconTarget", "components": [{"type": "RectTransform"}],
    "children": [{"name": "TrackerEnemy", "components": [{"type": "RectTransform"}]},
                 {"name": "TrackerFriend", "components": [{"type": "RectTransform"}]},
                 {"name": "TrackerNon", "components": [{"type": "RectTransform"}]}]})";

TEST(HudView, ReadsTheSpeedAsTheGameAlwaysHas) {
  // Both pairs fit ten times the speed plus 92: 7 gives 70 + 92 = 162, and standing still gives
  // 92.
  EXPECT_EQ(PlayerControlBoardView::SpeedText(7), "162");
  EXPECT_EQ(PlayerControlBoardView::SpeedText(0), "92");
}

class HudViewTest : public BattleViewTest {
 protected:
  HudViewTest() {
    // The hooks are set before the ship, the board and the view are made, so that setting those up
    // already finds them in place.
    Registry::Hooks hooks;
    hooks.isLocalPlayer = [](View& view) {
      // The cast gives null for a model that is not a Player, and such a view is then not local.
      const auto ship = std::dynamic_pointer_cast<Player>(view.Model());
      return ship && ship->PlayerType == PlayerTypeEnum::LOCAL;
    };
    hooks.camera.hasEnabledCamera = [](SceneObject& object) {
      return object.GetComponent<CameraComponent>() != nullptr;
    };
    hooks.camera.addCamera = [](SceneObject& object, float fieldOfView, Color) {
      // The field of view is passed on because it decides where a world point falls in the
      // viewport.
      object.AddComponent<CameraComponent>().fieldOfView = fieldOfView;
    };
    Registry::SetHooks(std::move(hooks));
    PublishBundles({{"PlayerControlBoard.prefab",
                     {{"LeftPlayerControlBoardPlayerHealthEntry.prefab", kRow},
                      {"RightPlayerControlBoardPlayerHealthEntry.prefab", kRow},
                      {"BattleTarget.prefab", kTracker},
                      {"BeaconTarget.prefab", kBeaconTracker}}},
                    {"HitEffects.prefab", {{"Unused.prefab", Plain("Unused")}}},
                    {"BattleEffects.prefab", {{"BoostEffect.prefab", Plain("BoostEffect")}}}});
    // The 100 lies between the depths of 50 and 150 that the lock cases use for within and beyond
    // weapon range.
    local = AddShip("local", 0, Vector3(0), WeaponStats(WeaponTypeClass::Projectile, 1, 100));
    SceneObject& hud = scene.CreateObject("PlayerControlBoard");
    hud.AddComponent<RectTransform>();
    auto& board = hud.AddComponent<PlayerControlBoard>();
    SceneObject& crossHair = scene.CreateObject("CrossHair", &hud);
    crossHair.AddComponent<RectTransform>();
    board.crossHair = Ref<SceneObject>(&crossHair);
    // Puts the board in the registry, where OnHud looks it up by its object name.
    Registry::Add(hud);
    view = &hud.AddComponent<PlayerControlBoardView>();
    view->Init(local);
    camera = Registry::MainCamera().Get();
  }

  /// An enemy standing where the camera sees it at that viewport point, `depth` ahead.
  View& EnemyAt(const std::string& id, glm::vec2 viewport, float depth = 50) {
    // Works backwards from the screen: the viewport point and depth become a world position that
    // projects back to the same point, as long as the camera stays where it is.
    const glm::vec3 at = camera->GetComponent<CameraComponent>()->ViewportToWorldPoint({viewport, depth});
    auto enemy = AddShip(id, 1, at);
    // Keeps the isLocalPlayer hook from taking the enemy for the player's own ship.
    enemy->PlayerType = PlayerTypeEnum::AI;
    // The newest ship is the last entry in Players(), so this must directly follow AddShip.
    return *std::prev(Registry::Players().end())->second;
  }

  /// A ship's tracker as the factory makes it, once it is in.
  Ref<SceneObject> TrackerOf(View& ship) {
    Ref<SceneObject> tracker;
    AssetLoader::PlayerTargetView(&ship.Object(), std::dynamic_pointer_cast<Player>(ship.Model()),
                                  [&](Ref<SceneObject> made) { tracker = made; });
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    // Tests that need the tracker wrap the call in their own ASSERT_TRUE.
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(tracker); }));
    return tracker;
  }

  /// A piece of a tracker that moved onto the heads-up display.
  RectTransform& OnHud(const char* name) {
    SceneObject* piece = Registry::GetStaticGameObject("PlayerControlBoard")->FindChild(name);
    EXPECT_NE(piece, nullptr) << name;
    return *piece->GetComponent<RectTransform>();
  }

  // A hidden piece is parked at InvisiblePosition and not switched off, so an exact comparison
  // with that position tells whether it is shown.
  static bool Shown(const RectTransform& rect) {
    return rect.AnchoredPosition3D() != PlayerTargetView::InvisiblePosition;
  }

  /// Moves a ship, its model with it, and lets the trackers follow.
  void Place(View& ship, Vector3 at) {
    // The scene object and the model each hold a position; moving just one would leave the two
    // apart.
    ship.Object().SetPosition(at);
    std::dynamic_pointer_cast<Player>(ship.Model())->SyncPosition(at);
    Frame();
  }

  std::shared_ptr<Player> local;
  // This pointer and the camera's are not owning: both objects belong to the scene and must not be
  // used once it has destroyed them.
  PlayerControlBoardView* view = nullptr;
  SceneObject* camera = nullptr;
};

TEST_F(HudViewTest, LocksAShipNearTheCentreWithinWeaponRangeByItsViewportDistance) {
  // The value is the squared distance from the viewport centre (0.5, 0.5): a height of 0.57 gives
  // 0.07 squared, 0.0049, which locks. At 0.577 it is 0.005929, which only keeps a lock already
  // held, and at 0.58 it is 0.0064, which loses even that. The gap between the two thresholds
  // stops a lock from flickering at the edge.
  const struct {
    const char* what;
    glm::vec2 viewport;
    float depth;
    // Whether the ship is already the locked target, which selects the wider threshold and lifts
    // the weapon range limit.
    bool locked;
    float value;
  } cases[] = {
      {"close to the centre", {0.5f, 0.55f}, 50, false, 0.0025f},
      {"just inside the lock threshold", {0.5f, 0.57f}, 50, false, 0.0049f},
      {"outside it", {0.5f, 0.58f}, 50, false, PlayerControlBoardView::kNoLock},
      {"outside it, and beyond the unlock threshold too",
       {0.5f, 0.58f},
       50,
       true,
       PlayerControlBoardView::kNoLock},
      {"between the two thresholds, not yet locked",
       {0.5f, 0.577f},
       50,
       false,
       PlayerControlBoardView::kNoLock},
      {"between the two thresholds, already locked", {0.5f, 0.577f}, 50, true, 0.005929f},
      {"beyond weapon range", {0.5f, 0.55f}, 150, false, PlayerControlBoardView::kNoLock},
      {"beyond weapon range but already locked", {0.5f, 0.55f}, 150, true, 0.0025f},
      {"behind the camera", {0.5f, 0.5f}, -20, false, PlayerControlBoardView::kNoLock},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a new ship with its own id. The earlier ones stay in the scene but do not
    // matter, as the function measures only the view it is given.
    View& enemy = EnemyAt("enemy" + std::to_string(n++), c.viewport, c.depth);
    float sqrDistance = 0;
    const float value = view->GetViewportSqrDistanceToLock(enemy, c.locked, sqrDistance);
    // kNoLock is a fixed marker and is compared exactly; a real distance has gone through world
    // space and back, so it gets a tolerance.
    if (c.value == PlayerControlBoardView::kNoLock) {
      EXPECT_EQ(value, PlayerControlBoardView::kNoLock) << c.what;
    } else {
      EXPECT_NEAR(value, c.value, 0.0002f) << c.what;
    }
  }
  // The first entry is the local ship itself, added by the fixture, and it stands for the local
  // team.
  View& mate = *Registry::Players().begin()->second;
  float sqrDistance = 0;
  EXPECT_EQ(view->GetViewportSqrDistanceToLock(mate, false, sqrDistance), PlayerControlBoardView::kNoLock)
      << "no ship of the local team is ever locked";
}

TEST_F(HudViewTest, LocksTheEnemyNearestTheCentreOnceTheBattleTakesInput) {
  // Both ships are within the lock threshold, with squared distances of 0.0036 here and 0.0008 for
  // the next one, so only nearness to the centre can decide.
  EnemyAt("far", {0.5f, 0.56f});
  View& near = EnemyAt("near", {0.52f, 0.52f});
  Frame();
  EXPECT_FALSE(view->CurrentLockedTarget()) << "nothing is locked before the battle starts";
  view->inputEnabled = true;
  ASSERT_TRUE(RunUntil([&] { return view->CurrentLockedTarget() == Ref<View>(&near); }));
  view->ChangeCamera(true);
  EXPECT_NE(view->ShownPlayer(), local) << "the next ship is shown";
}

TEST_F(HudViewTest, ATrackerMadeByTheFactoryMarksItsShipWhereTheCameraSeesIt) {
  View& enemy = EnemyAt("enemy", {0.7f, 0.5f});
  const auto ship = std::dynamic_pointer_cast<Player>(enemy.Model());
  Ref<SceneObject> tracker;
  AssetLoader::PlayerTargetView(&enemy.Object(), ship, [&](Ref<SceneObject> made) { tracker = made; });
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(tracker); }));
  SceneObject* marker =
      Registry::GetStaticGameObject("PlayerControlBoard")->FindChild("TrackerEnemyContainer");
  ASSERT_NE(marker, nullptr) << "the marker moves onto the heads-up display";
  // The marker's anchored position is compared directly with this screen point, leaving out its
  // depth. The ship stays still, so one reading is enough.
  const glm::vec3 seen = camera->GetComponent<CameraComponent>()->WorldToScreenPoint(ship->Position());
  auto* rect = marker->GetComponent<RectTransform>();
  EXPECT_TRUE(RunUntil([&] { return glm::distance(rect->AnchoredPosition(), glm::vec2(seen)) < 1.0f; }))
      << "the marker stands at " << rect->AnchoredPosition().x << ", " << rect->AnchoredPosition().y;
}

TEST_F(HudViewTest, ATrackerPointsItsArrowTowardAShipOutOfViewAndShowsNothingBeyondSight) {
  View& enemy = EnemyAt("enemy", {0.5f, 0.5f});
  ASSERT_TRUE(TrackerOf(enemy));
  RectTransform& marker = OnHud("TrackerEnemyContainer");
  RectTransform& arrow = OnHud("EnemyIndicator");
  RectTransform& friendArrow = OnHud("FriendIndicator");
  const auto* lens = camera->GetComponent<CameraComponent>();
  const Vector3 eye = camera->Position();
  const Vector3 ahead = camera->Forward();
  const Vector3 right = camera->Right();
  // Viewport coordinates run from 0 to 1 across the screen, so 1.6 and -0.6 lie beyond its right
  // and left edges. The last case is in the middle of the view but 600 units away, where neither
  // marker nor arrow may appear.
  const struct {
    const char* what;
    Vector3 at;
    bool marker;
    int arrowSide;  // 1 on the right of the screen centre, -1 on the left, 0 no arrow
  } cases[] = {
      {"in view", lens->ViewportToWorldPoint({0.7f, 0.5f, 50}), true, 0},
      {"ahead, beyond the right edge", lens->ViewportToWorldPoint({1.6f, 0.5f, 50}), false, 1},
      {"ahead, beyond the left edge", lens->ViewportToWorldPoint({-0.6f, 0.5f, 50}), false, -1},
      {"behind, to the right", eye - ahead * 30.0f + right * 20.0f, false, 1},
      {"behind, to the left", eye - ahead * 30.0f - right * 20.0f, false, -1},
      {"straight ahead beyond sight", eye + ahead * 600.0f, false, 0},
  };
  for (const auto& c : cases) {
    Place(enemy, c.at);
    EXPECT_EQ(Shown(marker), c.marker) << c.what;
    EXPECT_EQ(Shown(arrow), c.arrowSide != 0) << c.what;
    EXPECT_FALSE(Shown(friendArrow)) << c.what << ": an enemy has the enemy's arrow";
    if (c.arrowSide == 0) continue;
    const glm::vec2 standsAt = arrow.AnchoredPosition();
    // The arrow's position counts from the screen centre, so its length is the radius of the
    // circle and the sign of x gives the side.
    EXPECT_NEAR(glm::length(standsAt), ConfigProvider::GetGameConfig()->Radar->ArrowIndicatorsRaduis, 0.5f)
        << c.what << ": the arrow stands on its circle";
    EXPECT_EQ(standsAt.x > 0 ? 1 : -1, c.arrowSide) << c.what;
    const float turned = arrow.Object().LocalEulerAngles().z;
    // An arrow turned by an angle points along its cosine in x, so the cosine times the radius
    // must give the arrow's own x. An arrow at the far right has x equal to the radius and a turn
    // of 0; at the far left the turn is 180 degrees.
    EXPECT_NEAR(std::cos(glm::radians(turned)) * glm::length(standsAt), standsAt.x, 1.0f)
        << c.what << ": the arrow points out from the centre";
  }

  // A dead ship shows nothing until it comes back.
  Place(enemy, lens->ViewportToWorldPoint({0.7f, 0.5f, 50}));
  // Makes sure the marker is visible first, or its absence after Destroy would prove nothing.
  ASSERT_TRUE(Shown(marker));
  const auto ship = std::dynamic_pointer_cast<Player>(enemy.Model());
  // Only the model is told of the death; the tracker picks up the change in the next frame.
  ship->Destroy();
  Frame();
  EXPECT_FALSE(Shown(marker));
  EXPECT_FALSE(Shown(arrow));
  ship->Respawn();
  Frame();
  EXPECT_TRUE(Shown(marker));
}

TEST_F(HudViewTest, TheShipOnScreenHasNoTrackerAndAMateHasTheFriendsMarker) {
  // The first entry in Players() is the fixture's local ship, which is the one on screen.
  View& own = *Registry::Players().begin()->second;
  ASSERT_TRUE(TrackerOf(own));
  Frame();
  EXPECT_FALSE(Shown(OnHud("TrackerFriendContainer")));
  EXPECT_FALSE(Shown(OnHud("TrackerEnemyContainer")));
  EXPECT_FALSE(Shown(OnHud("FriendIndicator")));

  // The first tracker's marker stays on the board under the name that the mate's marker will also
  // have. Renaming it lets the lookup below find the mate's.
  Registry::GetStaticGameObject("PlayerControlBoard")->FindChild("TrackerFriendContainer")->SetName("Own");
  const Vector3 at = camera->GetComponent<CameraComponent>()->ViewportToWorldPoint({0.3f, 0.6f, 40});
  AddShip("mate", 0, at);
  View& mate = *std::prev(Registry::Players().end())->second;
  ASSERT_TRUE(TrackerOf(mate));
  Frame();
  EXPECT_TRUE(Shown(OnHud("TrackerFriendContainer")));
  EXPECT_FALSE(Shown(OnHud("TrackerEnemyContainer")));
}

TEST_F(HudViewTest, ABeaconTrackerShowsTheBeaconsSideAndGoesWithItsBeacon) {
  SceneObject& beaconObject = scene.CreateObject("Beacon");
  const auto* lens = camera->GetComponent<CameraComponent>();
  beaconObject.SetPosition(lens->ViewportToWorldPoint({0.6f, 0.4f, 80}));
  auto beacon = std::make_shared<Beacon>(std::make_shared<BeaconClass>(), beaconObject.Position());
  Ref<SceneObject> tracker;
  AssetLoader::Create<Template>("PlayerControlBoard.prefab", "BeaconTarget.prefab",
                                [&](Ref<SceneObject> made) { tracker = made; });
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(tracker); }));
  tracker->AddComponent<BeaconTargetView>().Init(beacon, beaconObject);
  // Read from the tracker itself, because this marker stays there; the other two have moved to the
  // board during Init, so they can be found there only after it.
  RectTransform& neutral = *tracker->FindChild("TrackerNon")->GetComponent<RectTransform>();
  RectTransform& friendly = OnHud("TrackerFriend");
  RectTransform& enemy = OnHud("TrackerEnemy");
  const float size = ConfigProvider::GetGameConfig()->Radar->BeaconTargetImageSize;
  EXPECT_EQ(neutral.SizeDelta(), glm::vec2(size));

  // The local ship is in team 0, so that side is friendly and 1 is the enemy. Ending on no team
  // tests the way back to neutral and leaves that marker shown for the position check below.
  const struct {
    int32_t team;
    RectTransform* shown;
  } cases[] = {{Beacon::kNoTeam, &neutral}, {0, &friendly}, {1, &enemy}, {Beacon::kNoTeam, &neutral}};
  for (const auto& c : cases) {
    beacon->SetTeamId(c.team);
    Frame();
    for (RectTransform* marker : {&neutral, &friendly, &enemy})
      EXPECT_EQ(Shown(*marker), marker == c.shown) << "team " << c.team;
  }
  const Vector3 above =
      beaconObject.Position() + Vector3(0, ConfigProvider::GetGameConfig()->Radar->BeaconTargetOffset, 0);
  EXPECT_LT(glm::distance(neutral.AnchoredPosition(), glm::vec2(lens->WorldToScreenPoint(above))), 1.0f)
      << "the marker stands just above the beacon";

  // Only the scene object is moved, not the beacon's model, so the tracker has to take the
  // position from the object.
  beaconObject.SetPosition(camera->Position() - camera->Forward() * 20.0f);
  Frame();
  EXPECT_FALSE(Shown(neutral)) << "a beacon behind the viewer is not marked";

  scene.Destroy(beaconObject);
  Frame();
  EXPECT_TRUE(RunUntil([&] { return !tracker; })) << "the tracker goes with its beacon";
}

TEST_F(HudViewTest, AHudThatIsGoneIgnoresTheCameraMovingToAnotherShip) {
  // The local ship's view calls back when its camera moves on after its death, and it outlives
  // the HUD that asked to be told.
  std::function<void(std::shared_ptr<Player>)> moved;
  // Catches the callback that Init hands over, so the test can later play the part of the camera
  // moving.
  HudHooks hooks;
  hooks.onChangePlayerControlBoard = [&](View&, std::function<void(std::shared_ptr<Player>)> changed) {
    moved = std::move(changed);
    return ListenerId{1};
  };
  HudHooks::Set(std::move(hooks));
  SceneObject& second = scene.CreateObject("SecondHud");
  auto& hud = second.AddComponent<PlayerControlBoardView>();
  hud.Init(local);
  // The hook refers to the local variable moved, so it is withdrawn before that variable can go
  // out of scope. The callback already caught stays usable.
  HudHooks::Set({});
  ASSERT_TRUE(moved);
  const auto enemy = std::dynamic_pointer_cast<Player>(EnemyAt("enemy", {0.5f, 0.5f}).Model());
  moved(enemy);
  EXPECT_EQ(hud.ShownPlayer(), enemy) << "a living HUD shows the ship the camera moved to";
  scene.Destroy(second);
  Frame();
  // The callback now outlives its display, so it has to notice this and do nothing instead of
  // touching the destroyed component. The fixture's own display must keep its ship as well.
  moved(local);
  EXPECT_EQ(view->ShownPlayer(), local);
}

TEST_F(HudViewTest, AHudThatIsGoneHearsNothingMoreFromTheLocalShip) {
  // The ships may leave the registry before the display goes, as when a battle's scene is torn down.
  const size_t destroys = local->OnDestroy.Count();
  // The fixture's display may already listen to these events, so the final counts are compared
  // with these and not with zero.
  const size_t respawns = local->OnPlayerRespawned.Count();
  SceneObject& second = scene.CreateObject("SecondHud");
  second.AddComponent<PlayerControlBoardView>().Init(local);
  // Proves that Init did add a listener; without this the equal counts at the end could hold for a
  // display that never subscribed.
  ASSERT_GT(local->OnDestroy.Count(), destroys);
  // Emptied before the display is destroyed, so the display cannot find the ship through the
  // registry and must remove its listeners through what it holds itself.
  Registry::Clear();
  scene.Destroy(second);
  Frame();
  EXPECT_EQ(local->OnDestroy.Count(), destroys);
  EXPECT_EQ(local->OnPlayerRespawned.Count(), respawns);
}

}  // namespace
}  // namespace nimbrel::testing
