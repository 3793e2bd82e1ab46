/*
 * Ties a Player model to its ship in the scene. Init finds the ship's parts and subscribes to the
 * model's events; after that OnUpdate steers and moves the ship through UpdateTime, or lets a
 * replay controller place it. Shots, damage smoke and camera changes come in through the
 * subscriptions, and effects are fetched through ShipViewHooks, whose callbacks check that the
 * view still exists. Respawn places the ship first and shows it only when the spawn effect is
 * over.
 */
#include "battle_view/ship/player_view.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "assets/asset_loader.h"
#include "battle/player.h"
#include "battle/shot.h"
#include "battle/weapon.h"
#include "battle_view/camera/camera_utils.h"
#include "battle_view/input/replay_input_controller.h"
#include "battle_view/ship/ship_view_hooks.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/components/colliders.h"
#include "platform/components/mesh_renderer.h"
#include "platform/core/random.h"
#include "platform/core/rotation.h"
#include "platform/input/input.h"
#include "platform/scene/game_time.h"
#include "platform/text/arabic_shaper.h"

namespace nimbrel {

namespace {
constexpr const char* kEffectsBundle = "BattleEffects.prefab";
// Scales rotation speeds that are given per frame at 60 frames a second; see UpdateTime.
constexpr float kFramesPerSecond = 60.0f;
// The keys from Digit0 up to Digit8 select the weapon type with the same number.
constexpr int kDigitKeys = 9;

glm::quat FromEuler(Vector3 degrees) {
  return EulerToRotation(degrees);
}
}  // namespace

Logger& PlayerView::Log() {
  static Logger log = Logger::Get("PlayerView");
  return log;
}

bool PlayerView::IsLocalPlayer(View& view) {
  auto* ship = dynamic_cast<PlayerView*>(&view);
  return ship && ship->player && ship->player->PlayerType == PlayerTypeEnum::LOCAL;
}

void PlayerView::Init(std::shared_ptr<nimbrel::Model> model) {
  View::Init(model);
  SceneObject& ship = Object();
  afterBurner = ship.FindChild("AfterBurner");
  smokeContainer = ship.FindChild("SmokesContainer");
  smokeLevel = nimbrel::SmokeLevel::None;
  playerCamera = ship.GetComponentInChildren<CameraComponent>(true);
  shotSpawnPoints.clear();
  // The numbering must have no gaps: with Spawn1, Spawn2 and Spawn4, the search stops after the
  // second.
  for (int n = 1; n <= kMaxShotSpawnPoints; ++n) {
    SceneObject* point = ship.FindChild("Spawn" + std::to_string(n));
    if (!point) break;
    shotSpawnPoints.emplace_back(point);
  }
  if (shotSpawnPoints.empty()) throw std::runtime_error("Current player model has zero spawn points");
  // A model of another type is rejected here, before any event is subscribed.
  player = std::dynamic_pointer_cast<Player>(model);
  if (!player) throw std::invalid_argument("a ship view shows a ship");
  smokeHelper = std::make_unique<PlayerSmokeHelper>(ConfigProvider::GetGameConfig()->SmokeConfig);
  ArabicFixedName = ArabicShaper::Shape(player->Name());
  ship.SetName(player->Name());

  Unbind();
  shootListener = player->AddOnShoot([this](const std::shared_ptr<Shot>& shot) { OnShoot(shot); }, this);
  bindings.push_back(player->WasShoot.Subscribe(
      [this](const std::string&, const std::string&, float health) { OnWasShoot(health); }));
  bindings.push_back(player->OnDestroy.Subscribe([this](nimbrel::Model&) {
    Log().d("Player Destroy called");
    SetVisible(false);
  }));
  bindings.push_back(player->OnChangeCamera.Subscribe([this] { OnChangeCamera(); }));

  // The name and user id are set once; UpdateTime refreshes the other fields it reports on each
  // step.
  reqBattlePlayerControl = ReqBattlePlayerControl{};
  reqBattlePlayerControl.Name = player->Name();
  reqBattlePlayerControl.UserId = player->UserId();
  initialized = true;
}

void PlayerView::Unbind() {
  bindings.clear();
  if (player && shootListener) player->RemoveOnShoot(shootListener);
  // Zero stands for no listener, so a second Unbind does not try to remove it again.
  shootListener = 0;
}

void PlayerView::OnDestroyed() {
  Unbind();
}

void PlayerView::OnUpdate() {
  if (!player) return;
  if (!isStationary) UpdateTime(GameTime::Now());
  const Input& input = Input::Current();
  for (int k = 0; k < kDigitKeys; ++k) {
    const auto key = static_cast<Key>(static_cast<int>(Key::Digit0) + k);
    if (input.GetKeyDown(key)) player->Equip(static_cast<WeaponType>(k));
  }
}

void PlayerView::UpdateTime(float time) {
  if (!player || player->Destroyed()) return;
  // A negative time marks the first step after a start or a respawn. It gives dt = 0, so the ship
  // does not leap by the time spent waiting.
  if (lastUpdateTime < 0) lastUpdateTime = time;
  player->SpeedBoost().UpdateTime(time);
  const auto config = ConfigProvider::GetGameConfig();
  // Passing zero hits means the count cannot rise, so this effect produces nothing but the idle
  // wobble.
  if (!player->IsAI() && !config->BattleCamera->Enabled && config->Jitter->Enabled)
    player->SyncRotation(player->Rotation() + jitterEffect.ApplyJitter(time, *config->Jitter, 0));

  SceneObject& ship = Object();
  const std::shared_ptr<IPlayerController> controller = player->PlayerController();
  // A replay takes its pose from the recording, so it skips the steering, the boundary and the
  // control report below.
  if (auto* replay = dynamic_cast<ReplayInputController*>(controller.get())) {
    ReplayStep(*replay);
    ForgetEndedBeam();
    return;
  }
  const Vector3 dir = controller ? controller->GetDirection() : Vector3(0.0f);
  const float dt = time - lastUpdateTime;
  // An AI ship turns by its full rotation speed per call, whatever the time passed. For others, a
  // speed of 2 turns by 2 degrees in a step of 1/60 second and by 4 in a step of 1/30, at full
  // input.
  const float rate =
      player->IsAI() ? player->RotationSpeed() : dt * (player->RotationSpeed() * kFramesPerSecond);
  const Vector3 before = player->Rotation();
  const float tilt = player->Config() ? player->Config()->Tilt : 0.0f;
  // Pitch and yaw add up from step to step, but the roll is set outright: full sideways input with
  // a Tilt of 20 gives -20, and no input levels the ship again.
  player->SyncRotation(Vector3(before.x - dir.y * rate, before.y + dir.x * rate, -(dir.x * tilt)));
  // The ship moves along the heading it had before this step's turn.
  const Vector3 moved = ship.Position() + ship.Forward() * dt * player->SpeedBoost().Speed();
  // The clamped position goes to the model first and the scene object copies it, so the two agree
  // after the step.
  player->SyncPosition(player->Boundary().Clamp(moved));
  ship.SetPositionAndRotation(player->Position(), FromEuler(player->Rotation()));
  lastUpdateTime = time;

  reqBattlePlayerControl.position = player->Position();
  reqBattlePlayerControl.rotation = player->Rotation();
  reqBattlePlayerControl.speed = player->SpeedBoost().Speed();
  reqBattlePlayerControl.health = player->Health();
  reqBattlePlayerControl.directionInput = dir;
  reqBattlePlayerControl.isFiringInput = controller && controller->GetButton1() ? 1 : 0;
  // Raised after the move, so listeners get the pose the step ended with.
  if (!RecordControlInput.Empty()) RecordControlInput.Raise(reqBattlePlayerControl);
  ForgetEndedBeam();
}

void PlayerView::ReplayStep(const ReplayInputController& replay) {
  // Until its first recorded step reaches it, the ship waits where it is.
  if (!replay.HasRecord()) return;
  SceneObject& ship = Object();
  // The rotation reaches the model and the ship in the same step, unlike the position below.
  player->SyncRotation(replay.GetRotation());
  ship.SetRotation(FromEuler(player->Rotation()));
  // The model trails the ship by one step, as the recording's reader does.
  player->SyncPosition(ship.Position());
  ship.SetPosition(replay.GetPosition());
}

void PlayerView::ForgetEndedBeam() {
  // A beam that has finished is forgotten, so the next shot makes a new one.
  const auto& weapon = player->Weapon();
  // This applies to beams alone; for particles, OnShoot asks whether the old instance has ended
  // when the next shot comes.
  if (weapon && weapon->Config() && weapon->Config()->Type == WeaponTypeClass::Beam && shotInstance) {
    const auto& ended = ShipViewHooks::Get().shotEnded;
    if (ended && ended(*shotInstance, Object())) shotInstance = {};
  }
}

void PlayerView::Respawn(Vector3 position, bool unitTest) {
  // Once the session's battle has ended, a late respawn must not bring the ship back.
  if (GameInstance* session = Instance::Get(); session && session->IsBattleEnded()) return;
  if (!player) return;
  // Makes the next UpdateTime start over with a zero time step.
  lastUpdateTime = -1;
  SceneObject& ship = Object();
  ship.SetPosition(position);
  player->SyncPosition(position);
  if (unitTest) {
    ship.SetRotation(glm::quat(1, 0, 0, 0));
  } else {
    // Turns the ship towards the world origin, which needs the new position to be set already.
    ship.LookAt(Vector3(0.0f));
  }
  const auto config = ConfigProvider::GetGameConfig();
  const float offset =
      Random::Shared().Range(config->RespawnParameters->MinYRot, config->RespawnParameters->MaxYRot);
  const Vector3 euler = ship.EulerAngles();
  // Only the model gets the random yaw here; in normal steering, the scene object takes it over
  // with the next UpdateTime.
  player->SyncRotation(Vector3(euler.x, euler.y + offset, euler.z));
  player->Equip(static_cast<WeaponType>(ConfigProvider::GetUserConfig()->SelectedWeaponIndex));

  Ref<View> local = Registry::LocalPlayer();
  auto* localView = dynamic_cast<PlayerView*>(local.Get());
  // Comparing the models tells whether this view is the local player's; other ships leave the main
  // camera alone.
  if (localView && localView->player == player) {
    if (Ref<SceneObject> camera = Registry::MainCamera()) {
      Log().d("Changed player camera to main player ");
      CameraUtils::AddCameraToPlayer(camera.Get(), ship, true);
    }
  }

  const std::shared_ptr<SpawnClass> spawn = config->SpawnConfig;
  const auto& getSpawnEffect = ShipViewHooks::Get().getSpawnEffect;
  // Without an effect to wait for, the respawn is completed at once.
  if (!getSpawnEffect) {
    EndSpawnEffect({});
    return;
  }
  Ref<PlayerView> self(this);
  const std::string asset = spawn->Spawn;
  const float wait = spawn->SpwanWait;
  getSpawnEffect(asset, player->Position(), *spawn,
                 [self, unitTest, asset, wait](const Ref<SceneObject>& effect) {
                   if (!self) return;
                   // Tests skip the timed wait, so the respawn is complete when this callback
                   // returns.
                   if (unitTest) {
                     self->EndSpawnEffect(effect);
                     if (effect) AssetLoader::ReturnToPool(effect, kEffectsBundle, asset);
                     return;
                   }
                   self->StartTask(SpawnWait(wait, self, effect, asset));
                 });
}

// The arguments are taken by value so that they outlive the caller while the task sleeps. The view
// may be gone after the wait and is checked before use.
Task PlayerView::SpawnWait(float seconds, Ref<PlayerView> view, Ref<SceneObject> effect, std::string asset) {
  co_await Seconds(seconds);
  if (!view) co_return;
  view->EndSpawnEffect(effect);
  if (effect) AssetLoader::ReturnToPool(effect, kEffectsBundle, asset);
}

// The second half of Respawn. The model's own Respawn is called here and not earlier, so it
// coincides with the ship becoming visible.
void PlayerView::EndSpawnEffect(const Ref<SceneObject>& effect) {
  if (effect) effect->SetParent(nullptr, true);
  player->Respawn();
  SetVisible(true);
}

// Switches what is drawn and hit but leaves the ship object itself active. Renderers are switched
// in the whole tree, capsule colliders just on the ship object.
void PlayerView::SetVisible(bool visible) {
  SceneObject& ship = Object();
  ship.ForEachInTree(
      [&](SceneObject& object) {
        for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) renderer->SetEnabled(visible);
      },
      false);
  if (afterBurner) afterBurner->SetActive(visible);
  for (CapsuleCollider* collider : ship.GetComponents<CapsuleCollider>()) collider->SetEnabled(visible);
}

