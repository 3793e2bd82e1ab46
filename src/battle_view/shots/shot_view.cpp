/*
 * Shows a fired shot with pooled pieces: Init asks for those its weapon type needs, and a handler
 * places each one when it arrives. StepAll moves the live views along in game time. A projectile
 * flies to its hit point or straight ahead, while a beam or particle stream lasts until the
 * trigger, the charge or the ship gives out. SelfDestroy hands the pieces and then the carrier
 * back to their pools, so one view serves many shots in turn. The counter raised by Init keeps a
 * late piece from joining the wrong shot.
 */
#include "battle_view/shots/shot_view.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "assets/asset_loader.h"
#include "assets/effect_factories.h"
#include "battle/player.h"
#include "battle/shot.h"
#include "battle/weapon.h"
#include "foundation/config/game_config.h"
#include "foundation/config/session_config.h"
#include "platform/components/audio_source_component.h"
#include "platform/components/light_component.h"
#include "platform/components/line_renderer.h"
#include "platform/components/particle_system_component.h"
#include "platform/core/random.h"
#include "platform/scene/game_time.h"

namespace nimbrel {
namespace {

// In seconds: a muzzle flash lasts a random time in this range, counted from the view's first step
// and not from the flash's arrival.
constexpr float kMuzzleShortest = 0.1f;
constexpr float kMuzzleLongest = 0.2f;
constexpr float kLongestBeamOffset = 6.0f;
// The fade closes a share of the remaining gap each frame, so a target of zero would be approached
// but hardly reached. A target below zero lets the intensity cross it and end the wait: from 1.0,
// a frame of 0.1 s gives 1 + (-0.1 - 1) * 0.1 = 0.89.
constexpr float kLightFadeTarget = -0.1f;

// These endings follow the weapon's name, so a weapon called "Laser" asks for
// "LaserMuzzle.prefab". WarmShotsPool spells out the same endings itself; change both together, or
// the warmed pools stop serving these requests.
const std::string kProjectile = "Projectile.prefab";
const std::string kMuzzle = "Muzzle.prefab";
const std::string kImpact = "Impact.prefab";
const std::string kLooping = ".prefab";
const std::string kShotSound = "Shot.wav";
const std::string kOpenSound = "Open.wav";
const std::string kLoopSound = "Loop.wav";
const std::string kCloseSound = "Close.wav";

/// The live views in the order they began, and a count of the times the list was replaced, so that a
/// step that outlives a replacement stops.
struct UpdateList {
  std::vector<Ref<ShotView>> views;
  uint64_t replaced = 0;
};

UpdateList& Live() {
  static UpdateList list;
  return list;
}

// Sweeps out references whose view is gone as well, so the destructor's call works whether or not
// its own entry has already gone empty.
void Remove(ShotView* view) {
  auto& views = Live().views;
  views.erase(std::remove_if(views.begin(), views.end(),
                             [view](const Ref<ShotView>& entry) { return !entry || entry.Get() == view; }),
              views.end());
}

const char* Flag(bool value) {
  return value ? "True" : "False";
}

float Between(float a, float b) {
  return Random::Shared().Range(a, b);
}

// A zero vector gives no direction to look in, for example when the hit point lies exactly on the
// piece; the piece then keeps its rotation.
void Face(SceneObject& piece, glm::vec3 forward) {
  if (glm::length2(forward) == 0.0f) return;
  piece.LookAt(piece.Position() + forward);
}

}  // namespace

ShotView::~ShotView() {
  Remove(this);
}

// Without a ship the carrier itself stands in, so the handlers can read a position and a forward
// direction without a check. Code that parents a piece to the ship tests the field instead.
SceneObject& ShotView::ShootingPlayer() const {
  if (shootingPlayer) return *shootingPlayer;
  return Object();
}

// Call this before Init, because the handlers read the ship as pieces arrive. Neither Init nor
// SelfDestroy clears it, so a reused carrier keeps its last ship until the next call.
void ShotView::SetShootingPlayer(SceneObject* ship) {
  shootingPlayer = Ref<SceneObject>(ship);
}

void ShotView::StepAll(float time) {
  // Steps run over a copy, since a view that ends during its step removes itself from the live
  // list and would upset the loop. A view added meanwhile waits for the next round.
  const std::vector<Ref<ShotView>> views = Live().views;
  const uint64_t replaced = Live().replaced;
  for (const Ref<ShotView>& view : views) {
    if (Live().replaced != replaced) return;
    const auto& now = Live().views;
    // An earlier view's step may have ended this one, so membership is checked again just before
    // the call.
    if (!view || std::find(now.begin(), now.end(), view) == now.end()) continue;
    view->UpdateTime(time);
  }
}

// Only the list is emptied: the views keep their pieces and are no longer stepped unless Init
// lists them again. The raised count stops a StepAll that is still under way.
void ShotView::ResetUpdateList() {
  Live().views.clear();
  ++Live().replaced;
}

size_t ShotView::LiveCount() {
  return Live().views.size();
}

void ShotView::Init(std::shared_ptr<nimbrel::Model> model) {
  auto fired = std::dynamic_pointer_cast<Shot>(model);
  // Thrown before anything changes, so a null or foreign model leaves the view and the list as
  // they were.
  if (!fired) throw std::invalid_argument("A shot view shows a shot");
  // Removing first keeps a reused view from being listed twice, which would step it twice a round;
  // it rejoins at the end.
  Remove(this);
  Live().views.emplace_back(this);
  View::Init(model);
  shot = std::move(fired);
  // Marks requests of the previous shot as outdated. This, the shot and its name must be set
  // before the pieces are requested, since the handlers rely on them.
  ++use;
  shotName = std::string(WeaponTypeName(shot->Config()->Name));
  // -1 means "not set yet" for these times; the steps fill them in from game time.
  spawnHitTime = lastUpdateTime = destroyTime = -1;
  muzzleDestroyTime = animateUVTime = initialBeamOffset = 0;
  shotEnded = false;
  endingBegun = false;
  switch (shot->Config()->Type) {
    case WeaponTypeClass::Projectile:
      StartProjectile();
      break;
    case WeaponTypeClass::Beam:
      StartBeam();
      break;
    case WeaponTypeClass::Particles:
      StartParticles();
      break;
  }
}

void ShotView::Request(const char* bundle, const std::string& asset, Arrived arrived, bool sound) {
  const Ref<ShotView> self(this);
  // The count at the time of asking is kept with the request. If the view asked as use 4 and now
  // runs use 5, the piece goes back to its pool, even though the view is live again; shotEnded
  // covers the gap between two uses.
  const uint64_t askedFor = use;
  const std::string bundleName = bundle;
  auto receive = [self, askedFor, arrived, bundleName, asset](const Ref<SceneObject>& piece) {
    if (!piece) return;
    if (!self || self->use != askedFor || self->shotEnded) {
      // The shot this piece was meant for is over; the piece still belongs to its pool.
      AssetLoader::ReturnToPool(piece, bundleName, asset);
      return;
    }
    (self.Get()->*arrived)(piece);
  };
  if (sound) {
    AssetLoader::CreatePooledAudioEffect(bundle, asset, receive);
  } else {
    AssetLoader::GetPooled(bundle, asset, 0, receive);
  }
}

void ShotView::StartProjectile() {
  Request(AssetLoader::kShotsBundle, shotName + kProjectile, &ShotView::ProjectileArrived, false);
  Request(AssetLoader::kShotsBundle, shotName + kMuzzle, &ShotView::MuzzleArrived, false);
  Request(AssetLoader::kShotsSoundsBundle, shotName + kShotSound, &ShotView::ShotSoundArrived, true);
}

// Multiplying on the right turns the piece about its own z axis, in degrees drawn from the range.
// It comes after Face so that the roll adds to the aim.
void ShotView::Roll(SceneObject& piece, float min, float max) {
  const float angle = glm::radians(Between(min, max));
  piece.SetRotation(piece.Rotation() * glm::angleAxis(angle, glm::vec3(0, 0, 1)));
}

void ShotView::ProjectileArrived(const Ref<SceneObject>& piece) {
  shotProjectile = piece;
  const ShotClass& config = *shot->Config();
  piece->SetPosition(shot->Position());
  piece->SetParent(&Object(), true);
  if (shot->HitPoint()) {
    Face(*piece, *shot->HitPoint() - piece->Position());
  } else {
    Face(*piece, ShootingPlayer().Forward());
  }
  piece->SetLocalScale(glm::vec3(Between(config.ShotScaleMin, config.ShotScaleMax)));
  Roll(*piece, config.ShotRotationMin, config.ShotRotationMax);
}

void ShotView::MuzzleArrived(const Ref<SceneObject>& piece) {
  shotMuzzle = piece;
  const ShotClass& config = *shot->Config();
  // The flash rides along with the ship, whereas the projectile hangs on the carrier and is moved
  // by the view.
  if (shootingPlayer) piece->SetParent(shootingPlayer.Get(), true);
  piece->SetPosition(shot->Position());
  Face(*piece, ShootingPlayer().Forward());
  piece->SetLocalScale(glm::vec3(Between(config.MuzzleScaleMin, config.MuzzleScaleMax)));
  Roll(*piece, config.MuzzleRotationMin, config.MuzzleRotationMax);
}

void ShotView::ShotSoundArrived(const Ref<SceneObject>& piece) {
  shotSound = piece;
  const ShotClass& config = *shot->Config();
  piece->SetParent(&Object(), true);
  piece->SetPosition(ShootingPlayer().Position());
  if (auto* source = piece->GetComponent<AudioSourceComponent>()) {
    source->SetPitch(Between(config.PitchMin, config.PitchMax));
    const float volume = ConfigProvider::GetUserConfig()->SettingSFXVolume;
    // The player's setting scales the random draw: a setting of 0.5 and a draw of 0.8 play at 0.4.
    source->SetVolume(volume * Between(config.VolumeMin, config.VolumeMax));
    source->SetMinDistance(config.DistanceShotAudioMin);
    source->SetLoop(false);
    source->Play();
  }
}

void ShotView::ImpactArrived(const Ref<SceneObject>& piece) {
  shotImpact = piece;
  if (shot->HitPoint()) piece->SetPosition(*shot->HitPoint());
  piece->SetParent(&Object(), true);
}

void ShotView::SpawnHit() {
  Request(AssetLoader::kShotsBundle, shotName + kImpact, &ShotView::ImpactArrived, false);
}

void ShotView::StartBeam() {
  // A random start for the texture, so that beams of one weapon do not scroll in step.
  initialBeamOffset = Between(0.0f, kLongestBeamOffset);
  Request(AssetLoader::kShotsBundle, shotName + kLooping, &ShotView::BeamArrived, false);
}

void ShotView::BeamArrived(const Ref<SceneObject>& piece) {
  loopingWeapon = piece;
  if (shootingPlayer) {
    piece->SetParent(shootingPlayer.Get(), true);
    piece->SetLocalPosition(glm::vec3(0));
  }
  // Either child may be absent; the reference then stays empty and UpdateHitPoint passes over it.
  beamMuzzle = Ref<SceneObject>(piece->FindChild("Muzzle"));
  beamFlare = Ref<SceneObject>(piece->FindChild("Flare"));
  lineRenderer = Ref<LineRenderer>(piece->GetComponent<LineRenderer>());
  // UpdateHitPoint does nothing until loopingWeapon is set, so ends reported earlier were dropped;
  // the shot's own points place the beam now.
  if (shot->HitPoint()) UpdateHitPoint(shot->Position(), *shot->HitPoint());
  StartLoopingSound();
}

void ShotView::StartParticles() {
  Request(AssetLoader::kShotsBundle, shotName + kLooping, &ShotView::ParticlesArrived, false);
}

void ShotView::ParticlesArrived(const Ref<SceneObject>& piece) {
  loopingWeapon = piece;
  particlesPrimary = Ref<ParticleSystemComponent>(piece->GetComponent<ParticleSystemComponent>());
  SceneObject* light = piece->FindChild("Light");
  particlesLight = Ref<LightComponent>(light ? light->GetComponent<LightComponent>() : nullptr);
  SceneObject* secondary = piece->FindChild("Secondary");
  particlesSecondary =
      Ref<ParticleSystemComponent>(secondary ? secondary->GetComponent<ParticleSystemComponent>() : nullptr);
  piece->SetPositionAndRotation(shot->Position(), ShootingPlayer().Rotation());
  piece->SetParent(&Object(), true);
  StartLoopingSound();
}

// Called from the arrival handlers, so the sounds are not asked for before the weapon's object is
// there.
void ShotView::StartLoopingSound() {
  Request(AssetLoader::kShotsSoundsBundle, shotName + kOpenSound, &ShotView::OpenSoundArrived, true);
  Request(AssetLoader::kShotsSoundsBundle, shotName + kLoopSound, &ShotView::LoopSoundArrived, true);
}

void ShotView::OpenSoundArrived(const Ref<SceneObject>& piece) {
  loopingSoundOpen = piece;
  piece->SetParent(&Object(), true);
  piece->SetPosition(ShootingPlayer().Position());
  if (auto* source = piece->GetComponent<AudioSourceComponent>()) {
    source->SetMinDistance(shot->Config()->DistanceShotAudioMin);
    source->SetLoop(false);
    source->Play();
  }
}

void ShotView::LoopSoundArrived(const Ref<SceneObject>& piece) {
  loopingSoundLoop = piece;
  piece->SetPosition(ShootingPlayer().Position());
  piece->SetParent(&Object(), true);
  if (auto* source = piece->GetComponent<AudioSourceComponent>()) {
    source->SetLoop(true);
    source->Play();
  }
}

void ShotView::CloseSoundArrived(const Ref<SceneObject>& piece) {
  loopingSoundClose = piece;
  piece->SetParent(&Object(), true);
  piece->SetPosition(ShootingPlayer().Position());
  if (auto* source = piece->GetComponent<AudioSourceComponent>()) {
    source->SetLoop(false);
    // The parent must be set by now: PlayAudioSource stays silent if the source has no active
    // parent.
    PlayAudioSource(*source);
  }
}

// The hit point matters only to a beam. A particle stream is placed at the start point and takes
// the ship's rotation, so it streams where the ship faces.
void ShotView::UpdateHitPoint(Vector3 startpoint, Vector3 hitpoint) {
  if (shotEnded || !shot || !loopingWeapon) return;
  if (shot->Config()->Type == WeaponTypeClass::Beam) {
    if (lineRenderer) {
      const glm::vec3 points[] = {startpoint, hitpoint};
      lineRenderer->SetPositions(points);
    }
    if (beamMuzzle) beamMuzzle->SetPosition(startpoint);
    if (beamFlare) beamFlare->SetPosition(hitpoint);
  } else {
    loopingWeapon->SetPositionAndRotation(startpoint, ShootingPlayer().Rotation());
  }
}

void ShotView::UpdateTime(float time) {
  if (!shot) return;
  if (shot->Config()->Type != WeaponTypeClass::Projectile) {
    UpdateLoopingWeapon(time);
  } else {
    UpdateTimeProjectile(time);
  }
}

void ShotView::UpdateTimeProjectile(float time) {
  if (shotEnded) return;
  const ShotClass& config = *shot->Config();
  const std::optional<Vector3>& hitPoint = shot->HitPoint();
  // The first step starts the clocks. As lastUpdateTime then equals time, the projectile covers no
  // distance in this step. LifeTime also runs from here, not from the impact: with a LifeTime of 3
  // s and a hit after 1 s, the impact has at most 2 s to show.
  if (lastUpdateTime == -1) {
    lastUpdateTime = time;
    destroyTime = time + config.LifeTime;
    muzzleDestroyTime = time + Between(kMuzzleShortest, kMuzzleLongest);
  }
  // Flight time is distance over speed: 200 units at a speed of 400 make 0.5 s. The impact is left
  // to a later step, as the branches exclude each other.
  if (spawnHitTime == -1 && hitPoint) {
    // Measured from the ship, not the muzzle: the projectile may vanish just short of the point.
    spawnHitTime = time + glm::distance(ShootingPlayer().Position(), *hitPoint) / config.Speed;
  } else if (time > spawnHitTime && !shotImpact && hitPoint) {
    if (shotProjectile) Return(shotProjectile, AssetLoader::kShotsBundle, shotName + kProjectile, false);
    SpawnHit();
  }
  if (shotProjectile) {
    const float step = (time - lastUpdateTime) * config.Speed;
    const glm::vec3 at = shotProjectile->Position();
    if (hitPoint) {
      const glm::vec3 toGo = *hitPoint - at;
      const float left = glm::length(toGo);
      // Stops on the point instead of passing it: with 3 units left and a step of 5 it lands
      // exactly there. The test for zero also keeps the division below from dividing by zero.
      shotProjectile->SetPosition(left <= step || left == 0.0f ? *hitPoint : at + toGo / left * step);
    } else {
      shotProjectile->SetPosition(at + shotProjectile->Forward() * step);
    }
  }
  lastUpdateTime = time;
  if (time > muzzleDestroyTime && shotMuzzle)
    Return(shotMuzzle, AssetLoader::kShotsBundle, shotName + kMuzzle, false);
  // Stays last, because SelfDestroy lets go of the shot that config and hitPoint refer to.
  if (time > destroyTime) SelfDestroy();
}

void ShotView::UpdateLoopingWeapon(float time) {
  const ShotClass& config = *shot->Config();
  // The end is started once per shot; after that, the trigger, charge and ship are no longer
  // looked at.
  if (!endingBegun) {
    const std::shared_ptr<Player>& player = shot->ShootingPlayer();
    const std::shared_ptr<Weapon>& weapon = player->Weapon();
    const std::shared_ptr<IPlayerController> controller = player->PlayerController();
    const bool spent = !weapon || weapon->GetFireCapacity(time) <= 0;
    const bool released = !controller || !controller->GetButton1();
    // A dead ship's pilot no longer lets go of the trigger, and hiding the wreck leaves the beam's
    // line drawn: the burst ends with the ship, as though fire were released.
    const bool shipDestroyed = player->Destroyed();
    if (spent || released || shipDestroyed) {
      // A held weapon has no time limit while it fires. LifeTime counts from the end of the burst
      // and caps how long the fading may take.
      destroyTime = time + config.LifeTime;
      endingBegun = true;
      StartTask(EndLoopingWeapon());
      // The task may already have ended the view and released the shot, so nothing below may run
      // in this step.
      return;
    }
  }
  if (destroyTime != -1 && time > destroyTime) {
    SelfDestroy();
    return;
  }
  if (lineRenderer) {
    animateUVTime += GameTime::Delta();
    if (animateUVTime > 1) animateUVTime = 0;
    // The offset slides with the time since the last restart: with a BeamUV of 2, a time of 0.25
    // and a start of 3 it is 3.5.
    lineRenderer->textureOffset = {animateUVTime * config.BeamUV + initialBeamOffset, 0.0f};
  }
}

// Ends a beam at once, but lets a particle stream fade over several frames before the view is
// given back. A stream without a light has nothing to wait for and ends straight away.
Task ShotView::EndLoopingWeapon() {
  if (loopingSoundOpen)
    Return(loopingSoundOpen, AssetLoader::kShotsSoundsBundle, shotName + kOpenSound, true);
  if (loopingSoundLoop)
    Return(loopingSoundLoop, AssetLoader::kShotsSoundsBundle, shotName + kLoopSound, true);
  if (!loopingSoundClose) {
    Request(AssetLoader::kShotsSoundsBundle, shotName + kCloseSound, &ShotView::CloseSoundArrived, true);
  }
  if (!shot) co_return;
  if (shot->Config()->Type == WeaponTypeClass::Beam) {
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    SelfDestroy();
    co_return;
  }
  if (particlesPrimary) particlesPrimary->Stop(true);
  if (particlesSecondary) particlesSecondary->Stop(true);
  // The particles already in the air run out while the light fades.
  while (particlesLight && particlesLight->intensity > 0) {
    // Limited to 1 so that a frame longer than a second lands on the target and does not shoot
    // past it.
    const float factor = std::clamp(GameTime::Delta(), 0.0f, 1.0f);
    particlesLight->intensity += (kLightFadeTarget - particlesLight->intensity) * factor;
    co_await NextFrame{};
  }
  SelfDestroy();
}

// Plays only if the source is active and hangs on an active parent; otherwise it logs both states
// and leaves the sound out.
void ShotView::PlayAudioSource(AudioSourceComponent& audioSource) {
  audioSource.SetEnabled(true);
  const SceneObject* parent = audioSource.Object().Parent();
  const bool parentActive = parent && parent->IsActiveInHierarchy();
  if (audioSource.IsActiveAndEnabled() && parentActive) {
    audioSource.Play();
    return;
  }
  Log.w("AudioSource.isActiveAndEnabled : ", Flag(audioSource.IsActiveAndEnabled()),
        " AudioSource Parent.enabled : ", Flag(parentActive));
}

// Asset and bundle must be those the piece was requested with, since they name its pool. The
// reference is emptied afterwards, so a second call for the same field does nothing and
// SelfDestroy can go through all the fields, whatever the weapon type.
void ShotView::Return(Piece& piece, const char* bundle, const std::string& asset, bool stopSound) {
  if (!piece) {
    piece.Reset();
    return;
  }
  if (stopSound) {
    if (auto* source = piece->GetComponent<AudioSourceComponent>()) source->Stop();
  }
  AssetLoader::ReturnToPool(piece, bundle, asset);
  piece.Reset();
}

void ShotView::SelfDestroy() {
  Remove(this);
  Return(shotMuzzle, AssetLoader::kShotsBundle, shotName + kMuzzle, false);
  Return(shotProjectile, AssetLoader::kShotsBundle, shotName + kProjectile, false);
  Return(shotSound, AssetLoader::kShotsSoundsBundle, shotName + kShotSound, false);
  Return(shotImpact, AssetLoader::kShotsBundle, shotName + kImpact, false);
  Return(loopingWeapon, AssetLoader::kShotsBundle, shotName + kLooping, false);
  Return(loopingSoundOpen, AssetLoader::kShotsSoundsBundle, shotName + kOpenSound, true);
  Return(loopingSoundLoop, AssetLoader::kShotsSoundsBundle, shotName + kLoopSound, true);
  Return(loopingSoundClose, AssetLoader::kShotsSoundsBundle, shotName + kCloseSound, true);
  // These point into pieces that now belong to the pools; if kept, they would let this view alter
  // another shot's effect.
  lineRenderer.Reset();
  beamMuzzle.Reset();
  beamFlare.Reset();
  particlesLight.Reset();
  particlesPrimary.Reset();
  particlesSecondary.Reset();
  // From here until the next Init, Request sends arriving pieces straight back to their pools.
  shotEnded = true;
  shot.reset();
  // The carrier goes last, once its pieces are off it and its state is cleared, because the pool
  // may hand it out again. It comes from no bundle, so none is named.
  AssetLoader::ReturnToPool(Ref<SceneObject>(&Object()), kPool, std::nullopt);
}

}  // namespace nimbrel
