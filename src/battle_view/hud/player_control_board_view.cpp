/*
 * Drives the HUD from two references that can differ: playerView stays with the ship found in
 * Init, while `player` is the ship being watched and changes with the camera. Init wires the
 * board, buttons and events, and then requests the boost effect; UpdateTime does nothing until
 * that effect has arrived. From then on each frame handles firing, target lock, camera switching,
 * beacons and speed, in that order. Locking and the reaction to hits belong to the ship of
 * playerView. OnDestroyed undoes the listeners on ships, board and session, because they capture
 * the view unprotected.
 */
#include "battle_view/hud/player_control_board_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtx/norm.hpp>
#include <glm/gtx/vector_angle.hpp>

#include "assets/effect_factories.h"
#include "battle/player.h"
#include "battle/weapon.h"
#include "battle_view/hud/battle_score_animator.h"
#include "battle_view/hud/player_control_board.h"
#include "battle_view/hud/registered_ships.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/components/particle_system_component.h"
#include "platform/components/physics.h"
#include "platform/components/screen.h"
#include "platform/scene/game_time.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/html_color.h"

namespace nimbrel {
namespace {

// How far ahead of the crosshair a shot is aimed when the ray meets nothing.
constexpr float kFarShot = 1000.0f;
// Lock values are squared viewport distances; one below this counts as a lock.
constexpr float kKeepLockBelow = 1.0f;
constexpr float kRangePopupSeconds = 1;
constexpr float kSliderShownAlpha = 0.9f;
constexpr float kSliderLockedAlpha = 0.6f;
constexpr float kSpeedReadoutOffset = 9.23f;
constexpr float kSpeedReadoutScale = 10.0f;
constexpr float kLowestFill = -0.01f;
constexpr float kAlphaEpsilon = 1e-5f;
constexpr const char* kRangeMessage = "Weapon range is not enough";

std::vector<Ref<UiImage>> ActiveImages(SceneObject* holder) {
  std::vector<Ref<UiImage>> images;
  if (!holder) return images;
  for (UiImage* image : holder->GetComponentsInChildren<UiImage>(false)) images.emplace_back(image);
  return images;
}

template <class T>
Ref<T> On(const Ref<SceneObject>& object) {
  return Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

void Paint(UiImage& image, float alpha) {
  image.color = Color{1, 1, 1, alpha};
}

}  // namespace

// A speed of 1 gives (1 + 9.23) * 10 = 102.3 and reads 102. Digits after the point are cut off,
// not rounded.
std::string PlayerControlBoardView::SpeedText(float speed) {
  const float shown = (speed + kSpeedReadoutOffset) * kSpeedReadoutScale;
  return std::to_string(static_cast<int>(std::trunc(shown)));
}

// Fetches the camera again if the one held has gone; the result is still null if the default
// camera object has no camera component.
CameraComponent* PlayerControlBoardView::Camera() {
  if (!mainCamera)
    mainCamera = Ref<CameraComponent>(Registry::CreateDefaultCamera().GetComponent<CameraComponent>());
  return mainCamera.Get();
}

void PlayerControlBoardView::Init(std::shared_ptr<nimbrel::Model> model) {
  View::Init(model);
  // A model of another type leaves `player` as it was.
  if (auto shown = std::dynamic_pointer_cast<Player>(model)) player = std::move(shown);
  mainCamera = Ref<CameraComponent>(Registry::CreateDefaultCamera().GetComponent<CameraComponent>());
  if (!mainCamera) Log.d("Main camera is null");
  gameConfig = ConfigProvider::GetGameConfig();
  const HudHooks& hooks = HudHooks::Get();
  if (hooks.makeZoom) cameraZoom = hooks.makeZoom(gameConfig->CameraZoomConfig, *this);

  // The board registered under the static name wins; a board on this view's own object is the
  // fallback. Nothing below works without one, hence the exception.
  SceneObject* boardObject = Registry::GetStaticGameObject("PlayerControlBoard");
  PlayerControlBoard* board = boardObject ? boardObject->GetComponent<PlayerControlBoard>() : nullptr;
  if (!board) board = Object().GetComponent<PlayerControlBoard>();
  if (!board) throw std::runtime_error("The heads-up display has no board");
  playerControlBoard = Ref<PlayerControlBoard>(board);
  fireCapacity = On<UiImage>(board->fireCapacity);
  crossHair = board->crossHair;
  crossHairArrow = On<RectTransform>(board->crossHairArrow);
  beaconsContainer = board->beaconContainer;
  beaconsImgs = ActiveImages(beaconsContainer.Get());
  aimingIndicator = board->amingIndicator;
  aimingImgs = ActiveImages(aimingIndicator.Get());
  if (board->crossHairArrow) {
    crossHairArrowImg = Ref<UiImage>(board->crossHairArrow->GetComponentInChildren<UiImage>(true));
    // The hit arrow starts out invisible; OnWasShoot makes it opaque.
    if (crossHairArrowImg) Paint(*crossHairArrowImg, 0);
  }

  crosshairRect = On<RectTransform>(crossHair);
  if (crossHair && crossHair->Parent()) {
    crosshairParentRect = Ref<RectTransform>(crossHair->Parent()->GetComponent<RectTransform>());
  }
  changeCameraNext = On<Button>(board->changeCameraNext);
  changeCameraPrevious = On<Button>(board->changeCameraPrevious);
  ShowCameraButtons(gameConfig->BattleCamera->AlwaysShowChangeButtons);
  showScore = On<Button>(board->showScore);
  if (crosshairRect) crosshairRect->SetAnchoredPosition(glm::vec2(DefaultCrossHairPosition()));

  GameInstance* session = Instance::Get();
  if (session && session->Battle() && session->Battle()->BattleType &&
      session->Battle()->BattleType->BeaconCount == 0 && beaconsContainer) {
    beaconsContainer->SetActive(false);
  }

  // Finds the view and object that belong to the model. The ship must already be registered, so
  // creating the HUD before the ship ends in the exception below.
  for (const RegisteredShip& ship : RegisteredShips()) {
    if (ship.player != player) continue;
    playerView = ship.view;
    playerObject = ship.object;
  }
  if (!playerView)
    throw std::runtime_error("The local player must be created before creating the player control");

  if (changeCameraNext) changeCameraNext->onClick.AddListener([this] { ChangeCamera(true); });
  if (changeCameraPrevious) changeCameraPrevious->onClick.AddListener([this] { ChangeCamera(false); });
  if (showScore) showScore->onClick.AddListener([this] { ShowScore(); });

  // The listeners go on this ship and stay there while `player` moves on to others. localShip
  // remembers it, so that OnDestroyed can find it even when it is no longer registered.
  const std::shared_ptr<Player> local = player;
  localShip = local;
  local->OnDestroy.Add(
      [this](nimbrel::Model&) {
        const bool watchingAI = player && player->PlayerType == PlayerTypeEnum::AI;
        // Once the local ship is destroyed the buttons appear, so that other ships can be watched,
        // except while an AI ship is the one being watched.
        if (!watchingAI && !gameConfig->BattleCamera->AlwaysShowChangeButtons) ShowCameraButtons(true);
      },
      this);
  if (hooks.onChangePlayerControlBoard) {
    // The ship view outlives its HUD and cannot be told to forget it; a HUD that is gone ignores it.
    const Ref<PlayerControlBoardView> self(this);
    hooks.onChangePlayerControlBoard(*playerView, [self](std::shared_ptr<Player> shown) {
      if (self) self->player = std::move(shown);
    });
  }
  local->OnPlayerRespawned.Add(
      [this](Player& respawned) {
        const auto localShip = PlayerOf(Registry::LocalPlayer());
        // Only a respawn of the registry's current local ship brings the HUD back to it and resets
        // the camera buttons to their configured state.
        if (localShip.get() != &respawned) return;
        player = localShip;
        playerObject = Ref<SceneObject>(&playerView->Object());
        ShowCameraButtons(gameConfig->BattleCamera->AlwaysShowChangeButtons);
      },
      this);
  if (session) session->BattleChanged.Add([this] { battleConfigUpdated = true; }, this);
  board->OnEndBattle.Add([this] { battleEnded = true; }, this);

  if (!gameConfig->PerfTest->LoadBattleControlBoard) Object().SetActive(false);

  battleEnded = false;
  speedCharge = board->rechargeSpeed;
  speedSlider = On<Slider>(board->speedSlider);
  if (speedSlider) {
    speedSlider->SetMinValue(player->Config()->AbsoluteMinSpeed);
    speedSlider->SetMaxValue(player->Config()->AbsoluteMaxSpeed);
    speedSlider->SetValue(player->Config()->Speed);
    speedSliderCanvasGroup = Ref<CanvasGroup>(speedSlider->Object().GetComponent<CanvasGroup>());
    const auto controller = player->PlayerController();
    if (controller && hooks.setSpeedSlider) {
      hooks.setSpeedSlider(*controller, *speedSlider, player->SpeedBoost().Config()->SliderChangeFactor);
    }
  }
  // An enabling that came before this point returned early for want of a player or board, so it is
  // made up for here. If the view is inactive now, its next enabling does the work.
  if (!firstEnabled && IsActiveAndEnabled()) OnEnable();

  const Ref<PlayerControlBoardView> self(this);
  AssetLoader::CreateBoostEffect([self](const Ref<SceneObject>& effect) {
    if (!self) return;
    self->SpeedUpEffect =
        Ref<ParticleSystemComponent>(effect->GetComponentInChildren<ParticleSystemComponent>(true));
    // Opens the gate in UpdateTime: before this no input, lock or bar is handled.
    self->initialized = true;
  });
}

void PlayerControlBoardView::OnEnable() {
  // The view is enabled as it is added, before it knows its ship; the first enabling waits for Init.
  if (firstEnabled || !player || !playerControlBoard) return;
  firstEnabled = true;
  // The board creates the animator in its own first OnEnable, so that has to come before this
  // line. This block runs once, and a null copied here stays null.
  scoreAnimatorHeld = playerControlBoard->scoreAnim;
  if (!ScoreEnabled && scoreAnimatorHeld) scoreAnimatorHeld->Disable();
  // Without a session, and with nobody in the ID registry, the view enters the ships itself.
  // OnWasShoot and the board's team lists look ships up by user ID.
  if (!Instance::Get() && Registry::IdPlayerViews().Empty()) {
    for (const RegisteredShip& ship : RegisteredShips())
      Registry::IdPlayerViews().Set(ship.player->UserId(), ship.view);
  }
  // Hits are listened to only if the watched ship is the view's own at this first enabling.
  if (player == PlayerOf(playerView)) {
    wasShootListener = player->WasShoot.Add(
        [this](const std::string& shooter, const std::string& hit, float) { OnWasShoot(shooter, hit); },
        this);
  }
}

void PlayerControlBoardView::OnDestroyed() {
  // The ships outlive their HUD, registered or not; nothing they raise may reach it afterwards.
  std::vector<std::shared_ptr<Player>> ships{localShip};
  for (const RegisteredShip& ship : RegisteredShips()) ships.push_back(ship.player);
  for (const std::shared_ptr<Player>& ship : ships) {
    if (!ship) continue;
    ship->OnDestroy.RemoveOwner(this);
    ship->OnPlayerRespawned.RemoveOwner(this);
    ship->WasShoot.RemoveOwner(this);
  }
  if (playerControlBoard) playerControlBoard->OnEndBattle.RemoveOwner(this);
  if (GameInstance* session = Instance::Get()) session->BattleChanged.RemoveOwner(this);
}

void PlayerControlBoardView::ShowCameraButtons(bool show) {
  if (changeCameraNext) changeCameraNext->Object().SetActive(show);
  if (changeCameraPrevious) changeCameraPrevious->Object().SetActive(show);
}

void PlayerControlBoardView::OnUpdate() {
  UpdateTime(GameTime::Now());
}

// Takes the time as a parameter, and the same value serves the weapon, camera and arrow checks of
// one pass.
void PlayerControlBoardView::UpdateTime(float time) {
  if (!initialized || !player) return;
  const auto controller = player->PlayerController();
  const auto local = PlayerOf(playerView);
  // Firing needs the watched ship to be of the local type and the view's own ship to be alive, so
  // the button does nothing while another type of ship is watched.
  if (controller && controller->GetButton1() && inputEnabled && player->PlayerType == PlayerTypeEnum::LOCAL &&
      player->Weapon() && player->Weapon()->CanFire(time) && local && !local->Destroyed()) {
    Shoot(time);
  }
  if (player->Weapon() && fireCapacity) {
    // Rounding down makes the bar move in whole shots: a capacity of 2.7 out of 5 fills it to 0.4,
    // not 0.54.
    const float capacity = std::floor(player->Weapon()->GetFireCapacity(time));
    fireCapacity->SetFillAmount(capacity / player->Weapon()->Config()->FireMaxCapacity);
  }
  if (inputEnabled) UpdateLockTarget();
  const BattleCameraClass& camera = *gameConfig->BattleCamera;
  const Ref<View> hud = Registry::playerControlBoardView();
  const auto* registered = dynamic_cast<PlayerControlBoardView*>(hud.Get());
  // The clock is compared with the last automatic switch only, so a switch made with the buttons
  // does not postpone the next one.
  if (camera.AutoSwitchBetweenPlayers && !battleEnded && registered && registered->inputEnabled &&
      time - lastSwitchedPlayerCameraTime > camera.TimeToSwitchBetweenPlayers) {
    ChangeCamera(true);
    lastSwitchedPlayerCameraTime = time;
  }
  // The second condition lets the fade run once more after its time is up. That pass paints alpha
  // 0, after which both conditions fail and the work stops.
  if (crossHairArrowImg && (time < ArrowfadeWait || std::abs(crossHairArrowImg->color.a) > kAlphaEpsilon)) {
    FadeArrow(time);
  }
  if (battleConfigUpdated) {
    UpdateBeaconsUI();
    battleConfigUpdated = false;
  }
  UpdateSpeedBoost();
}

// Turns the crosshair's screen position into a world point to shoot at, and into a ship if one is
// there. If crosshair or camera have been lost they are looked up again, and with none to be had
// no shot is made.
void PlayerControlBoardView::Shoot(float time) {
  if (!crossHair) {
    crossHair = playerControlBoard->crossHair;
    Log.d("crossHair was null");
  }
  if (!crossHair) return;
  const glm::vec3 p = crossHair->Position();
  CameraComponent* camera = mainCamera.Get();
  if (!camera) {
    Log.d("mainCamera is null");
    camera = CameraComponent::Main();
    if (!camera) {
      Log.d("mainCamera is still null");
      camera = Registry::CreateDefaultCamera().GetComponent<CameraComponent>();
      if (!camera) {
        Log.d("no way mainCamera is still null!");
        return;
      }
    }
    mainCamera = Ref<CameraComponent>(camera);
    Log.d("mainCamera is ", camera->Name());
  }
  const Ray ray = camera->ScreenPointToRay({p.x, p.y});
  // The default aim point lies far out along the ray through the crosshair.
  const glm::vec3 farPoint = camera->ScreenToWorldPoint(p) + glm::normalize(ray.direction) * kFarShot;
  glm::vec3 hitPoint = farPoint;
  std::shared_ptr<Player> shotPlayer;
  // Whatever the ray meets becomes the aim point, but only an object tagged "Player" is searched
  // for among the ships.
  if (const auto hit = Physics::Raycast(ray.origin, ray.direction)) {
    hitPoint = hit->point;
    if (hit->object && hit->object->CompareTag("Player")) {
      for (const RegisteredShip& ship : RegisteredShips()) {
        // The object hit may be a part of the ship, so children of the ship's object count as
        // well.
        if (ship.object.Get() == hit->object || hit->object->IsChildOf(*ship.object))
          shotPlayer = ship.player;
      }
      if (shotPlayer) Log.d("Shooting player ", player->Name(), ", shot player ", shotPlayer->Name());
      // The view's ray may run into the shooter's own ship. The shot then goes to the far point,
      // as if the ray had met nothing.
      if (shotPlayer == player) {
        Log.d("Player shooting himeself, clear shotPlayer and set hit point to farPoint");
        shotPlayer.reset();
        hitPoint = farPoint;
      }
    }
  }
  const HudHooks& hooks = HudHooks::Get();
  const Vector3 spawnPoint =
      hooks.nextShotSpawnPoint ? hooks.nextShotSpawnPoint(*playerView) : player->Position();
  player->Shoot(time, spawnPoint, hitPoint, shotPlayer);
}

// Rates a ship as a target: the squared viewport distance from viewportCenter, smaller being
// better, or kNoLock if it may not be locked. sqrDistance receives the squared world distance, and
// is filled in even when one of the later checks refuses the lock.
float PlayerControlBoardView::GetViewportSqrDistanceToLock(View& targetPlayerView, bool alreadyLocked,
                                                           float& sqrDistance) {
  sqrDistance = kNoLock;
  const auto target = PlayerOf(Ref<View>(&targetPlayerView));
  const auto local = PlayerOf(Registry::LocalPlayer());
  // Ships of the local player's team, the local ship among them, are never targets.
  if (!target || !player || (local && target->TeamId() == local->TeamId()) || target->Destroyed())
    return kNoLock;
  const glm::vec3 d = target->Position() - player->Position();
  sqrDistance = glm::length2(d);
  const RadarClass& radar = *gameConfig->Radar;
  // The distance must be above zero because the direction is divided by its length. That length
  // also limits the ray, so an obstacle beyond the target does not block the lock.
  if (!radar.LockBehindObstacles && sqrDistance > 0) {
    const float length = std::sqrt(sqrDistance);
    if (Physics::Raycast(player->Position(), d / length, length, LayerMask(kObstaclesLayer))) return kNoLock;
  }
  CameraComponent* camera = Camera();
  if (!camera) return kNoLock;
  const glm::vec3 v = camera->WorldToViewportPoint(target->Position());
  // A negative z means the target is behind the camera; x and y outside 0 to 1 mean it is off the
  // screen.
  if (v.z < 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return kNoLock;
  const glm::vec2 o{v.x - viewportCenter.x, v.y - viewportCenter.y};
  // Separate limits for taking and keeping a lock can stop it from flickering at the edge. At an
  // offset of (0.1, 0.2) the value is 0.05: with limits of 0.04 to lock and 0.09 to unlock, a new
  // target is refused but a held one is kept. While zoomed in, one limit replaces both.
  float threshold = alreadyLocked ? radar.MaxSqrViewportDistanceToUnLock : radar.MaxSqrViewportDistanceToLock;
  if (cameraZoom && cameraZoom->IsZoomedIn()) threshold = radar.MaxSqrViewportDistanceToUnLockZoomedIn;
  const float value = glm::length2(o);
  if (value > threshold) return kNoLock;
  const float range = player->Weapon() ? player->Weapon()->Config()->Range : 0.0f;
  // Weapon range is checked only for new targets, so a held one may move out of range without
  // being lost. The message appears only while the player is trying to fire.
  if (sqrDistance > range * range && !alreadyLocked) {
    const auto controller = player->PlayerController();
    if (controller && controller->GetButton1())
      playerControlBoard->ShowPopupText(kRangeMessage, kRangePopupSeconds);
    return kNoLock;
  }
  return value;
}

// The held target is tested first and alone, so a better placed ship does not take the lock while
// it lasts. Only after losing it are all ships compared.
void PlayerControlBoardView::UpdatePickedTarget() {
  if (currentLockedTarget) {
    float sqrDistance = 0;
    const float value = GetViewportSqrDistanceToLock(*currentLockedTarget, true, sqrDistance);
    if (value < kKeepLockBelow) {
      sqrDistanceToCurrentTarget = sqrDistance;
      return;
    }
    const auto lost = PlayerOf(currentLockedTarget);
    Log.d("Will loose current target ", lost ? lost->Name() : "", " with on screen sqrDisataceOf: ", value);
  }
  currentLockedTarget.Reset();
  // While the zoom holds on to its target no new one is chosen, though the lost one has already
  // been cleared.
  if (cameraZoom && cameraZoom->KeepTargetLocked()) return;
  // Starting from the lock limit means a ship has to be a valid target as well as the best one. Of
  // two equal values the earlier ship in the list wins.
  float best = kKeepLockBelow;
  for (const RegisteredShip& ship : RegisteredShips()) {
    float sqrDistance = 0;
    const float value = GetViewportSqrDistanceToLock(*ship.view, false, sqrDistance);
    if (value < best) {
      best = value;
      currentLockedTarget = ship.view;
      sqrDistanceToCurrentTarget = sqrDistance;
    }
  }
  if (currentLockedTarget) {
    Log.d("Changed target to ", PlayerOf(currentLockedTarget)->Name(),
          " with on screen sqrDisataceOf: ", best);
  }
}

// Screen pixels are divided by the parent's scale to get anchored units: a width of 1920 at scale
// 2 puts the centre at x = 480.
glm::vec3 PlayerControlBoardView::DefaultCrossHairPosition() const {
  const glm::vec3 scale = crosshairParentRect ? crosshairParentRect->Object().LossyScale() : glm::vec3(1);
  return {static_cast<float>(Screen::Width()) / 2 / scale.x,
          static_cast<float>(Screen::Height()) / 2 / scale.y, 0};
}

void PlayerControlBoardView::UpdateLockTarget() {
  // While another ship is watched, crosshair and lock stay as they are.
  if (player != PlayerOf(playerView)) return;
  UpdatePickedTarget();
  const auto controller = player->PlayerController();
  const bool firing = controller && controller->GetButton1();
  if (const auto locked = PlayerOf(currentLockedTarget)) {
    CameraComponent* camera = Camera();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(locked->Position()) : glm::vec3(0);
    const glm::vec3 scale = crosshairParentRect ? crosshairParentRect->Object().LossyScale() : glm::vec3(1);
    newPos = {screen.x / scale.x, screen.y / scale.y};
    crossHairTargetAnchoredPos = {newPos, 0};
    fillAiming(true);
    // With auto zoom off, the zoom follows the fire button: it starts on a distant enough target
    // and ends when the button is released.
    const bool wantZoom = firing || gameConfig->CameraZoomConfig->EnableAutoZoomOnTarget;
    if (cameraZoom) {
      if (sqrDistanceToCurrentTarget > gameConfig->CameraZoomConfig->MinSqrDistanceToTarget && wantZoom &&
          !cameraZoom->IsZoomedIn()) {
        cameraZoom->ZoomIn(newPos.x < static_cast<float>(Screen::Width()) / 2);
      }
      if (!wantZoom && cameraZoom->IsZoomedIn()) cameraZoom->ZoomOut();
    }
  } else {
    crossHairTargetAnchoredPos = DefaultCrossHairPosition();
    fillAiming(false);
    if (cameraZoom && cameraZoom->IsZoomedIn()) cameraZoom->ZoomOut();
  }
  const RadarClass& radar = *gameConfig->Radar;
  if (radar.MoveCrossHairRelativeToMovement && controller) {
    // Shifts the goal with the steering input. The z part is cleared because the crosshair moves
    // in the plane of the screen only.
    crossHairTargetAnchoredPos += controller->GetDirection() * radar.CrossHairRelativeMovementMaxDistance;
    crossHairTargetAnchoredPos.z = 0;
  }
  if (!crosshairRect) return;
  // While the zoom holds the target the crosshair sits right on it; in other cases it glides there
  // at a limited speed.
  if (currentLockedTarget && cameraZoom && cameraZoom->KeepTargetLocked()) {
    crosshairRect->SetAnchoredPosition(glm::vec2(crossHairTargetAnchoredPos));
    return;
  }
  const glm::vec2 at = crosshairRect->AnchoredPosition();
  const glm::vec2 toGo = glm::vec2(crossHairTargetAnchoredPos) - at;
  // At a speed of 600 and a frame of 0.02 seconds the step is 12 units: with 100 left it moves 12,
  // with 5 left it lands on the goal instead of overshooting. The test for zero keeps the division
  // below from having a zero divisor.
  const float step = radar.CrossHairSpeed * GameTime::Delta();
  const float left = glm::length(toGo);
  crosshairRect->SetAnchoredPosition(left <= step || left == 0 ? glm::vec2(crossHairTargetAnchoredPos)
                                                               : at + toGo / left * step);
}

// Fills or empties the aiming images by one full bar per second. The first image holds the current
// value and the rest copy it. A step that would leave the allowed range is dropped, not shortened:
// 0.995 plus 0.02 stays at 0.995. The small margin below zero lets the last step down go through.
void PlayerControlBoardView::fillAiming(bool isFilling) {
  if (aimingImgs.empty() || !aimingImgs.front()) return;
  const float delta = GameTime::Delta();
  const float v = aimingImgs.front()->FillAmount() + (isFilling ? delta : -delta);
  if (v < kLowestFill || v > 1) return;
  for (const Ref<UiImage>& image : aimingImgs) {
    if (image) image->SetFillAmount(v);
  }
}

void PlayerControlBoardView::UpdateBeaconsUI() {
  GameInstance* session = Instance::Get();
  const auto local = PlayerOf(playerView);
  if (!session || !session->Battle() || !local) return;
  const TeamClass& teams = *gameConfig->Team;
  // Friend and enemy are judged from the view's own ship, not from the ship being watched.
  const int t = local->TeamId();
  const int e = t == teams.Team1ID ? teams.Team2ID : teams.Team1ID;
  for (const auto& beacon : session->Battle()->battleBeacons) {
    if (!beacon) continue;
    const std::string& text = beacon->TeamID == t   ? beacon->ColorFrienldyTeam
                              : beacon->TeamID == e ? beacon->ColorEnemyTeam
                                                    : beacon->ColorNoTeam;
    // A beacon that has no icon is skipped.
    for (const Ref<UiImage>& icon : beaconsImgs) {
      // An icon belongs to a beacon when its object carries the beacon's name, so the template and
      // the battle data have to use the same names.
      if (!icon || icon->Object().Name() != beacon->name) continue;
      icon->color = ParseHtmlColor(text).value_or(Color{0, 0, 0, 0});
      break;
    }
  }
}

void PlayerControlBoardView::UpdateSpeedBoost() {
  const SpeedBoost& boost = player->SpeedBoost();
  if (speedCharge) speedCharge->SetFillAmount(boost.Charge());
  if (SpeedUpEffect) {
    // Play and Stop are called only on a change of state, not anew in each frame.
    if (boost.IsSpeedingUp() && !SpeedUpEffect->IsPlaying()) SpeedUpEffect->Play();
    if (!boost.IsSpeedingUp() && SpeedUpEffect->IsPlaying()) SpeedUpEffect->Stop();
  }
  // While the speed may be changed the slider is left to the player. Otherwise it is locked,
  // dimmed and made to follow the ship's actual speed.
  if (boost.CanChangeSpeed()) {
    if (speedSliderCanvasGroup) {
      speedSliderCanvasGroup->alpha = kSliderShownAlpha;
      speedSliderCanvasGroup->interactable = true;
    }
  } else {
    if (speedSlider) speedSlider->SetValue(boost.Speed());
    if (speedSliderCanvasGroup) {
      speedSliderCanvasGroup->alpha = kSliderLockedAlpha;
      speedSliderCanvasGroup->interactable = false;
    }
  }
  if (playerControlBoard && playerControlBoard->speedValue) {
    playerControlBoard->speedValue->SetText(SpeedText(boost.Speed()));
  }
}

// Points the arrow towards the shooter and restarts its fade. If either ship cannot be found the
// arrow still lights up, at its previous angle.
void PlayerControlBoardView::OnWasShoot(const std::string& shootingPlayer, const std::string& currentplayer) {
  if (crossHairArrowImg) Paint(*crossHairArrowImg, 1);
  const Ref<View>* shooter = Registry::IdPlayerViews().Find(shootingPlayer);
  const Ref<View>* hit = Registry::IdPlayerViews().Find(currentplayer);
  const auto shooterShip = shooter ? PlayerOf(*shooter) : nullptr;
  const auto hitShip = hit ? PlayerOf(*hit) : nullptr;
  if (shooterShip && hitShip && crossHairArrow) {
    const glm::vec3 d = shooterShip->Position() - hitShip->Position();
    float a = 0;
    // Two ships at the same spot have no direction to normalize, so the angle stays 0.
    if (glm::length2(d) > 0)
      a = glm::degrees(glm::angle(glm::normalize(d), glm::normalize(Object().Forward())));
    // The angle from glm::angle runs from 0 to 180 degrees and says nothing about the side. A
    // shooter on the right side of the ship that was hit makes it negative, so 90 becomes -90.
    if (glm::dot(d, (*hit)->Object().Right()) > 0) a = -a;
    crossHairArrow->Object().SetLocalEulerAngles({0, 0, a});
  }
  // The moment when the fade ends, which FadeArrow counts down to.
  ArrowfadeWait = GameTime::Now() + gameConfig->HitMask->AutoFadeWaitTime;
}

void PlayerControlBoardView::FadeArrow(float time) {
  const float wait = gameConfig->HitMask->AutoFadeWaitTime;
  // With a wait of 4 seconds and 1 second to go the alpha is 0.25. A wait of zero or less hides
  // the arrow at once and avoids dividing by zero.
  const float alpha = wait > 0 ? std::clamp((ArrowfadeWait - time) / wait, 0.0f, 1.0f) : 0.0f;
  Paint(*crossHairArrowImg, alpha);
}

void PlayerControlBoardView::ChangeCamera(bool goNext) {
  const std::vector<RegisteredShip> ships = RegisteredShips();
  if (ships.empty()) return;
  size_t index = 0;
  if (player) {
    const auto at = std::find_if(ships.begin(), ships.end(),
                                 [this](const RegisteredShip& s) { return s.player == player; });
    // A watched ship that is no longer registered gives no place to step from, so the camera stays
    // where it is.
    if (at == ships.end()) return;
    index = static_cast<size_t>(at - ships.begin());
  }
  // Steps around the list in both directions: with three ships, next after 2 is 0 and previous
  // before 0 is 2. Index 0 is handled apart because an unsigned index cannot go below zero.
  const size_t next = goNext ? (index + 1) % ships.size() : (index == 0 ? ships.size() - 1 : index - 1);
  const RegisteredShip& shown = ships[next];
  Log.d("Changed player camera from player ", player ? player->Name() : "", " to player ",
        shown.player->Name());
  // Only the watched ship changes. playerView keeps pointing to the view's own ship, which is how
  // the lock code notices that another one is on the screen.
  player = shown.player;
  playerObject = shown.object;
  const HudHooks& hooks = HudHooks::Get();
  if (gameConfig->PerfCollector->AIDebugEnabled) {
    // The debug window of the former ship is closed first, and a new one opens only for an AI
    // ship.
    if (hooks.closeAIDebug) hooks.closeAIDebug();
    if (hooks.isAIView && hooks.openAIDebug && hooks.isAIView(*shown.view)) hooks.openAIDebug(*shown.view);
  }
  if (CameraComponent::Main() && Registry::MainCamera()) {
    if (hooks.addCameraToPlayer) hooks.addCameraToPlayer(*Registry::MainCamera(), *shown.view, false);
  } else {
    Log.w("There is no main camera");
  }
}

SceneObject* PlayerControlBoardView::GetCurrentPlayer() {
  // Every tracker asks in every frame: the registry is searched as it stands, with no list made.
  if (player) {
    for (const auto& [object, view] : Registry::Players()) {
      if (object && view && view->Model() == player) return object.Get();
    }
  }
  Log.w("Failed to get current player");
  return nullptr;
}

void PlayerControlBoardView::ShowScore() {
  // The panels count as shown until their slide-out has ended, so a press before that does
  // nothing.
  if (gameConfig->AutoHideScore->EnableAutoHideScore && scoreAnimatorHeld && !scoreAnimatorHeld->isShown()) {
    scoreAnimatorHeld->Show();
  }
}

// Removes the boost effect and the target trackers together with the HUD, which destroys itself
// last.
void PlayerControlBoardView::RequestDestory() {
  Scene& scene = GetScene();
  if (SceneObject* boost = Registry::GetStaticGameObject(AssetLoader::kBoostEffectName))
    scene.Destroy(*boost);
  for (const Ref<SceneObject>& tracker : Registry::PlayerTargetView()) {
    if (tracker) scene.Destroy(*tracker);
  }
  for (const Ref<SceneObject>& tracker : Registry::BeaconTargetView()) {
    if (tracker) scene.Destroy(*tracker);
  }
  SelfDestroy();
}

}  // namespace nimbrel
