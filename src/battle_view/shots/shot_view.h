#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/log/logger.h"
#include "foundation/math/vector.h"
#include "foundation/scene/view.h"
#include "platform/scene/reflection.h"
#include "platform/scene/task.h"

namespace nimbrel {

class AudioSourceComponent;
class LightComponent;
class LineRenderer;
class ParticleSystemComponent;
class Shot;

/// Draws and sounds one fired shot. Hits are settled when the shot is fired; the view only shows the
/// result from the shot's stats and its hit point. A projectile flies from the muzzle to its hit point
/// with a muzzle flash, a fire sound and an impact; a beam or particle weapon keeps one view for a
/// whole burst, which the ship view moves to each new muzzle and hit point, with opening, looping and
/// closing sounds; the burst ends when fire is released, the capacity is spent or the ship dies. Every piece
/// comes from a pool warmed at battle start and goes back to it, and the view's own object goes back to the
/// pool "shot" when it ends. The engine does not step these views: each live one is in `updateList`, which
/// the session steps once a frame. Main thread only.
class ShotView : public View {
 public:
  /// The pool of the views' own objects.
  static constexpr const char* kPool = "shot";

  ~ShotView() override;

  void Init(std::shared_ptr<nimbrel::Model> model) override;
  void UpdateTime(float time) override;
  /// Moves a running beam or particle stream to the newest muzzle point and hit point of its burst.
  void UpdateHitPoint(Vector3 startpoint, Vector3 hitpoint);

  /// The firing ship's object, or the view's own while it has none.
  SceneObject& ShootingPlayer() const;
  void SetShootingPlayer(SceneObject* ship);
  bool ShotEnded() const { return shotEnded; }

  /// Steps every live view once with the frame's time.
  static void StepAll(float time);
  /// Forgets every live view, as the pools do when they are cleared; none is stepped again.
  static void ResetUpdateList();
  static size_t LiveCount();

  NIMBREL_COMPONENT(ShotView, View)

 protected:
  void SelfDestroy() override;

 private:
  using Piece = Ref<SceneObject>;
  /// Receives a piece for this view; a piece that arrives after the view moved on goes back at once.
  using Arrived = void (ShotView::*)(const Ref<SceneObject>& piece);

  void StartProjectile();
  void StartBeam();
  void StartParticles();
  void StartLoopingSound();
  void Request(const char* bundle, const std::string& asset, Arrived arrived, bool sound);

  void ProjectileArrived(const Ref<SceneObject>& piece);
  void MuzzleArrived(const Ref<SceneObject>& piece);
  void ShotSoundArrived(const Ref<SceneObject>& piece);
  void ImpactArrived(const Ref<SceneObject>& piece);
  void BeamArrived(const Ref<SceneObject>& piece);
  void ParticlesArrived(const Ref<SceneObject>& piece);
  void OpenSoundArrived(const Ref<SceneObject>& piece);
  void LoopSoundArrived(const Ref<SceneObject>& piece);
  void CloseSoundArrived(const Ref<SceneObject>& piece);

  void UpdateTimeProjectile(float time);
  void UpdateLoopingWeapon(float time);
  void SpawnHit();
  Task EndLoopingWeapon();
  void PlayAudioSource(AudioSourceComponent& audioSource);
  /// Puts a held piece back under its own bundle and asset and forgets it.
  void Return(Piece& piece, const char* bundle, const std::string& asset, bool stopSound);
  /// A rotation that rolls a piece about its own forward axis by a random angle between the bounds.
  static void Roll(SceneObject& piece, float min, float max);

  Logger Log{"ShotView"};
  std::shared_ptr<Shot> shot;
  Ref<SceneObject> shootingPlayer;
  std::string shotName;
  float spawnHitTime = -1;
  float lastUpdateTime = -1;
  float destroyTime = -1;
  float muzzleDestroyTime = -1;
  float animateUVTime = 0;
  float initialBeamOffset = 0;
  Piece shotSound;
  Piece shotMuzzle;
  Piece shotProjectile;
  Piece shotImpact;
  Piece loopingWeapon;
  Ref<SceneObject> beamMuzzle;
  Ref<SceneObject> beamFlare;
  Ref<LineRenderer> lineRenderer;
  Ref<LightComponent> particlesLight;
  Ref<ParticleSystemComponent> particlesPrimary;
  Ref<ParticleSystemComponent> particlesSecondary;
  Piece loopingSoundOpen;
  Piece loopingSoundLoop;
  Piece loopingSoundClose;
  bool shotEnded = false;
  bool endingBegun = false;
  /// Counts the view's uses, so that a piece that arrives for an earlier shot is not taken.
  uint64_t use = 0;
};

}  // namespace nimbrel
