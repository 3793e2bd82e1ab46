/*
 * Places screen markers for a tracked ship or beacon, as seen from the ship the heads-up display
 * currently shows. Init finds the marker parts under the view's own object and hands parts of them
 * to the display; after that OnUpdate calls UpdateTime each frame. UpdateTime gets the camera and
 * the shown ship through TrackingCamera, picks the enemy or friendly marker by comparing teams,
 * and leaves range, obstacles and placement to UpdateTracker. Ships also get a health bar and,
 * when enabled, an arrow that points towards them while they are out of view; beacons get a plain
 * marker.
 */
#include "battle_view/hud/player_target_view.h"

#include <cmath>

#include <glm/gtx/norm.hpp>

#include "battle/beacon.h"
#include "battle/player.h"
#include "battle_view/hud/player_control_board_view.h"
#include "battle_view/hud/registered_ships.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/components/physics.h"
#include "platform/components/screen.h"
#include "platform/scene/game_time.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/ui_image.h"

namespace nimbrel {
namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr const char* kHud = "PlayerControlBoard";

// Visibility here is a matter of position: the object stays active and is moved between two fixed
// places. Since this overwrites the anchored position, a caller that places a marker must do so
// after Show, or the placement is lost.
void Show(RectTransform* rect) {
  if (rect) rect->SetAnchoredPosition3D(PlayerTargetView::VisiblePosition);
}

void Hide(RectTransform* rect) {
  if (rect) rect->SetAnchoredPosition3D(PlayerTargetView::InvisiblePosition);
}

// Moves the image's own rectangle, so a health bar is shown or hidden separately from the
// container that holds it.
void Show(UiImage* image) {
  if (image) Show(image->Object().GetComponent<RectTransform>());
}

void Hide(UiImage* image) {
  if (image) Hide(image->Object().GetComponent<RectTransform>());
}

// A path that is not found gives an empty reference, which Show, Hide and MoveUnderHud accept and
// ignore.
Ref<RectTransform> RectAt(SceneObject& root, const char* path) {
  SceneObject* found = root.FindChild(path);
  return Ref<RectTransform>(found ? found->GetComponent<RectTransform>() : nullptr);
}

Ref<UiImage> ImageAt(SceneObject& root, const char* path) {
  SceneObject* found = root.FindChild(path);
  return Ref<UiImage>(found ? found->GetComponent<UiImage>() : nullptr);
}

SceneObject* Hud() {
  return Registry::GetStaticGameObject(kHud);
}

/// Moves a marker onto the heads-up display, where it is drawn above the battle.
void MoveUnderHud(RectTransform* rect) {
  if (!rect) return;
  if (SceneObject* hud = Hud()) rect->Object().SetParent(hud, false);
}

/// The ship the heads-up display shows, as the tracker keeps it from frame to frame; false when there
/// is none this frame.
bool FindCurrentPlayer(Logger& log, const Ref<PlayerControlBoardView>& hud, Ref<View>& current) {
  // Returns false when the display shows no ship. If the shown object has no registered view, or
  // there is no display, current keeps its earlier value, and the result depends on whether that
  // reference is still set.
  if (hud) {
    SceneObject* shown = hud->GetCurrentPlayer();
    if (!shown) {
      log.w("cPlayer is null");
      return false;
    }
    const Ref<View>* view = Registry::Players().Find(Ref<SceneObject>(shown));
    if (view) current = *view;
  }
  return static_cast<bool>(current);
}

/// The main camera when this frame has a tracked object and a ship on screen, else null after the
/// warning that says what is missing.
CameraComponent* TrackingCamera(Logger& log, bool tracked, const char* missing,
                                const Ref<PlayerControlBoardView>& hud, Ref<View>& current,
                                std::shared_ptr<Player>& active) {
  // On an early return, active still holds what an earlier frame left there, so callers must test
  // the returned camera before using it. A non-null camera guarantees that both current and active
  // are set. A view without a player ends in null with no warning.
  CameraComponent* camera = CameraComponent::Main();
  if (!camera) {
    log.w("Camera.main is null");
    return nullptr;
  }
  if (!tracked) {
    log.w(missing);
    return nullptr;
  }
  if (!FindCurrentPlayer(log, hud, current)) return nullptr;
  active = PlayerOf(current);
  return active ? camera : nullptr;
}

bool TrackersOn() {
  return ConfigProvider::GetGameConfig()->PerfTest->LoadBattleControlBoard;
}

}  // namespace

