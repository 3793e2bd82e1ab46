#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle_view/hud/hud_hooks.h"
#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "foundation/scene/view.h"

namespace nimbrel {

class BattleScoreAnimator;
class Button;
class CameraComponent;
class CanvasGroup;
class ParticleSystemComponent;
class Player;
class PlayerControlBoard;
class RectTransform;
class Slider;
class UiImage;

/// The active half of the battle's heads-up display, bound to the local ship. Each frame it fires
/// while the fire button is held, along a ray through the cross-hair; picks and keeps a locked enemy
/// near the screen centre, moves the cross-hair onto it, fills the aiming ring and zooms in on it;
/// shows fire capacity, boost charge, the speed slider and readout; fades the arrow that points at
/// the last ship to hit the local ship; recolours the beacon icons after each change of the battle;
/// and, when so configured, moves the camera from ship to ship. It also runs the spectator buttons,
/// the score button and the teardown of the whole HUD. Main thread only.
class PlayerControlBoardView : public View {
 public:
  /// What a lock value is when the ship cannot be locked.
  static constexpr float kNoLock = 3.4028235e38f;

  void Init(std::shared_ptr<nimbrel::Model> model) override;
  void UpdateTime(float time) override;
  void ChangeCamera(bool goNext);
  /// The object of the registered ship view that shows the ship on screen, or null.
  SceneObject* GetCurrentPlayer();
  void DisableScoreShowing() { ScoreEnabled = false; }
  void ShowScore();
  void RequestDestory();

  /// The squared distance of a ship from the screen centre in viewport units, or kNoLock.
  float GetViewportSqrDistanceToLock(View& targetPlayerView, bool alreadyLocked, float& sqrDistance);
  /// The speed readout for a speed.
  static std::string SpeedText(float speed);

  const std::shared_ptr<BattleScoreAnimator>& scoreAnimator() const { return scoreAnimatorHeld; }
  const std::shared_ptr<Player>& ShownPlayer() const { return player; }
  Ref<View> CurrentLockedTarget() const { return currentLockedTarget; }

  bool inputEnabled = false;
  Ref<PlayerControlBoard> playerControlBoard;

  NIMBREL_COMPONENT(PlayerControlBoardView, View)

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Shoot(float time);
  void UpdatePickedTarget();
  void UpdateLockTarget();
  void fillAiming(bool isFilling);
  void UpdateBeaconsUI();
  void UpdateSpeedBoost();
  void OnWasShoot(const std::string& shootingPlayer, const std::string& currentplayer);
  void FadeArrow(float time);
  glm::vec3 DefaultCrossHairPosition() const;
  void ShowCameraButtons(bool show);
  CameraComponent* Camera();

  Logger Log{"PlayerControlBoardView"};
  std::shared_ptr<Player> player;
  /// The local ship, whose events the display listens to.
  std::shared_ptr<Player> localShip;
  std::shared_ptr<BattleScoreAnimator> scoreAnimatorHeld;
  Ref<View> playerView;
  Ref<SceneObject> playerObject;
  Ref<UiImage> fireCapacity;
  Ref<SceneObject> crossHair;
  glm::vec3 crossHairTargetAnchoredPos{0};
  Ref<RectTransform> crosshairRect;
  Ref<RectTransform> crosshairParentRect;
  Ref<RectTransform> crossHairArrow;
  Ref<UiImage> crossHairArrowImg;
  std::shared_ptr<GameConfigClass> gameConfig;
  Ref<CameraComponent> mainCamera;
  Ref<SceneObject> beaconsContainer;
  std::vector<Ref<UiImage>> beaconsImgs;
  Ref<SceneObject> aimingIndicator;
  std::vector<Ref<UiImage>> aimingImgs;
  Ref<CanvasGroup> speedSliderCanvasGroup;
  float ArrowfadeWait = 0;
  Ref<Button> changeCameraNext;
  Ref<Button> changeCameraPrevious;
  Ref<Button> showScore;
  Ref<Slider> speedSlider;
  Ref<UiImage> speedCharge;
  std::unique_ptr<HudZoom> cameraZoom;
  float lastSwitchedPlayerCameraTime = 0;
  bool battleEnded = false;
  bool ScoreEnabled = true;
  bool battleConfigUpdated = false;
  Ref<ParticleSystemComponent> SpeedUpEffect;
  static constexpr glm::vec2 viewportCenter{0.5f, 0.5f};
  Ref<View> currentLockedTarget;
  float sqrDistanceToCurrentTarget = 0;
  glm::vec2 newPos{0};
  bool firstEnabled = false;
  ListenerId wasShootListener = 0;
};

}  // namespace nimbrel