Vector3 PlayerView::GetNextShotSpawnPoint() {
  if (shotSpawnPoints.empty()) throw std::logic_error("Current player model has zero spawn points");
  // The points take turns: with two of them, shots leave from the first, the second and the first
  // again. Testing before use also covers an index left over from a model with more points.
  if (lastShotSpawnPointIndex >= shotSpawnPoints.size()) lastShotSpawnPointIndex = 0;
  const Ref<SceneObject>& point = shotSpawnPoints[lastShotSpawnPointIndex++];
  return point ? point->Position() : Object().Position();
}

void PlayerView::ChangeCameraToAlivePlayer(SceneObject& camera) {
  Log().d("Change Camera to alive player");
  // Takes the first ship in the registry that is not destroyed; if there is none, the camera stays
  // as it is. Listeners hear of the new ship before the camera moves.
  for (const auto& [object, view] : Registry::Players()) {
    auto* ship = dynamic_cast<PlayerView*>(view.Get());
    if (!ship || !ship->player || ship->player->Destroyed() || !object) continue;
    if (!ChangePlayerControlBoard.Empty()) ChangePlayerControlBoard.Raise(ship->player);
    CameraUtils::AddCameraToPlayer(&camera, *object, false);
    return;
  }
}

// A projectile gets a new object per shot, while beams and particles keep one running object and
// move its hit point until it has ended.
void PlayerView::OnShoot(const std::shared_ptr<Shot>& shot) {
  const auto& weapon = player->Weapon();
  if (!weapon || !weapon->Config()) return;
  switch (weapon->Config()->Type) {
    case WeaponTypeClass::Projectile:
      TakeShotObject(shot, false);
      break;
    case WeaponTypeClass::Beam:
    case WeaponTypeClass::Particles: {
      const auto& ended = ShipViewHooks::Get().shotEnded;
      // Without a shotEnded hook, a remembered instance counts as still running.
      if (!shotInstance || (ended && ended(*shotInstance, Object()))) {
        TakeShotObject(shot, true);
      } else if (shot->HitPoint()) {
        if (const auto& update = ShipViewHooks::Get().updateHitPoint)
          update(*shotInstance, GetNextShotSpawnPoint(), *shot->HitPoint());
      }
      break;
    }
  }
}