// The centre is taken once, at construction: a 1920 by 1080 screen gives (960, 540). Both arrows
// start hidden.
PlayerIndicatorHelper::PlayerIndicatorHelper(SceneObject& tracker)
    : circleCenter(static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2) {
  enemy = RectAt(tracker, "EnemyIndicator");
  friendly = RectAt(tracker, "FriendIndicator");
  MoveUnderHud(enemy.Get());
  MoveUnderHud(friendly.Get());
  DisableIndicator(friendly.Get(), enemy.Get());
}

// Shows one arrow, hides the other and returns the shown one, so the caller can go on to place it.
// The result is null if that arrow was not found.
RectTransform* PlayerIndicatorHelper::GetActiveIndictor(bool isEnemy, RectTransform* friendIndicator,
                                                        RectTransform* enemyIndicator) {
  if (isEnemy) {
    Show(enemyIndicator);
    Hide(friendIndicator);
    return enemyIndicator;
  }
  Show(friendIndicator);
  Hide(enemyIndicator);
  return friendIndicator;
}

void PlayerIndicatorHelper::DisableIndicator(RectTransform* friendIndicator, RectTransform* enemyIndicator) {
  Hide(friendIndicator);
  Hide(enemyIndicator);
}

// A model that is a Player goes to the typed overload; anything else, including null, gets the
// base set-up alone and leaves player unset.
void PlayerTargetView::Init(std::shared_ptr<nimbrel::Model> model) {
  if (auto tracked = std::dynamic_pointer_cast<Player>(model)) return Init(std::move(tracked));
  View::Init(std::move(model));
}

void PlayerTargetView::Init(std::shared_ptr<Player> tracked) {
  radarConfig = ConfigProvider::GetGameConfig()->Radar;
  // With trackers switched off player stays null, which OnDestroyed relies on to skip removing
  // listeners that were never added.
  if (!TrackersOn()) return;
  View::Init(tracked);
  player = std::move(tracked);
  rectTransform = Ref<RectTransform>(Object().GetComponent<RectTransform>());
  trackerEnemy = RectAt(Object(), "TrackerEnemyContainer");
  trackerFriend = RectAt(Object(), "TrackerFriendContainer");
  // The health bars are looked up by paths through their containers, so this must come before the
  // containers are moved out from under this object.
  heathBarEnemy = ImageAt(Object(), "TrackerEnemyContainer/HealthBarEnemy/HealthBarFillerEnemy");
  heathBarFriend = ImageAt(Object(), "TrackerFriendContainer/HealthBarFriend/HealthBarFillerFriend");
  isIndicatorEnabled = radarConfig->ArrowIndicatorsEnabled;
  // Built even when arrows are disabled, because UpdateTracker reads circleCenter from it in
  // either case.
  PlayerIndicator = std::make_unique<PlayerIndicatorHelper>(Object());
  enemyIndicator = Ref<RectTransform>(PlayerIndicator->EnemyIndicator());
  friendIndicator = Ref<RectTransform>(PlayerIndicator->FriendIndicator());
  SceneObject* hud = Hud();
  controlBoardView = Ref<PlayerControlBoardView>(hud ? hud->GetComponent<PlayerControlBoardView>() : nullptr);
  MoveUnderHud(trackerEnemy.Get());
  MoveUnderHud(trackerFriend.Get());
  Hide(trackerEnemy.Get());
  Hide(trackerFriend.Get());
  // Both listeners capture this and are registered under it as owner, so that OnDestroyed can
  // remove them before the view is gone.
  player->OnDestroy.Add([this](nimbrel::Model&) { HideEverything(); }, this);
  player->OnPlayerRespawned.Add([this](Player&) { Show(rectTransform.Get()); }, this);
}

void PlayerTargetView::OnDestroyed() {
  if (!player) return;
  player->OnDestroy.RemoveOwner(this);
  player->OnPlayerRespawned.RemoveOwner(this);
}

// Hides both sides, unlike HideAll, because it can run from an event at any moment, when the
// active references may not have been chosen yet.
void PlayerTargetView::HideEverything() {
  Hide(trackerEnemy.Get());
  Hide(trackerFriend.Get());
  Hide(heathBarEnemy.Get());
  Hide(heathBarFriend.Get());
  if (PlayerIndicator) PlayerIndicator->DisableIndicator(friendIndicator.Get(), enemyIndicator.Get());
  Hide(rectTransform.Get());
}

void PlayerTargetView::OnUpdate() {
  if (!TrackersOn()) return;
  GameInstance* session = Instance::Get();
  // Once disconnected, the markers stay where the last update put them. Having no session at all
  // does not stop the updates.
  if (session && session->ClientState() == ClientStateEnum::Disconnected) return;
  UpdateTime(GameTime::Now());
}

