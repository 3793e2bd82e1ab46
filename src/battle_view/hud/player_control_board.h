#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "battle_view/hud/tutorial_panel.h"
#include "foundation/config/asset_config.h"
#include "foundation/config/battle_config.h"
#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "platform/core/color.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/scene/reflection.h"
#include "platform/scene/task.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"
#include "ui/i18n/i18n_text_mesh.h"

namespace nimbrel {

class BattleScoreAnimator;
class Texture;

/// One row of a team list on the heads-up display: a ship's name, health and points.
class PlayerControlBoardPlayerHealthEntry : public Component {
 public:
  Ref<UiText> PlayerName;
  Ref<Slider> PlayerHealth;
  Ref<UiText> Score;

  void UpdatePlayer(const std::string& name, float health, int score);

  NIMBREL_COMPONENT(PlayerControlBoardPlayerHealthEntry, Component, PlayerName, PlayerHealth, Score)
};

/// The passive half of the battle's heads-up display, on the HUD's root: the battle clock, which
/// raises OnEndBattle at zero, the respawn countdown, the two team lists ordered by points, the local
/// ship's health bar, the hit overlay that flashes and fades, the points, general and tutorial texts,
/// and the score panels. It also holds the elements the HUD view drives. The battle logic calls it;
/// it sends nothing. Texts are shown by moving them to their place and hidden by parking them above
/// the screen. Main thread only.
class PlayerControlBoard : public Component {
 public:
  static constexpr const char* kBundle = "PlayerControlBoard.prefab";
  static constexpr const char* kHitEffectsBundle = "HitEffects.prefab";

  void StartTimer(int battleTime);
  void StartRespawnTimer(int RespawnDelay, std::function<void()> Done);
  void UpdatePlayers(std::shared_ptr<BattleConfig> Battle);
  void UpdatePlayersInUI();
  void OnPlayerHit();
  void ShowPointsText(int pointsCount, const std::string& message, const std::string& sgin, int showTime);
  void HidePointsText();
  void ShowPopupText(const std::string& message, int showTime);
  void HidePopupText();
  void ShowTutorialText(const std::string& message, int showTime);
  void HideTutorialText();

  /// The clock text as it reads now: minutes and seconds of a count of seconds, whole hours dropped.
  static std::string ClockText(int seconds);
  /// The health bar's colour at health fraction p between the two configured colours.
  static Color ChangeHealthColor(const std::string& minColor, const std::string& maxColor, float prcentange);

  // Set in the HUD's template.
  Ref<UiText> Timer;
  Ref<SceneObject> team1;
  Ref<SceneObject> team2;
  Ref<SceneObject> rightScore;
  Ref<SceneObject> leftScore;
  Ref<SceneObject> InfoBtn;
  Ref<TutorialPanel> Tutorial;
  Ref<SceneObject> fireCapacity;
  Ref<SceneObject> crossHair;
  Ref<SceneObject> crossHairArrow;
  Ref<SceneObject> beaconContainer;
  Ref<SceneObject> amingIndicator;
  Ref<SceneObject> changeCameraNext;
  Ref<SceneObject> changeCameraPrevious;
  Ref<SceneObject> showScore;
  Ref<SceneObject> touchFireControl;
  Ref<SceneObject> speedSlider;
  Ref<UiImage> rechargeSpeed;
  Ref<UiText> speedValue;
  Ref<RawImage> fgMask;
  Ref<RawImage> bgMask;
  Ref<UiImage> mainPlayerHealth;

  bool ShouldHideScore = false;
  TaskHandle ReSpawnTimerTask;
  Ref<RectTransform> ReSpawnTimerBG;
  Ref<I18nTextMesh> ReSpawnTimer;
  Ref<I18nTextMesh> popupPointsText;
  Ref<I18nTextMesh> popupText;
  Ref<I18nTextMesh> tutorialText;
  int RemainingTime = 0;
  int RemainingSpawnTime = 0;
  Event<> OnEndBattle;
  std::shared_ptr<BattleScoreAnimator> scoreAnim;
  float maskAlpha = 0;

  static constexpr glm::vec2 textHidePosition{0, 500};
  static constexpr glm::vec2 respwanTextShowPosition{0, -205};
  static constexpr glm::vec2 popupPointsTextShowPosition{0, -290};
  static constexpr glm::vec2 tutorialTextShowPosition{0, -290};
  static constexpr glm::vec2 popupTextShowPosition{0, -600};

  NIMBREL_COMPONENT(PlayerControlBoard, Component, Timer, team1, team2, rightScore, leftScore, InfoBtn,
                    Tutorial, fireCapacity, crossHair, crossHairArrow, beaconContainer, amingIndicator,
                    changeCameraNext, changeCameraPrevious, showScore, touchFireControl, speedSlider,
                    rechargeSpeed, speedValue, fgMask, bgMask, mainPlayerHealth)

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void CreateTeamsEntries();
  void CreateEntry(int teamId, int index);
  static Task BattleStartCountDown(Ref<PlayerControlBoard> board);
  Task BattleStartRespawnCountDown(std::function<void()> Done);
  void EndBattle();
  void LoadHitEffect(const HitMaskClass& hitMask);
  void setHitEffect(std::shared_ptr<Texture> fgSprite, std::shared_ptr<Texture> bgSprite);
  void PaintMasks();
  void FindTexts();

  Logger Log{"PlayerControlBoard"};
  std::shared_ptr<GameConfigClass> config;
  std::shared_ptr<ChangePlayerHealthColorClass> healthColorConfig;
  Color effectColor;
  Color MaxPlayerHealthColor;
  std::shared_ptr<BattleConfig> battleConfig;
  bool battleConfigUpdated = false;
  std::vector<std::vector<Ref<PlayerControlBoardPlayerHealthEntry>>> teamsEntries;
  bool healthChanged = false;
  bool firstEnabled = false;
};

}  // namespace nimbrel