void PlayerView::TakeShotObject(const std::shared_ptr<Shot>& shot, bool looping) {
  const auto& hooks = ShipViewHooks::Get();
  if (!hooks.takeShot) return;
  Ref<PlayerView> self(this);
  hooks.takeShot([self, shot, looping](const Ref<SceneObject>& shotObject) {
    if (!shotObject) return;
    // If the ship is gone by the time the object arrives, the shot is still set up, with an empty
    // shooter.
    Ref<SceneObject> shooter;
    if (self) {
      shooter = Ref<SceneObject>(&self->Object());
      if (looping) self->shotInstance = shotObject;
    }
    if (const auto& init = ShipViewHooks::Get().initShot) init(*shotObject, shooter, shot);
  });
}

void PlayerView::OnWasShoot(float health) {
  // The cast drops the fraction, so a health of 0.6 becomes 0 and clears the smoke as death does.
  if (smokeHelper) smokeHelper->UpdateSmoke(*this, static_cast<int>(health));
}

void PlayerView::OnChangeCamera() {
  // The camera moves on only if it was following this ship and the ship is destroyed.
  if (!player->IsCameraFollowing() || !player->Destroyed()) return;
  Log().d("Current player is cameraFollowing and was destroyed, will change camera");
  if (Ref<SceneObject> camera = Registry::MainCamera()) {
    ChangeCameraToAlivePlayer(*camera);
  } else {
    Log().w("There is no main Camera");
  }
}

}  // namespace nimbrel