void PlayerTargetView::UpdateTime(float) {
  CameraComponent* camera =
      TrackingCamera(Log, player != nullptr, "player is null", controlBoardView, currentPlayer, activePlayer);
  if (!camera) return;
  isEnemy = activePlayer->TeamId() != player->TeamId();
  // The ship on screen gets no marker for itself, and a destroyed ship gets none either. Both
  // sides are hidden because the shown ship, and with it the choice of side, can change between
  // frames.
  if (player == activePlayer || player->Destroyed()) {
    Hide(trackerEnemy.Get());
    Hide(trackerFriend.Get());
    if (isIndicatorEnabled) PlayerIndicator->DisableIndicator(friendIndicator.Get(), enemyIndicator.Get());
    return;
  }
  Show(isEnemy ? trackerEnemy.Get() : trackerFriend.Get());
  Hide(isEnemy ? trackerFriend.Get() : trackerEnemy.Get());
  activeTracker = isEnemy ? trackerEnemy : trackerFriend;
  activeHealthBar = isEnemy ? heathBarEnemy : heathBarFriend;
  if (isIndicatorEnabled) {
    activeIndictor = Ref<RectTransform>(
        PlayerIndicator->GetActiveIndictor(isEnemy, friendIndicator.Get(), enemyIndicator.Get()));
  }
  UpdateTracker(*camera);
}

// Works on the references UpdateTime chose, so it must run after them.
void PlayerTargetView::HideAll() {
  if (isIndicatorEnabled) Hide(activeIndictor.Get());
  Hide(activeHealthBar.Get());
  Hide(activeTracker.Get());
}

// Needs currentPlayer, activeTracker and activeHealthBar as UpdateTime has just set them.
// Distances are kept squared: an offset of (30, 0, 40) gives q = 2500, a length of 50 and a ray
// direction of (0.6, 0, 0.8).
void PlayerTargetView::UpdateTracker(CameraComponent& camera) {
  const glm::vec3 from = currentPlayer->Object().Position();
  const glm::vec3 d = player->Position() - from;
  const float q = glm::length2(d);
  // The ray stops at the tracked ship, so obstacles beyond it do not count. The q > 0 test avoids
  // dividing by zero when both positions coincide.
  if (!radarConfig->TrackerShowBehindObstacles && q > 0) {
    const float length = std::sqrt(q);
    if (Physics::Raycast(from, d / length, length, LayerMask(kObstaclesLayer))) {
      HideAll();
      return;
    }
  }
  if (q > radarConfig->MaxVisibleSqrDistance) {
    HideAll();
    return;
  }
  const glm::vec3 s = camera.WorldToScreenPoint(player->Position());
  // The borders count as off screen: at a width of 1920, both x = 0 and x = 1920 do.
  const bool offScreen = s.x <= 0 || s.x >= static_cast<float>(camera.PixelWidth()) || s.y <= 0 ||
                         s.y >= static_cast<float>(camera.PixelHeight());
  // Positive when the tracked ship lies ahead, measured from the camera's position but along the
  // shown ship's forward direction.
  const float f =
      glm::dot(player->Position() - camera.Object().Position(), currentPlayer->Object().Forward());
  glm::vec2 u = glm::vec2(s) - PlayerIndicator->circleCenter;
  // A point exactly at the centre keeps a zero vector, since normalising it would divide by zero.
  if (glm::length2(u) > 0) u = glm::normalize(u);
  if (f > 0 && !offScreen) {
    Show(activeHealthBar.Get());
    Show(activeTracker.Get());
    if (isIndicatorEnabled) Hide(activeIndictor.Get());
    const glm::vec3 scale = rectTransform ? rectTransform->Object().LocalScale() : glm::vec3(1);
    // Screen pixels are divided by the root's local scale: x = 960 at scale 0.5 becomes 1920.
    if (activeTracker) activeTracker->SetAnchoredPosition({s.x / scale.x, s.y / scale.y});
    if (activeHealthBar)
      activeHealthBar->SetFillAmount(player->Health() / static_cast<float>(player->Config()->MaxHealth));
    return;
  }
  // A target behind projects mirrored through the centre, so the direction is turned round: (0.6,
  // 0.8) becomes (-0.6, -0.8).
  if (f < 0) u = -u;
  Hide(activeTracker.Get());
  Hide(activeHealthBar.Get());
  if (!isIndicatorEnabled || !activeIndictor) return;
  Show(activeIndictor.Get());
  // Puts the arrow on a circle and turns it outwards. With u = (0, 1) and a radius of 200 it sits
  // at (0, 200), rotated by 90 degrees.
  activeIndictor->SetAnchoredPosition(u * radarConfig->ArrowIndicatorsRaduis);
  activeIndictor->Object().SetLocalEulerAngles({0, 0, std::atan2(u.y, u.x) * kDegreesPerRadian});
}

