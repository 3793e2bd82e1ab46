#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle_view/ship/jitter_effect.h"
#include "battle_view/ship/player_smoke_helper.h"
#include "foundation/log/logger.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/view.h"
#include "platform/components/camera_component.h"
#include "platform/core/event.h"
#include "platform/scene/ref.h"

namespace nimbrel {

class Player;
class ReplayInputController;
class Shot;
class Texture;

/// The scene side of one ship in a battle. Each frame it flies the ship from its controller (the
/// local input or an AI pilot): it turns by the steering input, rolls with the turn, moves forward
/// at the speed boost's speed inside the arena's box, and fills the ship's one control record for
/// whoever listens. It places, arms and revives the ship at a respawn behind a pooled spawn effect,
/// makes the scene objects of its shots and hands out its muzzle points in turn, smokes as it takes
/// damage, hides when destroyed, and moves the battle camera on to a living ship when the one it
/// follows has died. It decides nothing of the combat: the model settles shots, hits and deaths.
/// The AI ship view derives from it. Main thread only.
class PlayerView : public View {
 public:
  /// A ship's muzzle points are its children "Spawn1", "Spawn2", ... up to this many.
  static constexpr int kMaxShotSpawnPoints = 9;

  /// Whether the view is a ship view of the local player's ship, as the registry asks.
  static bool IsLocalPlayer(View& view);

  void Init(std::shared_ptr<nimbrel::Model> model) override;
  /// One flight step at game time `time`.
  void UpdateTime(float time) override;

  void Respawn(Vector3 position, bool unitTest);
  void SetStationary(bool stationary) { isStationary = stationary; }
  bool IsStationary() const { return isStationary; }
  /// The next muzzle point's world position, round-robin over every caller.
  Vector3 GetNextShotSpawnPoint();
  void ChangeCameraToAlivePlayer(SceneObject& camera);

  CameraComponent* PlayerCamera() const { return playerCamera.Get(); }
  SceneObject* SmokeContainer() const { return smokeContainer.Get(); }
  const std::shared_ptr<Texture>& Avatar() const { return avatar; }
  void SetAvatar(std::shared_ptr<Texture> value) { avatar = std::move(value); }
  nimbrel::SmokeLevel GetSmokeLevel() const { return smokeLevel; }
  void SetSmokeLevel(nimbrel::SmokeLevel value) { smokeLevel = value; }
  Ref<SceneObject> GetSmoke() const { return smoke; }
  void SetSmoke(Ref<SceneObject> value) { smoke = std::move(value); }
  const std::vector<Ref<SceneObject>>& ShotSpawnPoints() const { return shotSpawnPoints; }

  std::shared_ptr<Player> player;
  /// The pilot's name shaped for drawing, as the team rows show it.
  std::string ArabicFixedName;
  bool isStationary = false;
  /// Raised after every flight step with the ship's one control record: a listener that keeps it
  /// must copy it.
  Event<const ReqBattlePlayerControl&> RecordControlInput;
  /// Raised when the battle camera moves on to another ship.
  Event<std::shared_ptr<Player>> ChangePlayerControlBoard;

  NIMBREL_COMPONENT(PlayerView, View)

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;
  static Logger& Log();

 private:
  /// A ship of a replayed battle takes its recorded place and heading instead of flying.
  void ReplayStep(const ReplayInputController& replay);
  void ForgetEndedBeam();
  void SetVisible(bool visible);
  void EndSpawnEffect(const Ref<SceneObject>& effect);
  void OnShoot(const std::shared_ptr<Shot>& shot);
  void TakeShotObject(const std::shared_ptr<Shot>& shot, bool looping);
  void OnWasShoot(float health);
  void OnChangeCamera();
  void Unbind();
  static Task SpawnWait(float seconds, Ref<PlayerView> view, Ref<SceneObject> effect, std::string asset);

  Ref<CameraComponent> playerCamera;
  Ref<SceneObject> smokeContainer;
  std::shared_ptr<Texture> avatar;
  nimbrel::SmokeLevel smokeLevel = nimbrel::SmokeLevel::None;
  Ref<SceneObject> smoke;
  Ref<SceneObject> afterBurner;
  JitterEffect jitterEffect;
  std::unique_ptr<PlayerSmokeHelper> smokeHelper;
  Ref<SceneObject> shotInstance;
  std::vector<Ref<SceneObject>> shotSpawnPoints;
  size_t lastShotSpawnPointIndex = 0;
  ReqBattlePlayerControl reqBattlePlayerControl;
  float lastUpdateTime = -1;
  std::vector<Subscription> bindings;
  ListenerId shootListener = 0;
};

}  // namespace nimbrel