void BeaconTargetView::Init(std::shared_ptr<Beacon> tracked, SceneObject& trackedObject) {
  if (!TrackersOn()) return;
  config = ConfigProvider::GetGameConfig()->Radar;
  View::Init(tracked);
  beacon = std::move(tracked);
  trackedObjectTransform = Ref<SceneObject>(&trackedObject);
  trackerEnemy = RectAt(Object(), "TrackerEnemy");
  trackerFriend = RectAt(Object(), "TrackerFriend");
  trackerNon = RectAt(Object(), "TrackerNon");
  const glm::vec2 size(config->BeaconTargetImageSize);
  for (RectTransform* marker : {trackerEnemy.Get(), trackerFriend.Get(), trackerNon.Get()}) {
    if (marker) marker->SetSizeDelta(size);
  }
  SceneObject* hud = Hud();
  controlBoardView = Ref<PlayerControlBoardView>(hud ? hud->GetComponent<PlayerControlBoardView>() : nullptr);
  MoveUnderHud(trackerEnemy.Get());
  MoveUnderHud(trackerFriend.Get());
  Hide(trackerEnemy.Get());
  Hide(trackerFriend.Get());
  // Set last, so OnUpdate does nothing until set-up has completed, or at all if trackers were off
  // during Init.
  trackedOnce = true;
}

void BeaconTargetView::OnUpdate() {
  if (!TrackersOn() || !trackedOnce) return;
  UpdateTime(GameTime::Now());
}

void BeaconTargetView::UpdateTime(float) {
  CameraComponent* camera =
      TrackingCamera(Log, beacon != nullptr, "beacon is null", controlBoardView, currentPlayer, activePlayer);
  if (!camera) return;
  // A beacon without a team is neither enemy nor friend, so the team comparison is skipped and the
  // neutral marker is used.
  if (beacon->TeamId() == Beacon::kNoTeam) {
    Hide(trackerEnemy.Get());
    Hide(trackerFriend.Get());
    Show(trackerNon.Get());
    activeTracker = trackerNon;
  } else {
    isEnemy = activePlayer->TeamId() != beacon->TeamId();
    Show(isEnemy ? trackerEnemy.Get() : trackerFriend.Get());
    Hide(isEnemy ? trackerFriend.Get() : trackerEnemy.Get());
    Hide(trackerNon.Get());
    activeTracker = isEnemy ? trackerEnemy : trackerFriend;
  }
  // The beacon's scene object can vanish before this view does. The view then destroys its own
  // object and returns, because UpdateTracker dereferences that reference.
  if (!trackedObjectTransform) {
    Log.w("trackedObjectTransform is null");
    GetScene().Destroy(Object());
    return;
  }
  UpdateTracker(*camera);
}

void BeaconTargetView::UpdateTracker(CameraComponent& camera) {
  const glm::vec3 target = trackedObjectTransform->Position();
  const glm::vec3 from = currentPlayer->Object().Position();
  const glm::vec3 d = target - from;
  const float q = glm::length2(d);
  // Range is tested first, so no ray is cast for a beacon that is too far away.
  bool visible = q <= config->MaxVisibleSqrDistance;
  if (visible && !config->TrackerShowBehindObstacles && q > 0) {
    const float length = std::sqrt(q);
    visible = !Physics::Raycast(from, d / length, length, LayerMask(kObstaclesLayer));
  }
  const glm::vec3 p = camera.WorldToScreenPoint(target);
  // Negative depth means behind the camera, where the projected x and y would mislead. The test
  // uses the beacon's own position, not the raised point used for placement.
  if (!visible || p.z < 0) {
    Hide(activeTracker.Get());
    return;
  }
  Show(activeTracker.Get());
  // The offset is added in world space before projecting, so under a perspective camera the gap
  // above the beacon shrinks with distance.
  const glm::vec3 above = camera.WorldToScreenPoint(target + glm::vec3(0, config->BeaconTargetOffset, 0));
  const RectTransform* own = Object().GetComponent<RectTransform>();
  const glm::vec3 scale = own ? own->Object().LocalScale() : glm::vec3(1);
  if (activeTracker) activeTracker->SetAnchoredPosition({above.x / scale.x, above.y / scale.y});
}

}  // namespace nimbrel
